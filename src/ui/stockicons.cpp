/*
 * Draws six stock glyphs in code and hands them out from a proxy style in place of the base
 * style's pictures. Each glyph is a painting function over a 16-unit square, which drawn() runs
 * onto transparent 16 and 32 pixel pixmaps that it joins into one icon. The style's constructor
 * draws all six once, and standardIcon returns the stored icon for those six picture kinds and
 * asks the base style for any other. install() puts one such style on the application.
 */
#include "ui/stockicons.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace zv::ui {

namespace {

// One glyph drawn on a 16-unit square, at 16 and 32 pixels so it stays sharp on a doubled screen.
QIcon drawn(const std::function<void(QPainter&)>& draw)
{
    QIcon icon;
    for (const int size : {16, 32}) {
        QPixmap pixmap(size, size);
        // Starts transparent, so only the glyph's strokes and fills show.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // At 32 pixels the scale is 2, so the point (8, 8) lands on pixel (16, 16).
        painter.scale(size / 16.0, size / 16.0);
        draw(painter);
        // Painting ends before the pixmap goes to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Shared by the month arrows and the chevrons.
const QColor Ink(0x2e, 0x34, 0x36);

QIcon clearGlyph()
{
    return drawn([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x88, 0x8a, 0x85));
        p.drawEllipse(QRectF(2, 2, 12, 12));
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    });
}

QIcon arrowGlyph(bool left)
{
    return drawn([left](QPainter& p) {
        QPainterPath path;
        if (left) {
            // The two triangles mirror each other about x = 8: the left one's tip is at (5, 8),
            // the right one's at (11, 8).
            path.moveTo(10.5, 3.5);
            path.lineTo(5, 8);
            path.lineTo(10.5, 12.5);
        } else {
            path.moveTo(5.5, 3.5);
            path.lineTo(11, 8);
            path.lineTo(5.5, 12.5);
        }
        path.closeSubpath();
        p.setPen(QPen(Ink, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Ink);
        p.drawPath(path);
    });
}

// The tool bar's "more" button: two chevrons, pointing right, or down for a vertical bar.
QIcon extensionGlyph(bool vertical)
{
    return drawn([vertical](QPainter& p) {
        if (vertical) {
            // Maps (x, y) to (16 - y, x): the first chevron's points (4, 4.5), (7.5, 8), (4, 11.5)
            // become (11.5, 4), (8, 7.5), (4.5, 4), so the chevrons point down and stay inside the
            // square.
            p.translate(16, 0);
            p.rotate(90);
        }
        p.setPen(QPen(Ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const qreal x : {4.0, 8.5})
            p.drawPolyline(QPolygonF({QPointF(x, 4.5), QPointF(x + 3.5, 8), QPointF(x, 11.5)}));
    });
}

QIcon reloadGlyph()
{
    return drawn([](QPainter& p) {
        // Three quarters of a circle, clockwise from the top, with the arrowhead at its open end.
        p.setPen(QPen(QColor(0x34, 0x65, 0xa4), 1.8, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Angles count in sixteenths of a degree. The arrowhead's base below is centred on the
        // arc's top point (8, 3), with its tip to the right.
        p.drawArc(QRectF(3, 3, 10, 10), 90 * 16, -270 * 16);
        QPainterPath head;
        head.moveTo(8, 0.8);
        head.lineTo(11.2, 3);
        head.lineTo(8, 5.2);
        head.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x34, 0x65, 0xa4));
        p.drawPath(head);
    });
}

} // namespace

// All six glyphs are drawn here once, so standardIcon only returns stored icons.
StockIconStyle::StockIconStyle()
    : m_clear(clearGlyph()), m_left(arrowGlyph(true)), m_right(arrowGlyph(false)), m_reload(reloadGlyph()),
      m_moreRight(extensionGlyph(false)), m_moreDown(extensionGlyph(true))
{ }

void StockIconStyle::install()
{
    // A second call finds the style already in place. QApplication takes ownership of the new
    // style.
    if (!qobject_cast<StockIconStyle*>(QApplication::style()))
        QApplication::setStyle(new StockIconStyle);
}

QIcon StockIconStyle::standardIcon(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const
{
    switch (pixmap) {
    case SP_LineEditClearButton:
        return m_clear;
    case SP_ArrowLeft:
        return m_left;
    case SP_ArrowRight:
        return m_right;
    case SP_BrowserReload:
        return m_reload;
    case SP_ToolBarHorizontalExtensionButton:
        return m_moreRight;
    case SP_ToolBarVerticalExtensionButton:
        return m_moreDown;
    default:
        // Every other picture, and every picture kind added later, comes from the base style.
        return QProxyStyle::standardIcon(pixmap, option, widget);
    }
}

} // namespace zv::ui

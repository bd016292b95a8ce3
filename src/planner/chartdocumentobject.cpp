/*
 * Embeds a live QGraphicsView chart in a QTextDocument as a custom text object. The constructor
 * registers this object with the document's layout as the handler for kType, and replaceImage
 * swaps a named image for one object-replacement character that carries kType and the image's
 * width. When the document is laid out, intrinsicSize sizes the object from the scene area the
 * view currently shows; drawObject then renders that same area with the document's own painter.
 */
#include "planner/chartdocumentobject.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

namespace zv::planner {

namespace {

// Character-format property that carries the requested width from replaceImage to intrinsicSize.
constexpr int kWidthProperty = QTextFormat::UserProperty + 1;
// The document's pixels are those of a screen at this resolution; a printer's are finer by its own over this.
constexpr qreal kDocumentDpi = 96;

} // namespace

ChartDocumentObject::ChartDocumentObject(QGraphicsView* chart, QTextDocument* document)
    : QObject(document), m_chart(chart), m_document(document)
{
    document->documentLayout()->registerHandler(kType, this);
}

bool ChartDocumentObject::replaceImage(const QString& imageName)
{
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isImageFormat() || format.toImageFormat().name() != imageName)
                continue;
            QTextCharFormat object;
            object.setObjectType(kType);
            object.setProperty(kWidthProperty, format.toImageFormat().width());
            QTextCursor cursor(m_document);
            // The cursor selects the whole image fragment, so the inserted character replaces the
            // image instead of sitting beside it.
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
            // Only the first matching image is replaced.
            return true;
        }
    }
    return false;
}

QRectF ChartDocumentObject::chartArea() const
{
    // The QPointer becomes null once the view is destroyed; an empty rectangle then gives the
    // object a zero size and nothing is drawn.
    if (!m_chart || !m_chart->scene())
        return {};
    // The viewport rectangle mapped into scene coordinates, which is the part of the scene the
    // view shows now.
    return m_chart->mapToScene(m_chart->viewport()->rect()).boundingRect();
}

QSizeF ChartDocumentObject::intrinsicSize(QTextDocument* document, int, const QTextFormat& format)
{
    const QRectF area = chartArea();
    if (area.isEmpty())
        return {};
    // A width of zero or none falls back to the visible area's width.
    const qreal width = format.doubleProperty(kWidthProperty) > 0 ? format.doubleProperty(kWidthProperty)
                                                                  : area.width();
    // The height keeps the area's proportions: a width of 400 over an 800×300 area gives 400×150.
    QSizeF size(width, width * area.height() / area.width());
    // As an image of that many pixels: larger on a device of finer pixels.
    if (const QPaintDevice* device = document->documentLayout()->paintDevice())
        size *= device->logicalDpiY() / kDocumentDpi;
    return size;
}

void ChartDocumentObject::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat&)
{
    const QRectF area = chartArea();
    if (area.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    // KeepAspectRatio stops the chart from stretching if the rectangle's proportions differ from
    // the area's.
    m_chart->scene()->render(painter, rect, area, Qt::KeepAspectRatio);
    painter->restore();
}

} // namespace zv::planner

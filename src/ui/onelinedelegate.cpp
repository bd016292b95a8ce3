/*
 * Paints a cell of one plain text line by hand. The style draws the item background first. The
 * text is then measured, shortened only when it is wider than the area inside the margins,
 * aligned, and drawn at the font's baseline. Last, the style draws a focus frame when the cell has
 * focus.
 */
#include "ui/onelinedelegate.h"

#include <QApplication>
#include <QPainter>

namespace zv::ui {

void OneLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The copy is filled from the model index with the text, font, alignment, palette and elide
    // mode that the rest of the method reads.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget* view = cell.widget;
    const QStyle* style = view ? view->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, view);

    // Disabled takes precedence over both active and inactive.
    const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
        : (cell.state & QStyle::State_Active)                                ? QPalette::Normal
                                                                             : QPalette::Inactive;
    // The same inner margin as the style's own item text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QRect textArea = cell.rect.adjusted(margin, 0, -margin, 0);
    QString text = cell.text;
    int width = cell.fontMetrics.horizontalAdvance(text);
    // Most cells fit, so they are measured once and never elided. An overflowing text is measured
    // again so the alignment uses its shortened width: a 120 px text in an 80 px area is elided to
    // at most 80 px before it is placed.
    if (width > textArea.width()) {
        text = cell.fontMetrics.elidedText(text, cell.textElideMode, textArea.width());
        width = cell.fontMetrics.horizontalAdvance(text);
    }
    const QRect placed = QStyle::alignedRect(cell.direction, cell.displayAlignment,
                                             QSize(width, cell.fontMetrics.height()), textArea);
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(
        cell.palette.color(group, (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    // The point given to drawText is the baseline, so it is the top of the placed box plus the
    // ascent.
    painter->drawText(QPointF(placed.left(), placed.top() + cell.fontMetrics.ascent()), text);
    painter->restore();

    if (cell.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Only the base QStyleOption part is copied; the focus option's own fields are set below.
        focus.QStyleOption::operator=(cell);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor = cell.palette.color(
            group, (cell.state & QStyle::State_Selected) ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, view);
    }
}

} // namespace zv::ui

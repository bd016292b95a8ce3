#pragma once

#include <QStyledItemDelegate>

namespace zv::ui {

// Paints cells that hold one line of plain text and nothing else (no icon, no check box), straight with the
// painter: the cell's background as the style draws it, the text in its alignment, shortened with "…" when it
// does not fit, and the focus frame. The standard delegate lays each cell's text out as a paragraph three times
// (to size it, to shorten it and to draw it), which made painting a list of numbers the dearest part of opening
// the page that shows it.
class OneLineDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace zv::ui

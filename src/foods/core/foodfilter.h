#pragma once

#include <QList>
#include <QSortFilterProxyModel>
#include <QString>

namespace zv::foods {

// The find box over the official food list: narrows the list to the foods whose description
// contains the typed text at any position, without regard to case (in every script: "ž" finds "Ž", "É" finds
// "é"). Put it between the list's store::QueryModel and the grid; the narrowing then stays in force when the
// category changes (the source model is reset) until the text is emptied.
//
// The descriptions are case-folded once per change of the source, into one buffer, so a keystroke costs one
// substring test per row and no allocation. The pause before the list narrows (the find box waits until the
// user stops typing) is the page's: call setFindText() when it has passed.
class FoodFilterModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    // The source column that holds the description ("Foods").
    static constexpr int kDescriptionColumn = 0;

    explicit FoodFilterModel(QObject* parent = nullptr);
    ~FoodFilterModel() override;

    void setSourceModel(QAbstractItemModel* sourceModel) override;

    // The text typed into the find box; an empty text shows every row of the source.
    void setFindText(const QString& text);
    QString findText() const { return m_findText; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    void sourceChanged();
    void foldDescriptions() const;

    QString m_findText;
    QString m_foldedFind;
    // The source's descriptions case-folded one after the other; row r is m_folded[m_offsets[r], m_offsets[r + 1]).
    mutable QString m_folded;
    mutable QList<qsizetype> m_offsets;
    mutable bool m_stale = true;
    QList<QMetaObject::Connection> m_connections;
};

enum class FindDirection { Next, Previous };

// "Find next" and "Find previous" of the grid's search bar: the row after (or before) `currentRow` whose text in
// `column` contains `text` without regard to case, going round the end of the list; the current row itself
// only when no other row matches. -1 when no row matches or the text is empty. With no current row (-1) the
// search starts at the first (Next) or the last row (Previous).
int findRow(const QAbstractItemModel& model, const QString& text, int currentRow, FindDirection direction,
            int column = FoodFilterModel::kDescriptionColumn);

} // namespace zv::foods

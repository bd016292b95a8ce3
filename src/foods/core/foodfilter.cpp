#include "foods/core/foodfilter.h"

namespace zv::foods {

namespace {

// Appends the case-folded text. Folding ASCII is lowering A-Z, done in place without the Unicode tables; that is
// nearly every description of the official list, and it halves the cost of a category change under a narrowing.
void appendFolded(QString& out, const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80) {
            out += text.toCaseFolded();
            return;
        }
    }
    const qsizetype start = out.size();
    out += text;
    QChar* p = out.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = p[i].unicode();
        if (c >= u'A' && c <= u'Z')
            p[i] = QChar(static_cast<char16_t>(c + (u'a' - u'A')));
    }
}

} // namespace

FoodFilterModel::FoodFilterModel(QObject* parent) : QSortFilterProxyModel(parent) { }

FoodFilterModel::~FoodFilterModel() = default;

void FoodFilterModel::setSourceModel(QAbstractItemModel* source)
{
    for (const QMetaObject::Connection& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_stale = true;
    m_folded.clear();
    m_offsets.clear();
    // Connected before the base class connects its own handlers, so the folded texts are marked stale before
    // the base class filters the new rows.
    if (source) {
        auto stale = [this] { sourceChanged(); };
        m_connections << connect(source, &QAbstractItemModel::modelReset, this, stale)
                      << connect(source, &QAbstractItemModel::layoutChanged, this, stale)
                      << connect(source, &QAbstractItemModel::rowsInserted, this, stale)
                      << connect(source, &QAbstractItemModel::rowsRemoved, this, stale)
                      << connect(source, &QAbstractItemModel::rowsMoved, this, stale)
                      << connect(source, &QAbstractItemModel::dataChanged, this, stale);
    }
    QSortFilterProxyModel::setSourceModel(source);
}

void FoodFilterModel::setFindText(const QString& text)
{
    if (text == m_findText)
        return;
    m_findText = text;
    m_foldedFind = text.toCaseFolded();
    // One layout change instead of invalidateFilter()'s removal and insertion signals, one per run of rows that
    // come or go: a keystroke over the whole list scatters into thousands of runs, and a grid answers each one.
    // Rows that stay keep their selection, since the proxy carries persistent indexes over the change.
    invalidate();
}

void FoodFilterModel::sourceChanged() { m_stale = true; }

void FoodFilterModel::foldDescriptions() const
{
    m_folded.clear();
    m_offsets.clear();
    m_offsets.append(0);
    const QAbstractItemModel* source = sourceModel();
    if (source) {
        const int rows = source->rowCount();
        m_offsets.reserve(rows + 1);
        for (int row = 0; row < rows; ++row) {
            appendFolded(m_folded, source->index(row, kDescriptionColumn).data().toString());
            m_offsets.append(m_folded.size());
        }
    }
    m_stale = false;
}

bool FoodFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_foldedFind.isEmpty() || sourceParent.isValid())
        return true;
    // The row count check catches a source that changed without telling (a model that emits nothing).
    if (m_stale || m_offsets.size() != sourceModel()->rowCount() + 1)
        foldDescriptions();
    if (sourceRow < 0 || sourceRow + 1 >= m_offsets.size())
        return false;
    const qsizetype start = m_offsets.at(sourceRow);
    return QStringView(m_folded).sliced(start, m_offsets.at(sourceRow + 1) - start).contains(m_foldedFind);
}

int findRow(const QAbstractItemModel& model, const QString& text, int currentRow, FindDirection direction, int column)
{
    const int rows = model.rowCount();
    if (text.isEmpty() || rows == 0)
        return -1;
    const QString folded = text.toCaseFolded();
    const int step = direction == FindDirection::Next ? 1 : -1;
    int row = currentRow;
    if (row < 0 || row >= rows)
        row = direction == FindDirection::Next ? -1 : rows;
    // At most one full round: every other row once, then the current row itself.
    for (int i = 0; i < rows; ++i) {
        row = ((row + step) % rows + rows) % rows;
        if (model.index(row, column).data().toString().toCaseFolded().contains(folded))
            return row;
    }
    return -1;
}

} // namespace zv::foods

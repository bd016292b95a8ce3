#include "foods/officialfoodlist.h"

#include "core/error.h"
#include "core/translation.h"
#include "foods/core/foodgroups.h"
#include "foods/foodspage.h"
#include "session/session.h"
#include "store/nutrition.h"
#include "store/querymodel.h"
#include "ui/dialogs.h"
#include "ui/pictures.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

#include <utility>

namespace zv::foods {

namespace {

const QStringList& foodListHeaders()
{
    static const QStringList headers{QStringLiteral("Foods"), QStringLiteral("Category"), QStringLiteral("No.")};
    return headers;
}

// Re-running the list's statement resets the grid's header; the user's column widths survive it.
class KeepColumnWidths {
public:
    explicit KeepColumnWidths(FoodsPage& page) : m_page(page), m_widths(page.foodListColumnWidths()) { }
    ~KeepColumnWidths() { m_page.restoreFoodListColumnWidths(m_widths); }
    KeepColumnWidths(const KeepColumnWidths&) = delete;
    KeepColumnWidths& operator=(const KeepColumnWidths&) = delete;

private:
    FoodsPage& m_page;
    QList<int> m_widths;
};

} // namespace

OfficialFoodList::OfficialFoodList(Session& session, FoodsPage& page, SelectedFood& selected)
    : m_session(session), m_page(page), m_selected(selected)
{
    // The find box narrows the list once the user pauses, not at every key.
    m_findPause.setSingleShot(true);
    m_findPause.setInterval(kFindPauseMs);
    QObject::connect(&m_findPause, &QTimer::timeout, &m_findPause, [this] {
        if (m_filter) {
            const QScopedValueRollback listChanging(m_listChanging, true);
            m_filter->setFindText(m_page.findText());
        }
    });
}

OfficialFoodList::~OfficialFoodList()
{
    delete m_filter;
    delete m_foodList;
}

void OfficialFoodList::open()
{
    if (!m_session.nutrition() || m_foodList)
        return;
    // The start shows only how many foods there are; the rows are read when the page is first shown.
    m_foodList = new store::QueryModel;
    // Food numbers are five-digit codes with leading zeros ("01001"), kept as integers in the database.
    m_foodList->setColumnFormatter(2, [](const QString& n) { return n.rightJustified(5, QLatin1Char('0')); });
    // The find box narrows the list between the statement and the grid.
    m_filter = new FoodFilterModel;
    m_filter->setSourceModel(m_foodList);
}

void OfficialFoodList::pageBuilt()
{
    if (!m_filter)
        return;
    m_page.setFoodListModel(m_filter);
    readFoodList();
}

void OfficialFoodList::readFoodList()
{
    if (!m_foodList || m_foodListRead)
        return;
    const std::optional<store::SqlQuery> query = foodListQueryAt(m_page.categoryIndex());
    if (!query)
        return;
    {
        const QScopedValueRollback listChanging(m_listChanging, true);
        m_foodList->setQuery(*m_session.nutrition(), *query, foodListHeaders());
    }
    m_foodListRead = true;
    m_page.applyFoodListColumnWidths();
    updateFoodCount(CountOccasion::PageShown);
}

void OfficialFoodList::categoryChosen()
{
    reloadFoodList(m_page.categoryIndex());
    if (filterNoteDue(m_filter ? m_filter->rowCount() : 0, !m_page.findText().isEmpty(),
                      CountOccasion::CategoryChanged))
        showFilterNote();
    updateFoodCount(CountOccasion::CategoryChanged);
}

void OfficialFoodList::reloadFoodList(int index)
{
    if (!m_foodList)
        return;
    const std::optional<store::SqlQuery> query = foodListQueryAt(index);
    if (!query) {
        ui::Dialogs::message(&m_page, ui::Dialogs::Kind::Error, QStringLiteral("Error"));
        return;
    }
    const KeepColumnWidths widths(m_page);
    const QScopedValueRollback listChanging(m_listChanging, true);
    // The emptied grid is painted before the statement runs.
    m_foodList->clear();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_foodList->setQuery(*m_session.nutrition(), *query, foodListHeaders());
    m_foodListRead = true;
}

void OfficialFoodList::findTextEdited() { m_findPause.start(); }

void OfficialFoodList::applyFilter()
{
    if (!m_foodList)
        return;
    m_findPause.stop();
    {
        const QScopedValueRollback listChanging(m_listChanging, true);
        m_filter->setFindText(m_page.findText());
        const KeepColumnWidths widths(m_page);
        m_foodList->clear();
        m_foodList->refresh();
    }
    updateFoodCount(CountOccasion::FilterButton);
    if (filterNoteDue(m_filter->rowCount(), !m_page.findText().isEmpty(), CountOccasion::FilterButton))
        showFilterNote();
}

void OfficialFoodList::updateFoodCount(CountOccasion occasion)
{
    const FoodCount count = foods::foodCount(m_filter ? m_filter->rowCount() : 0, occasion);
    m_page.showFoodCount(count.text, count.visible);
}

void OfficialFoodList::showFilterNote()
{
    m_page.showBalloonAtFind(_("Note"), filterNoteText(), ui::BalloonHint::Icon::Information, kFilterNoteMs);
}

void OfficialFoodList::find(FindDirection direction)
{
    if (!m_filter)
        return;
    const int row = findRow(*m_filter, m_page.searchText(), m_page.currentFoodListRow(), direction);
    if (row >= 0)
        m_page.showFoodListRow(row);
}

std::optional<OfficialFood> OfficialFoodList::currentFood() const
{
    const int current = m_page.currentFoodListRow();
    if (!m_filter || current < 0)
        return std::nullopt;
    const int row = m_filter->mapToSource(m_filter->index(current, 0)).row();
    return OfficialFood{m_foodList->cellText(row, 0), m_foodList->cellText(row, 2).toLongLong()};
}

void OfficialFoodList::pressed() { m_pressReadRow = false; }

void OfficialFoodList::rowMoved(bool duringPress)
{
    // A narrowed or reloaded list moves the current row by itself; that shows nothing new.
    if (m_listChanging)
        return;
    m_pressReadRow = duringPress;
    readCurrentRow();
}

void OfficialFoodList::rowClicked()
{
    // A press that made its row current read it already; a click on the current row reads it again only when the
    // column shows something else by now (a local food, or another fat level) or its reading was refused.
    if (std::exchange(m_pressReadRow, false))
        return;
    if (m_shownRow.clickReadsAgain(currentFood(), m_session.fatLevel()))
        readCurrentRow();
}

void OfficialFoodList::readCurrentRow()
{
    const std::optional<OfficialFood> food = currentFood();
    // Counts as refused until the pick is shown: the next click on the row then reads it again and says why.
    m_shownRow = {food ? food->ndbNo : -1, m_session.fatLevel(), true};
    pick(food);
    m_shownRow.refused = false;
}

void OfficialFoodList::pickFromElsewhere(const OfficialFood& food)
{
    pick(food);
    m_shownRow = {};
}

void OfficialFoodList::pick(const std::optional<OfficialFood>& food)
{
    store::NutrientValues values;
    if (food && m_session.nutrition())
        values = store::nutrients(*m_session.nutrition(), food->ndbNo);
    const Outcome<OfficialPick> pick = pickOfficialFood(food, values, m_session.fatLevel());
    if (!pick)
        throw Error(pick.refusal().message);
    m_page.showNutrients(pick->valueTexts, pick->toolTips);
    m_page.showFatIndicator(ui::picture(m_session.paths().dataFile(pick->fat.picture)), pick->fat.colour,
                            pick->fat.text);
    m_page.showCalculatorTitle(pick->calculatorTitle);
    pick->applyTo(m_selected);
}

} // namespace zv::foods

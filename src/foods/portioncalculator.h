#pragma once

#include "foods/core/selectedfood.h"
#include "session/diaryentrymessage.h"

#include <QString>

namespace zv {
class Session;
}

namespace zv::foods {

class FoodsPage;

// The column's calculator: the portion of the food picked last, the result panel that shows it, and the Planner's
// Add, which records exactly what that panel shows.
class PortionCalculator {
public:
    PortionCalculator(Session& session, FoodsPage& page, SelectedFood& selected);

    // "Calculate": an empty portion is told at the calculator; any other refusal is thrown for the caller's box.
    void calculate();
    // The result panel's text and tooltip; what Add records follows them: an emptied panel records nothing.
    void showResult(const QString& text, const QString& toolTip = QString());
    // An Add command: hands the diary service the entry the result panel shows, or says that it shows nothing to
    // record. The entry itself is made by the calculation (foods::calculatePortion()), the one place that says
    // what a portion records.
    void addToDiary(AddDay day);
    // Whether the result panel shows a portion that Add would record.
    bool entryShown() const { return m_selected.shownEntry.has_value(); }

private:
    Session& m_session;
    FoodsPage& m_page;
    SelectedFood& m_selected;
};

} // namespace zv::foods

/*
 * Turns the portion field into a calculation for the food held in the shared SelectedFood, and
 * records the entry that calculation produced in the diary. calculate() asks
 * foods::calculatePortion for the result, shows it through showResult, which clears the stored
 * entry, and only then lets the result apply itself to the selection. addToDiary reads that stored
 * entry and hands it to the session's diary, either for the given day or for a date picked in a
 * dialog.
 */
#include "foods/portioncalculator.h"

#include "core/error.h"
#include "core/translation.h"
#include "foods/core/portion.h"
#include "foods/foodspage.h"
#include "session/session.h"
#include "ui/pickdatedialog.h"

namespace zv::foods {

PortionCalculator::PortionCalculator(Session& session, FoodsPage& page, SelectedFood& selected)
    : m_session(session), m_page(page), m_selected(selected)
{ }

void PortionCalculator::calculate()
{
    const Outcome<PortionCalculation> result = foods::calculatePortion(m_selected, m_page.portionText(),
                                                                       QLocale::system(), m_page.portionUnitChosen());
    if (!result) {
        if (result.refusal().kind == RefusalKind::EmptyPortion) {
            m_page.showBalloonAtCalculator(_("Error"), result.refusal().message, ui::BalloonHint::Icon::Error,
                                           kPortionBalloonMs);
            return;
        }
        throw Error(result.refusal().message);
    }
    // The result decides whether the nutritive panel is emptied before the new portion text is
    // shown.
    if (result->clearNutritivePanel)
        m_page.showNutritiveText(QString());
    showResult(result->resultText, result->toolTip);
    // This runs after showResult, so the reset of shownEntry there cannot undo what the
    // calculation puts into the selection.
    result->applyTo(m_selected);
}

void PortionCalculator::showResult(const QString& text, const QString& toolTip)
{
    m_page.showPortionResult(text, toolTip);
    // What Add records is what the panel shows: a calculation sets it anew, an emptied panel shows nothing.
    m_selected.shownEntry.reset();
}

void PortionCalculator::addToDiary(AddDay day)
{
    if (!m_selected.shownEntry) {
        m_page.showBalloonAtAdd(_("Announcement"), _("To add meal into planner, first define how much you ate."),
                                ui::BalloonHint::Icon::Warning, 4000);
        return;
    }
    // The entry is copied and the lambda captures the copy by value, so the dialog's answer
    // records the entry shown now, even if the selection changes while the dialog is open.
    const DiaryEntryMessage entry = *m_selected.shownEntry;
    // For another date, nothing is recorded until a date is picked, and no success balloon is
    // shown from here.
    if (day == AddDay::OtherDate) {
        ui::PickDateDialog::ask(m_page.window(), [this, entry](const QDate& picked) {
            m_session.diary().addFood(entry, AddDay::OtherDate, picked);
        });
        return;
    }
    m_session.diary().addFood(entry, day);
    m_page.showBalloonAtAdd(_("Success"), _("Successfully completed."), ui::BalloonHint::Icon::Information, 1500);
}

} // namespace zv::foods

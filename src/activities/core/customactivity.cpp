/*
 * Checks the add-activity dialog's texts and words the removal question. The name is tested before
 * the coefficient, and only the coefficient is altered before storing.
 */
#include "activities/core/customactivity.h"

#include "core/translation.h"
#include "exchange/records.h"

namespace zv::activities {

QString refusalTitle(ActivityField) { return zv::_("Error"); }

ActivityEntryCheck checkNewActivity(const QString& nameText, const QString& coefficientText)
{
    using Refusal = zv::Refusal<ActivityField>;
    // A blank name gets its own message; every other fault uses the exchange module's text for it.
    if (const exchange::NameFault fault = exchange::nameFault(nameText); fault != exchange::NameFault::None)
        return Refusal{ActivityField::Name,
                       fault == exchange::NameFault::Blank ? zv::_("You must enter the type of the activity.")
                                                           : exchange::nameFaultText(fault)};
    const QString coefficient = exchange::withoutInnerBlanks(coefficientText);
    if (!exchange::isValidCoefficient(coefficient))
        return Refusal{ActivityField::Coefficient, zv::_("You  must enter the coefficient.")};
    return NewActivity{nameText, coefficient};
}

QString removeQuestion(const QString& name) { return zv::_("Are you sure you want to delete") + u' ' + name + u'?'; }

} // namespace zv::activities

#include "activities/core/customactivity.h"

#include "core/translation.h"
#include "exchange/records.h"

namespace zv::activities {

ActivityEntryCheck checkNewActivity(const QString& nameText, const QString& coefficientText)
{
    ActivityEntryCheck check;
    if (const exchange::NameFault fault = exchange::nameFault(nameText); fault != exchange::NameFault::None) {
        check.field = ActivityEntryCheck::Field::Name;
        check.balloonTitle = zv::_("Error");
        check.balloonText = fault == exchange::NameFault::Blank ? zv::_("You must enter the type of the activity.")
                                                                : exchange::nameFaultText(fault);
        return check;
    }
    const QString coefficient = exchange::withoutInnerBlanks(coefficientText);
    if (!exchange::isValidCoefficient(coefficient)) {
        check.field = ActivityEntryCheck::Field::Coefficient;
        check.balloonTitle = zv::_("Error");
        check.balloonText = zv::_("You  must enter the coefficient.");
        return check;
    }
    check.name = nameText;
    check.coefficient = coefficient;
    return check;
}

QString removeQuestion(const QString& name) { return zv::_("Are you sure you want to delete") + u' ' + name + u'?'; }

} // namespace zv::activities

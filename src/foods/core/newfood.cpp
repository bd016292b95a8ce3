/*
 * Checks the add-food dialog's fields and builds the record to store. checkNewFood checks the name
 * first, then the four number fields in a fixed order, and stops at the first field that fails.
 * Only when every field passes does it build the record through newFoodRecord. Each number is
 * validated in the form storedNumberText gives it, the same form that is stored, so a value that
 * passes the check is stored in the form that was checked.
 */
#include "foods/core/newfood.h"

#include "core/translation.h"
#include "exchange/records.h"
#include "foods/core/selectedfood.h"

namespace zv::foods {

bool numberFieldFilled(const QString& fieldText)
{
    // Any digit is enough; a field the mask left as "   . " has none and counts as empty.
    for (QChar c : fieldText)
        if (c >= u'0' && c <= u'9')
            return true;
    return false;
}

QString storedNumberText(const QString& fieldText)
{
    if (!numberFieldFilled(fieldText))
        return QString();
    QString text;
    text.reserve(fieldText.size() + 1);
    // Drops every blank, including one between digits, so "1 .5" becomes "1.5".
    for (QChar c : fieldText)
        if (!c.isSpace())
            text.append(c);
    // Every reader of the column, and a person reading an exported file, then sees a plain number.
    if (text.endsWith(u'.'))
        text.chop(1);
    // The trailing point was already chopped, so "5." gives "5" and ".5" gives "0.5"; a lone "."
    // never gets here because it has no digit.
    if (text.startsWith(u'.'))
        text.prepend(u'0');
    return text;
}

NewFoodCheck checkNewFood(const NewFoodInput& input)
{
    // A blank name gets the dialog's own message; every other fault keeps the exchange text.
    if (const exchange::NameFault fault = exchange::nameFault(input.name); fault != exchange::NameFault::None)
        return zv::Refusal<NewFoodField>{NewFoodField::Name,
                                         fault == exchange::NameFault::Blank
                                             ? zv::_("You must enter the type of the grocery.")
                                             : exchange::nameFaultText(fault)};

    const struct {
        NewFoodField field;
        const QString& text;
        const char* message;
    } numbers[] = {
        {NewFoodField::Kcal, input.kcal, N_("You must enter the number of calories.")},
        {NewFoodField::Protein, input.protein, N_("You must enter the amount of proteins in grams.")},
        {NewFoodField::Carbs, input.carbs, N_("You must enter the amount of carbon-hydrates in grams.")},
        {NewFoodField::Fat, input.fat, N_("You must enter the amount of fats in grams.")},
    };
    for (const auto& number : numbers) {
        if (!numberFieldFilled(number.text))
            return zv::Refusal<NewFoodField>{number.field, zv::_(number.message)};
        // Parses the normalised text, yet the message quotes what was typed, trimmed.
        if (!readDotNumber(storedNumberText(number.text)))
            return zv::Refusal<NewFoodField>{
                number.field, zv::_("'%1' is not a valid floating point value").arg(number.text.trimmed())};
    }
    // Normalises the four texts again when building the record.
    return newFoodRecord(input);
}

store::FoodRecord newFoodRecord(const NewFoodInput& input)
{
    store::FoodRecord record;
    record.name = input.name;
    record.kcal = storedNumberText(input.kcal);
    record.protein = storedNumberText(input.protein);
    record.fat = storedNumberText(input.fat);
    record.carbs = storedNumberText(input.carbs);
    return record;
}

} // namespace zv::foods

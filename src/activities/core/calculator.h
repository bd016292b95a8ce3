#pragma once

#include "core/outcome.h"

#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace zv::activities {

// ----- Reading stored numbers ------------------------------------------------------------------------------------
// The catalog stores coefficients as text with "." as the decimal point (" 5.994", possibly with blanks around it).
// The system's number conversion expects the system's decimal separator, so on a system whose separator is ","
// the text goes through StrToFloatDot first. The locale is a parameter only so that tests can run the comma path
// for real; the program always passes (or defaults to) QLocale::system().

// Replaces every "." of the text by "," and converts the result with the locale's conversion, which ignores
// blanks around the number. Meant for a locale whose decimal separator is ","; callers use storedNumber(), which
// decides. Empty when the text does not convert (thousands separators are not accepted, as the system's
// conversion accepts none, nor infinities and NaN).
std::optional<double> StrToFloatDot(const QString& text, const QLocale& locale = QLocale::system());

// A stored number text ("." as the decimal point) as a double: through StrToFloatDot when the locale's decimal
// separator is ",", otherwise the text converted unchanged by the locale. Empty when it does not convert.
std::optional<double> storedNumber(const QString& text, const QLocale& locale = QLocale::system());

// ----- The calculation -----------------------------------------------------------------------------------------

// The numbers of one calculation. kcal is unrounded; the rest are what the panels show.
struct BurntEnergy {
    double kcal = 0;        // weight x (coefficient / 60) x minutes
    qint64 kcalShown = 0;   // round(kcal), halves to even
    qint64 kj = 0;          // round(kcal x 4.18887)
    qint64 carSeconds = 0;  // kj / 45, the remainder dropped
    qint64 bulbMinutes = 0; // round(kj / 3.5)
};

BurntEnergy burntEnergy(double weightKg, double coefficient, double minutes);

// The result panel ("[B]Jogging, 60 min[]" ...) and the comparison panel ("Did you know..." ...): bracket tags,
// "\n" line breaks, texts translated; the activity's name goes in through zv::panelLiteral(), so it shows as typed.
QString resultPanelText(const QString& activityCaption, int minutes, const BurntEnergy& energy);
QString comparisonPanelText(const BurntEnergy& energy);

// What pressing Calculate gives when it calculates: the numbers and the new texts of the result panel
// (acHeaderPanel_UtrosiliSte) and of the comparison panel (acHeaderPanel_Hint).
struct BurntResult {
    BurntEnergy energy;
    QString resultText;
    QString comparisonText;
};

// Why Calculate gives no result; the refusal's message is what the page shows.
enum class CalculatorRefusal {
    MissingInput,          // a balloon at the calculator panel (acHeaderPanel_KalkulatorAktivnosti); nothing else
                           // changes
    NoActivity,            // no coefficient selected: the message goes into the result panel in place of the last
                           // result, and the comparison panel is emptied
    CoefficientNotANumber, // the stored coefficient does not convert: shown as NoActivity is
};

using CalculatorOutcome = zv::Outcome<BurntResult, CalculatorRefusal>;
inline constexpr int kCalculatorBalloonMs = 2500;

// The title of the MissingInput balloon, which has the error icon and lasts kCalculatorBalloonMs.
QString refusalTitle(CalculatorRefusal kind);

// Runs the calculation on the fields as they stand:
//  - weightText, durationText: the texts of the masked fields (" 70", " 60"); blanks around them are ignored.
//    Either one empty (the weight is tested first) gives MissingInput with "Enter valid data into fields." under
//    "Error"; so does a text that is not a whole number, which the digit-only masks never produce.
//  - coefficientText: the stored coefficient text of the selected activity; empty gives NoActivity with
//    "Please, select an activity." (after the weight and duration test); a text that does not convert gives
//    CoefficientNotANumber with a sentence quoting it. Never throws.
//  - activityCaption: the right caption of the calculator panel, the name the result text is headed by.
// The duration is written back as a whole number ("05" -> "5 min").
CalculatorOutcome calculate(const QString& weightText, const QString& durationText, const QString& coefficientText,
                            const QString& activityCaption, const QLocale& locale = QLocale::system());

} // namespace zv::activities

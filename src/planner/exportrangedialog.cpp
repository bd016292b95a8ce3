/*
 * Builds the export range dialog: two date fields with calendar pop-ups in a form, with OK and
 * Cancel under them. OK accepts the dialog and Cancel rejects it. Acceptance emits rangeChosen
 * with range(), so the two dates always arrive in order. setDateLocale sets each field's locale
 * and display format; it runs here once with the system locale, and a caller may call it again
 * with another.
 */
#include "planner/exportrangedialog.h"

#include "core/dates.h"
#include "core/translation.h"
#include "ui/pagekit.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::planner {

ExportRangeDialog::ExportRangeDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ExportRangeDialog"));
    setWindowTitle(N_("Export the diary"));

    const auto dateField = [this](const char* name) {
        auto* field = new QDateEdit(this);
        field->setObjectName(QString::fromLatin1(name));
        field->setCalendarPopup(true);
        zv::ui::tabLeavesDateField(field);
        return field;
    };
    fromField = dateField("ExportFrom");
    toField = dateField("ExportTo");
    setDateLocale(QLocale::system());

    okButton = zv::ui::makeButton("ExportOk", N_("OK"), this);
    okButton->setDefault(true);
    cancelButton = zv::ui::makeButton("ExportCancel", N_("Cancel"), this);

    auto* form = new QFormLayout;
    QLabel* fromLabel = zv::ui::makeLabel("ExportFromLabel", N_("&From:"), this);
    QLabel* toLabel = zv::ui::makeLabel("ExportToLabel", N_("&To:"), this);
    fromLabel->setBuddy(fromField);
    toLabel->setBuddy(toField);
    form->addRow(fromLabel, fromField);
    form->addRow(toLabel, toField);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    // The dialog takes its size from the layout and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Tied to accepted rather than to the OK button, so the range is announced however the dialog
    // is accepted, including by Enter on the default button.
    connect(this, &QDialog::accepted, this, [this] {
        const auto [from, to] = range();
        emit rangeChosen(from, to);
    });
}

void ExportRangeDialog::setDateLocale(const QLocale& locale)
{
    for (QDateEdit* field : {fromField, toField}) {
        field->setLocale(locale);
        field->setDisplayFormat(dateFieldFormat(locale));
    }
}

void ExportRangeDialog::setRange(const QDate& from, const QDate& to)
{
    fromField->setDate(from);
    toField->setDate(to);
}

std::pair<QDate, QDate> ExportRangeDialog::range() const
{
    const QDate a = fromField->date();
    const QDate b = toField->date();
    // Typed as 10 March to 3 March, the range comes back as 3 March to 10 March; equal dates give
    // a one-day range.
    return a <= b ? std::pair{a, b} : std::pair{b, a};
}

} // namespace zv::planner

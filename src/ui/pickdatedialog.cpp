/*
 * Keeps one date dialog per window. The dialog is made on the first ask, stored as a property of
 * that window, and deleted when the window is destroyed. Each ask stores a callback and shows the
 * dialog over the window. OK calls the callback with the selected date, then clears it and closes
 * the dialog.
 */
#include "ui/pickdatedialog.h"

#include "core/clock.h"
#include "core/translation.h"
#include "ui/guard.h"
#include "ui/pagekit.h"
#include "ui/translatewindow.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::ui {

namespace {
const char kWindowsDialog[] = "zvPickDateDialog";
}

PickDateDialog::PickDateDialog(QWidget* parent) : KeyPreviewDialog(parent, Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form_PickDate"));
    setWindowTitle(N_("Pick a date..."));

    calendar = new QCalendarWidget(this);
    calendar->setObjectName(QStringLiteral("PlannerCalendar1"));
    calendar->setGridVisible(true);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setSelectedDate(clock::today());

    okButton = makeButton("Button1", N_("OK"), this);
    okButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(calendar);
    layout->addLayout(buttons);

    previewKeysOfControls(); // Escape closes it even from inside the calendar

    // Connected first, datePicked is emitted before okPressed runs.
    connect(okButton, &QPushButton::clicked, this, &PickDateDialog::datePicked);
    connect(okButton, &QPushButton::clicked, this, &PickDateDialog::okPressed);
}

PickDateDialog* PickDateDialog::forWindow(QWidget* window)
{
    // The cast is null when the property is unset or holds another object, and a new dialog is
    // made then.
    if (auto* dialog = qobject_cast<PickDateDialog*>(window->property(kWindowsDialog).value<QObject*>()))
        return dialog;
    auto* dialog = new PickDateDialog();
    translateWindow(dialog);
    dialog->setCalendarLocale(translation::uiLocale());
    window->setProperty(kWindowsDialog, QVariant::fromValue<QObject*>(dialog));
    // The dialog has no parent, so this connection alone ties its lifetime to the window.
    QObject::connect(window, &QObject::destroyed, dialog, [dialog] { delete dialog; });
    return dialog;
}

void PickDateDialog::ask(QWidget* window, std::function<void(const QDate&)> picked)
{
    PickDateDialog* dialog = forWindow(window);
    // A later ask replaces the callback of an earlier one that was never answered.
    dialog->m_picked = std::move(picked);
    dialog->showOver(window);
}

void PickDateDialog::okPressed()
{
    if (!m_picked)
        return;
    bool done = false;
    // done is set only if the callback returns normally. Otherwise the dialog stays open and keeps
    // the callback for another try.
    guarded(this, [&] {
        m_picked(input());
        done = true;
    });
    if (done) {
        m_picked = nullptr;
        close();
    }
}

QDate PickDateDialog::input() const { return calendar->selectedDate(); }

void PickDateDialog::setCalendarLocale(const QLocale& locale) { calendar->setLocale(locale); }

void PickDateDialog::showOver(QWidget* window)
{
    // An open dialog is not moved. For a window centred at (500,400), a 300×260 dialog goes to
    // (350,270).
    if (!isVisible()) {
        adjustSize();
        move(window->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
}

} // namespace zv::ui

/*
 * Shows a fixed-size, stay-on-top dialog with a calendar and a centred OK button. Clicking OK
 * emits datePicked, and input() then reads the calendar's selected date. showOver centres the
 * dialog over a given window only when it is hidden, then brings it to the front.
 */
#include "planner/pickdatedialog.h"

#include "core/translation.h"
#include "ui/pagekit.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

PickDateDialog::PickDateDialog(QWidget* parent) : KeyPreviewDialog(parent, Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form_PickDate"));
    setWindowTitle(N_("Pick a date..."));

    calendar = new QCalendarWidget(this);
    calendar->setObjectName(QStringLiteral("PlannerCalendar1"));
    calendar->setGridVisible(true);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Opens on today's date until the user picks another.
    calendar->setSelectedDate(QDate::currentDate());

    okButton = zv::ui::makeButton("Button1", N_("OK"), this);
    okButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(calendar);
    layout->addLayout(buttons);

    previewKeysOfControls(); // Escape closes it even from inside the calendar

    connect(okButton, &QPushButton::clicked, this, &PickDateDialog::datePicked);
}

QDate PickDateDialog::input() const { return calendar->selectedDate(); }

void PickDateDialog::setCalendarLocale(const QLocale& locale) { calendar->setLocale(locale); }

void PickDateDialog::showOver(QWidget* window)
{
    // Only a hidden dialog is recentred, so an open one that was moved stays where it is.
    // adjustSize comes first so width() and height() are current.
    if (!isVisible()) {
        adjustSize();
        move(window->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
}

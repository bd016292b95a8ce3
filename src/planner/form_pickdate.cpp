/*
 * Builds the date dialog: a calendar with a grid and no week numbers, starting on today, and a
 * centred OK button that emits datePicked. input() reads the calendar's selected date, so the last
 * pick stays selected between showings. showOver centres the dialog over a window only when it is
 * not yet visible, then brings it to the front.
 */
#include "planner/form_pickdate.h"

#include "core/translation.h"
#include "ui/pagekit.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TForm_PickDate::TForm_PickDate(QWidget* parent) : KeyPreviewDialog(parent, Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form_PickDate"));
    setWindowTitle(N_("Pick a date..."));

    calendar = new QCalendarWidget(this);
    calendar->setObjectName(QStringLiteral("PlannerCalendar1"));
    calendar->setGridVisible(true);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setSelectedDate(QDate::currentDate());

    okButton = zv::ui::makeButton("Button1", N_("OK"), this);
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

    connect(okButton, &QPushButton::clicked, this, &TForm_PickDate::datePicked);
}

QDate TForm_PickDate::input() const { return calendar->selectedDate(); }

void TForm_PickDate::setCalendarLocale(const QLocale& locale) { calendar->setLocale(locale); }

void TForm_PickDate::showOver(QWidget* window)
{
    if (!isVisible()) {
        adjustSize();
        // Centres the dialog on the window's frame. A dialog that is already shown keeps wherever
        // the user moved it.
        move(window->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
}

#include "planner/form_pickdate.h"

#include "ui/pagekit.h"
#include "core/translation.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TForm_PickDate::TForm_PickDate(QWidget* parent)
    : KeyPreviewDialog(parent, Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form_PickDate"));
    setWindowTitle(N_("Pick a date..."));

    PlannerCalendar1 = new QCalendarWidget(this);
    PlannerCalendar1->setObjectName(QStringLiteral("PlannerCalendar1"));
    PlannerCalendar1->setGridVisible(true);
    PlannerCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);

    Button1 = zv::ui::makeButton("Button1", N_("OK"), this);
    Button1->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(PlannerCalendar1);
    layout->addLayout(buttons);

    previewKeysOfControls(); // Escape closes it even from inside the calendar

    connect(Button1, &QPushButton::clicked, this, &TForm_PickDate::Button1Click);

    FormCreate();
}

void TForm_PickDate::FormCreate()
{
    PlannerCalendar1->setSelectedDate(QDate::currentDate());
}

void TForm_PickDate::Button1Click()
{
    emit okClicked(PlannerCalendar1->selectedDate());
}


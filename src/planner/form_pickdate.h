#pragma once

#include <QDate>
#include "ui/keypreviewdialog.h"

class QCalendarWidget;
class QPushButton;

// The date dialog of the Planner's "Add for other date...": a calendar and OK. It stays on top, has only a
// close box, and keeps the day picked last between uses. What OK stores is the main window's work, asked for by
// okClicked(); the main window closes the dialog when it is done.
class TForm_PickDate : public zv::ui::KeyPreviewDialog {
    Q_OBJECT

public:
    explicit TForm_PickDate(QWidget* parent = nullptr);

    QCalendarWidget* PlannerCalendar1 = nullptr;
    QPushButton* Button1 = nullptr; // "OK"

    void FormCreate();
    void Button1Click();

signals:
    void okClicked(const QDate& date);
};

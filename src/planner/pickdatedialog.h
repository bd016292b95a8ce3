#pragma once

#include "ui/keypreviewdialog.h"

#include <QDate>

class QCalendarWidget;
class QLocale;
class QPushButton;

// The date dialog of the Planner's "Add for other date...": a calendar and OK. It stays on top, has only a
// close box, and keeps the day picked last between uses. OK only announces datePicked(); the Planner's controller
// stores the entry for input() and closes the dialog when it is done.
class PickDateDialog : public zv::ui::KeyPreviewDialog {
    Q_OBJECT

public:
    explicit PickDateDialog(QWidget* parent = nullptr);

    // The day picked in the calendar; today until the user picks another.
    QDate input() const;
    // Month and day names in the interface language.
    void setCalendarLocale(const QLocale& locale);
    // Shows the dialog in front, centred over `window` when it was hidden; a dialog already open keeps its place.
    void showOver(QWidget* window);

signals:
    void datePicked();

private:
    QCalendarWidget* calendar = nullptr;
    QPushButton* okButton = nullptr;
};

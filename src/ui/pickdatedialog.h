#pragma once

#include "ui/keypreviewdialog.h"

#include <QDate>

#include <functional>

class QCalendarWidget;
class QLocale;
class QPushButton;

namespace zv::ui {

// The date dialog of every "Add for other date...": a calendar and OK. It stays on top, has only a close box,
// and keeps the day picked last between uses. One dialog serves a window, whichever page asks.
class PickDateDialog : public KeyPreviewDialog {
    Q_OBJECT

public:
    explicit PickDateDialog(QWidget* parent = nullptr);

    // The window's dialog, made (translated, hidden) at its first use: most runs never add for another date, and
    // its calendar costs a start more than the rest of it. It goes with the window.
    static PickDateDialog* forWindow(QWidget* window);
    // Shows the window's dialog; OK runs `picked` with the day (guarded: an error is shown and the dialog stays
    // open) and closes the dialog. A later ask replaces an earlier one still open.
    static void ask(QWidget* window, std::function<void(const QDate&)> picked);

    // The day picked in the calendar; today until the user picks another.
    QDate input() const;
    // Month and day names in the interface language.
    void setCalendarLocale(const QLocale& locale);
    // Shows the dialog in front, centred over `window` when it was hidden; a dialog already open keeps its place.
    void showOver(QWidget* window);

signals:
    void datePicked();

private:
    void okPressed();

    QCalendarWidget* calendar = nullptr;
    QPushButton* okButton = nullptr;
    std::function<void(const QDate&)> m_picked;
};

} // namespace zv::ui

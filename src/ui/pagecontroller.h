#pragma once

#include "core/inifile.h"

#include <QList>

class QStatusBar;
class QWidget;

namespace zv::ui {

// What the frame asks of every feature's controller alike: the frame keeps its controllers in one list and goes
// over it at each step of a run, so it holds no feature's values and knows nothing of which controller owns which
// page or which key. Features never meet through the frame: they share data through the session's services.
class PageController {
public:
    // A page for the pager: its place among all pages (0 first) and its tab's title, marked for translation.
    struct Page {
        QWidget* widget = nullptr;
        int position = 0;
        const char* title = "";
    };

    virtual ~PageController() = default;

    // The pages this controller places in the pager; the frame owns them from then on.
    virtual QList<Page> pages() const { return {}; }
    // A status bar for the window; the first controller that has one gives it.
    virtual QStatusBar* statusBar() const { return nullptr; }

    // Start: the settings as the start read them, once the session's databases are open (those that could be).
    // In the order of the frame's list.
    virtual void start(const IniFile& settings) { Q_UNUSED(settings); }
    // The window's first showing.
    virtual void firstShow() { }
    // The pager has just brought `page` to the front; a controller that does not own it does nothing.
    virtual void pageShown(QWidget* page) { Q_UNUSED(page); }

    // The settings this controller keeps from one run to the next, to be written when the program quits. The
    // frame writes the entries of all controllers in one replace of the settings file, so none is written
    // unless all are fit: a value that is not throws zv::Error with the message for the user.
    virtual QList<IniFile::Entry> entriesToSaveAtQuit() const { return {}; }

protected:
    PageController() = default;
    PageController(const PageController&) = default;
    PageController& operator=(const PageController&) = default;
};

} // namespace zv::ui

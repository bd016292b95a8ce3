#pragma once

#include "core/inifile.h"

#include <QList>

class QWidget;

namespace zv::ui {

// What the frame asks of every feature's controller alike. The frame keeps its controllers in one list and goes
// over it, so it needs to know nothing of which controller owns which page or which key.
class PageController {
public:
    virtual ~PageController() = default;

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

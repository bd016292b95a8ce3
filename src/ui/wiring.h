#pragma once

#include "ui/guard.h"

#include <QObject>
#include <QWidget>

#include <functional>

namespace zv::ui {

// The one way a handler is wired to a signal: through the error guard, so an error it raises is shown in the
// standard error box (over errorParent) and the program goes on. The connection ends with its owner, the object
// whose handler it runs. The signal's arguments are not passed on; a handler reads the state it needs from its
// controls.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection onSignal(Sender* sender, Signal signal, QObject* owner, QWidget* errorParent, Handler handler)
{
    return QObject::connect(sender, signal, owner,
                            [errorParent, handler](auto&&...) { guarded(errorParent, handler); });
}

// The one watcher for "the user entered / left this field": runs the handler, guarded, when the focus comes into
// or leaves the field because the user moved it. A pop-up menu over the field or another window coming to the
// front takes the focus only for a while and counts as neither.
// The watcher does nothing once its owner, the object whose handler it runs, is gone.
void onFieldEnter(QWidget* field, QObject* owner, std::function<void()> handler);
void onFieldExit(QWidget* field, QObject* owner, std::function<void()> handler);

// The wait pointer while it lives, for a change that rebuilds what the window shows.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace zv::ui

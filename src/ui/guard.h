#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace zv::ui {

// Runs a handler and shows any error it raises in the standard error box, so the rest of that handler is
// skipped and the program goes on. Handlers connected to signals run through this, which keeps exceptions away
// from Qt's event loop and lets tests read the box through Dialogs::lastShown().
void guarded(QWidget* parent, const std::function<void()>& handler);

// Shows an error text in the standard error box.
void reportError(QWidget* parent, const QString& message);

} // namespace zv::ui

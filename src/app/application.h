#pragma once

#include <QApplication>

namespace zv {

// The application object. An exception that escapes an event handler is caught here, before it can cross
// Qt's event loop, and shown in the standard error box; the program then goes on.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the text of an error that escaped a handler. Public so code that runs outside notify() (start-up
    // before the event loop) reports in the same way.
    static void reportError(const QString& message);
};

} // namespace zv

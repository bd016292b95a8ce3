#include "app/application.h"

#include "core/error.h"
#include "ui/guard.h"

#include <exception>

namespace zv {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // No display name: Qt would append it to every window title, and the main window's title is its own.
    setApplicationName(QStringLiteral("Zelvora"));
    setOrganizationName(QStringLiteral("Zelvora"));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const zv::Error& e) {
        reportError(e.message());
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
    } catch (...) {
        reportError(QStringLiteral("Unknown error"));
    }
    return false;
}

void Application::reportError(const QString& message) { ui::reportError(activeWindow(), message); }

} // namespace zv

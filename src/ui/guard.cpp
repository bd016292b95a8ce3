/*
 * Runs handlers so that any exception they throw becomes an error box, logged first as a warning.
 */
#include "ui/guard.h"

#include "core/error.h"
#include "ui/dialogs.h"

#include <QDebug>

#include <exception>

namespace zv::ui {

void reportError(QWidget* parent, const QString& message)
{
    qWarning().noquote() << "error:" << message;
    Dialogs::message(parent, Dialogs::Kind::Error, message);
}

void guarded(QWidget* parent, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const zv::Error& e) {
        // zv::Error is caught first so its message() is shown; other exceptions show what(), and
        // anything else a fixed text.
        reportError(parent, e.message());
    } catch (const std::exception& e) {
        reportError(parent, QString::fromUtf8(e.what()));
    } catch (...) {
        reportError(parent, QStringLiteral("Unknown error"));
    }
}

} // namespace zv::ui

#include "ui/system.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace zv::sys {
namespace {
Hooks& hooks()
{
    static Hooks h;
    return h;
}
} // namespace

void setHooks(Hooks h) { hooks() = std::move(h); }

void openUrl(const QString& address)
{
    if (hooks().openUrl) {
        hooks().openUrl(address);
        return;
    }
    // The outcome is not examined: a missing browser is the desktop's business, not a fault of the program.
    QDesktopServices::openUrl(QUrl(address));
}

bool startProgram(const QString& program, const QStringList& arguments)
{
    if (hooks().startProgram)
        return hooks().startProgram(program, arguments);
    return QProcess::startDetached(program, arguments);
}

} // namespace zv::sys

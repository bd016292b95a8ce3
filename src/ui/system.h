#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zv::sys {

// What the program asks of the desktop: opening an address in the browser and starting a program. Both go
// through here so tests can see the request instead of a browser or a second instance appearing.
void openUrl(const QString& address);
bool startProgram(const QString& program, const QStringList& arguments = {});

struct Hooks {
    std::function<void(const QString&)> openUrl;
    std::function<bool(const QString&, const QStringList&)> startProgram;
};
// Replaces the real actions (tests); an empty hook restores the real one.
void setHooks(Hooks hooks);

} // namespace zv::sys

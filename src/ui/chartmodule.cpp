#include "ui/chartmodule.h"

#include <QLibrary>

namespace zv::ui {

QString moduleFile(const ProgramModule& module) { return QLatin1String(module.name) + QStringLiteral(".so"); }

ModuleFactory moduleFactory(const QString& programFolder, const ProgramModule& module, QString* error)
{
    // Only this folder's module counts: a module of that name loaded earlier from elsewhere must not stand in
    // for one that is missing here. A QLibrary leaves its library loaded when it goes, and loading a module
    // that is already loaded only counts one more user.
    QLibrary library(programFolder + moduleFile(module));
    if (!library.load()) {
        if (error)
            *error = library.errorString();
        return nullptr;
    }
    const QFunctionPointer factory = library.resolve(module.factory);
    if (!factory && error)
        *error = library.errorString();
    return factory;
}

} // namespace zv::ui

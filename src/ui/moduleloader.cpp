#include "ui/moduleloader.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

namespace zv::ui {

QString moduleFile(const char* fileName) { return QLatin1String(fileName) + QStringLiteral(".so"); }

QObject* moduleObject(const QString& folder, const char* fileName, const char* interfaceId, QString* error)
{
    const QString path = folder + moduleFile(fileName);
    const auto fail = [&](const QString& why) -> QObject* {
        if (error)
            *error = path + QStringLiteral(": ") + why;
        return nullptr;
    };
    // Only this folder's module counts: a module of that name loaded earlier from elsewhere must not stand in for
    // one that is missing here, nor may the plugin loader look for the name in other places.
    if (!QFileInfo(path).isFile())
        return fail(QPluginLoader::tr("The shared library was not found."));
    // A loader leaves its module loaded when it goes, and loading a module that is already loaded only counts one
    // more user; the module's object is made once.
    QPluginLoader loader(path);
    // Read from the file before any of its code runs: a file that is no module of this Qt, or one of another
    // interface, is never called into.
    const QJsonObject metaData = loader.metaData();
    if (metaData.isEmpty())
        return fail(loader.errorString());
    const QString declared = metaData.value(QLatin1String("IID")).toString();
    if (declared != QLatin1String(interfaceId))
        return fail(QStringLiteral("the module declares the interface \"%1\", not \"%2\"")
                        .arg(declared, QLatin1String(interfaceId)));
    QObject* object = loader.instance();
    if (!object)
        return fail(loader.errorString());
    return object;
}

} // namespace zv::ui

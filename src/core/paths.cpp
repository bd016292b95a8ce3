#include "core/paths.h"

#include "core/error.h"
#include "core/translation.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

// ZV_DATA_FROM_BIN, ZV_LOCALE_FROM_BIN and ZV_MODULE_FROM_BIN: where the installed files lie relative to the
// program's folder. The build derives them from its install folders (GNUInstallDirs), so no prefix is written
// into the program and an installation moved as a whole keeps working.

namespace zv {

namespace {

QString asFolder(const QString& path)
{
    if (path.isEmpty())
        return path;
    const QString clean = QDir::cleanPath(path);
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}

QString besideProgram(const QString& programDir, const char* relative)
{
    return asFolder(QDir(programDir).absoluteFilePath(QLatin1String(relative)));
}

// An XDG base folder: the variable when it holds an absolute path, else the default under the home folder; empty
// when neither is known. A relative value is ignored: it would depend on the folder the program was started from.
QString xdgFolder(const char* variable, const char* defaultUnderHome)
{
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return asFolder(value);
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty() || !QDir::isAbsolutePath(home))
        return {};
    return asFolder(home + QLatin1Char('/') + QLatin1String(defaultUnderHome));
}

void makeFolder(const QString& folder, const char* variable)
{
    if (folder.isEmpty())
        throw Error(_("The folder for the user's files is unknown: neither %1 nor HOME is set to an absolute path.")
                        .arg(QLatin1String(variable)));
    if (QFileInfo(folder).isDir())
        return;
    // Each missing level is made by itself, so every folder made here is the user's alone.
    const QStringList parts = QDir::cleanPath(folder).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path;
    for (const QString& part : parts) {
        path += QLatin1Char('/') + part;
        if (QFileInfo(path).isDir())
            continue;
        if (::mkdir(QFile::encodeName(path).constData(), S_IRWXU) != 0) {
            const int error = errno;
            throw Error(_("The folder \"%1\" cannot be created: %2: %3.")
                            .arg(folder, path, QString::fromLocal8Bit(std::strerror(error))));
        }
    }
}

} // namespace

Paths Paths::detect(const QString& programDir)
{
    const QFileInfo folder(programDir);
    if (folder.isWritable() && QFileInfo::exists(asFolder(programDir) + QStringLiteral("installation.ini")))
        return programFolder(programDir);
    const QString configHome = xdgFolder("XDG_CONFIG_HOME", ".config");
    const QString dataHome = xdgFolder("XDG_DATA_HOME", ".local/share");
    return installed(programDir, configHome, dataHome);
}

Paths Paths::programFolder(const QString& programDir)
{
    Paths p;
    p.m_mode = Mode::ProgramFolder;
    p.m_programDir = asFolder(programDir);
    p.m_dataDir = p.m_programDir;
    p.m_configDir = p.m_programDir;
    p.m_userDataDir = p.m_programDir;
    p.m_localeDir = p.m_programDir + QStringLiteral("locale/");
    p.m_messageDomain = QStringLiteral("default");
    p.m_moduleDir = p.m_programDir;
    return p;
}

Paths Paths::installed(const QString& programDir, const QString& configHome, const QString& dataHome)
{
    Paths p;
    p.m_mode = Mode::Installed;
    p.m_programDir = asFolder(programDir);
    p.m_dataDir = besideProgram(programDir, ZV_DATA_FROM_BIN);
    p.m_localeDir = besideProgram(programDir, ZV_LOCALE_FROM_BIN);
    p.m_moduleDir = besideProgram(programDir, ZV_MODULE_FROM_BIN);
    p.m_messageDomain = QStringLiteral("zelvora");
    if (!configHome.isEmpty())
        p.m_configDir = asFolder(configHome) + QStringLiteral("zelvora/");
    if (!dataHome.isEmpty())
        p.m_userDataDir = asFolder(dataHome) + QStringLiteral("zelvora/");
    return p;
}

void Paths::makeUserFolders() const
{
    if (m_mode == Mode::ProgramFolder)
        return;
    makeFolder(m_configDir, "XDG_CONFIG_HOME");
    makeFolder(m_userDataDir, "XDG_DATA_HOME");
}

} // namespace zv

#include "core/paths.h"

#include "core/error.h"
#include "core/translation.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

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

constexpr mode_t GroupAndOthers = S_IRWXG | S_IRWXO;

// Takes group and others off a folder or file of the user's that exists; a failure is no error (the file may be
// another user's, and then it is not ours to change).
void narrow(const QString& path)
{
    struct stat info;
    const QByteArray name = QFile::encodeName(path);
    if (::lstat(name.constData(), &info) != 0 || S_ISLNK(info.st_mode) || !(info.st_mode & GroupAndOthers))
        return;
    ::chmod(name.constData(), info.st_mode & ~GroupAndOthers & 07777);
}

// Makes `folder` and the levels above it that are missing, each by itself, so every folder made here is the
// user's alone; appends each folder made to `made`. The folder itself, the program's own, is narrowed to the
// user when it existed already.
void makeFolder(const QString& folder, const char* variable, QStringList& made)
{
    if (folder.isEmpty())
        throw Error(_("The folder for the user's files is unknown: neither %1 nor HOME is set to an absolute path.")
                        .arg(QLatin1String(variable)));
    if (QFileInfo(folder).isDir()) {
        narrow(folder);
        return;
    }
    const QStringList parts = QDir::cleanPath(folder).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path;
    for (const QString& part : parts) {
        path += QLatin1Char('/') + part;
        const QFileInfo level(path);
        if (level.isDir())
            continue;
        if (level.exists() || level.isSymLink())
            throw Error(_("The folder \"%1\" cannot be created: \"%2\" is a file, not a folder.").arg(folder, path));
        if (::mkdir(QFile::encodeName(path).constData(), S_IRWXU) != 0) {
            const int error = errno;
            throw Error(_("The folder \"%1\" cannot be created: %2: %3.")
                            .arg(folder, path, QString::fromLocal8Bit(std::strerror(error))));
        }
        made.append(path);
    }
}

} // namespace

Paths Paths::detect(const QString& programDir)
{
    const QFileInfo folder(programDir);
    const QString installationFile = asFolder(programDir) + QStringLiteral("installation.ini");
    if (folder.isWritable() && QFileInfo::exists(installationFile))
        return programFolder(programDir);
    // The program's own data beside it makes a program folder, whatever else it lacks: taken for an installed
    // program, it would make the user's files in the home folder and blame the catalog it cannot find there.
    const QString dir = asFolder(programDir);
    if (!QFileInfo::exists(installationFile)
        && (QFileInfo::exists(dir + QStringLiteral("nutrition.db"))
            || QFileInfo::exists(dir + QStringLiteral("exercise.db")))) {
        Paths p = programFolder(programDir);
        p.m_missingFile = installationFile;
        return p;
    }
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
    p.m_shippedCatalogName = QStringLiteral(ZV_SHIPPED_CATALOG);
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
    QStringList made;
    try {
        makeFolder(m_configDir, "XDG_CONFIG_HOME", made);
        makeFolder(m_userDataDir, "XDG_DATA_HOME", made);
    } catch (...) {
        // Empty folders of a start that cannot go on are of no use; the deepest goes first.
        for (auto folder = made.crbegin(); folder != made.crend(); ++folder)
            ::rmdir(QFile::encodeName(*folder).constData());
        throw;
    }
}

void Paths::narrowUserFiles() const
{
    if (m_mode == Mode::ProgramFolder)
        return;
    const QString diary = plannerDatabase();
    for (const QString& file :
         {settingsFile(), diary, diary + QStringLiteral("-wal"), diary + QStringLiteral("-shm"), userCatalog()})
        narrow(file);
}

} // namespace zv

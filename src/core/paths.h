#pragma once

#include <QString>

namespace zv {

// Where every file of the program is: the one place that answers it, so nothing else joins folder and file names.
//
// The program runs in one of two ways, told apart by one rule:
// - program folder: the folder holding the program is writable and holds installation.ini. Every file lies in
//   that folder (the build's bin/, or a copy unpacked anywhere). A folder that holds the program's own data
//   (nutrition.db or exercise.db) but no installation.ini is a program folder that lost a file, not an installed
//   program: missingFile() names it, and the program stops before it writes anything.
// - installed: anything else. The read-only data lies under <prefix>/share/zelvora/, the Serbian catalog under
//   <prefix>/share/locale/ with the domain "zelvora", the chart module under <prefix>/<libdir>/zelvora/, each
//   found relative to the program's own folder (<prefix>/<bindir>), so a copy under /opt or ~/.local works. The
//   user's files follow the XDG base directories: zv.ini in $XDG_CONFIG_HOME/zelvora/, planner.db and the
//   user's catalog in $XDG_DATA_HOME/zelvora/. The shipped catalog has a name of its own there, so that it is
//   never the user's catalog, also when the prefix is ~/.local and both lie in ~/.local/share/zelvora/.
// Folders end with "/".
class Paths {
public:
    enum class Mode { ProgramFolder, Installed };

    // The rule above, for the folder holding the running program; the XDG folders come from the environment.
    static Paths detect(const QString& programDir);
    // A program folder (tests, and the rule's first case).
    static Paths programFolder(const QString& programDir);
    // The installed layout for a program in `programDir`, with the user's folders given.
    static Paths installed(const QString& programDir, const QString& configHome, const QString& dataHome);

    Mode mode() const { return m_mode; }
    bool isInstalled() const { return m_mode == Mode::Installed; }
    // The file a program folder lacks (its installation.ini, full path); empty when nothing is missing.
    const QString& missingFile() const { return m_missingFile; }

    const QString& programDir() const { return m_programDir; }
    // The read-only data: installation.ini, nutrition.db, the shipped catalog, images/.
    const QString& dataDir() const { return m_dataDir; }
    // The user's folders: the program folder in its mode, else the XDG folders of the program.
    const QString& configDir() const { return m_configDir; }
    const QString& userDataDir() const { return m_userDataDir; }

    QString installationFile() const { return m_dataDir + QStringLiteral("installation.ini"); }
    QString nutritionDatabase() const { return m_dataDir + QStringLiteral("nutrition.db"); }
    // The catalog the program was shipped with; in the program folder it is the user's catalog too.
    QString shippedCatalog() const { return m_dataDir + m_shippedCatalogName; }
    // The catalog the program opens, with the user's own activities and foods.
    QString userCatalog() const { return m_userDataDir + QStringLiteral("exercise.db"); }
    QString plannerDatabase() const { return m_userDataDir + QStringLiteral("planner.db"); }
    QString settingsFile() const { return m_configDir + QStringLiteral("zv.ini"); }
    // A file of the read-only data by its name there ("images/bicikl.png").
    QString dataFile(const QString& relativePath) const { return m_dataDir + relativePath; }
    QString picture(const QString& fileName) const { return m_dataDir + QStringLiteral("images/") + fileName; }
    // The folder holding <language>/LC_MESSAGES/<domain>.mo, and the domain.
    const QString& localeDir() const { return m_localeDir; }
    const QString& messageDomain() const { return m_messageDomain; }
    // The folder of the modules (ui/moduleloader.h), ending with "/".
    const QString& moduleDir() const { return m_moduleDir; }

    // Makes the user's folders that are missing, readable by the user alone (0700), and takes group and others
    // off the program's own folders that existed already. Throws Error naming the folder that cannot be made;
    // the folders this call made are then removed again, so a failed start leaves nothing behind.
    void makeUserFolders() const;
    // Takes group and others off the user's files that exist (settings, diary with its log, catalog): a file
    // made before the folders were the user's alone, or copied from a world-readable one.
    void narrowUserFiles() const;

private:
    Mode m_mode = Mode::ProgramFolder;
    QString m_programDir;
    QString m_dataDir;
    QString m_configDir;
    QString m_userDataDir;
    QString m_localeDir;
    QString m_messageDomain;
    QString m_moduleDir;
    QString m_shippedCatalogName = QStringLiteral("exercise.db");
    QString m_missingFile;
};

} // namespace zv

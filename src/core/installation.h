#pragma once

#include <QString>

namespace zv {

// Settings of the installation: delivered with the program beside its data, read at start, never written.
struct Installation {
    QString catalogPassword;
    QString homePage;
    QString translationPage;
    QString bmiArticle;
    QString bmrArticle;
    QString updateInfoUrl;
    // Where the setup program is downloaded from when the update information names no address of its own.
    QString setupUrl;
    // The setup program's name in the program folder; the download lies beside it with ".uTMP" appended.
    QString setupFileName;
    // A check or a download that receives nothing for this long is given up.
    int updateTimeoutSeconds = 30;
    QString idealWeightAuthor;
    // Empty when the file was read and holds the catalog password. Otherwise what is wrong, as a translated text
    // for the user that names the file: without the password the catalog cannot be opened, and the database's
    // own complaint would blame the catalog file instead.
    QString problem;

    static QString fileName() { return QStringLiteral("installation.ini"); }
    static QString defaultSetupFileName() { return QStringLiteral("zelvora_planner_setup.exe"); }
    static constexpr int defaultUpdateTimeoutSeconds = 30;
    // Reads the file of the program folder; a file that is missing or cannot be read gives empty settings and
    // says so in `problem`.
    static Installation load(const QString& appDir);
    // The same for the file at `path` (Paths::installationFile()).
    static Installation loadFile(const QString& path);
};

} // namespace zv

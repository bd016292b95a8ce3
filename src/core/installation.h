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
    // The update information must arrive within this time; a download gets it plus time for its size.
    int updateTimeoutSeconds = 30;
    QString idealWeightAuthor;
    // Empty when the file was read and holds the catalog password. Otherwise what is wrong, as a translated text
    // for the user that names the file: without the password the catalog cannot be opened, and the database's
    // own complaint would blame the catalog file instead.
    QString problem;

    static QString fileName() { return QStringLiteral("installation.ini"); }
    static constexpr int defaultUpdateTimeoutSeconds = 30;
    // Reads the file of the program folder; a file that is missing or cannot be read gives empty settings and
    // says so in `problem`.
    static Installation load(const QString& appDir);
    // The same for the file at `path` (Paths::installationFile()).
    static Installation loadFile(const QString& path);
};

} // namespace zv

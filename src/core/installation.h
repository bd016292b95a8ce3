#pragma once

#include <QString>

namespace zv {

// Settings of the installation: delivered with the program in its folder, read at start, never written.
struct Installation {
    QString catalogPassword;
    QString homePage;
    QString translationPage;
    QString bmiArticle;
    QString bmrArticle;
    QString updateInfoUrl;
    QString setupUrl;
    QString idealWeightAuthor;

    static QString fileName() { return QStringLiteral("installation.ini"); }
    static Installation load(const QString& appDir);
};

} // namespace zv

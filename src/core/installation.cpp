/*
 * Builds the installation settings from the installation file. load finds the file in the program
 * folder and passes its path to loadFile, which first checks that the file exists and can be
 * opened, then reads each key through IniFile with an empty default. A missing or unreadable file
 * returns empty settings with a problem that names the file; a missing catalog password sets a
 * problem too.
 */
#include "core/installation.h"

#include "core/inifile.h"
#include "core/paths.h"
#include "core/translation.h"

#include <QFile>
#include <QFileInfo>

namespace zv {

Installation Installation::load(const QString& appDir)
{
    return loadFile(Paths::programFolder(appDir).installationFile());
}

Installation Installation::loadFile(const QString& path)
{
    Installation s;
    if (!QFileInfo::exists(path)) {
        s.problem = _("The installation file \"%1\" is missing.").arg(path);
        return s;
    }
    // The file is opened only to test that it can be read. IniFile reads it again itself and would
    // quietly give defaults, so an unreadable file would otherwise be reported only as a missing
    // password.
    if (QFile file(path); !file.open(QIODevice::ReadOnly)) {
        s.problem = _("The installation file \"%1\" cannot be read: %2.").arg(path, file.errorString());
        return s;
    }

    const IniFile ini(path);
    s.catalogPassword = ini.readString(QStringLiteral("Catalog"), QStringLiteral("Password"), QString());
    s.homePage = ini.readString(QStringLiteral("Web"), QStringLiteral("HomePage"), QString());
    s.translationPage = ini.readString(QStringLiteral("Web"), QStringLiteral("TranslationPage"), QString());
    s.bmiArticle = ini.readString(QStringLiteral("Web"), QStringLiteral("BmiArticle"), QString());
    s.bmrArticle = ini.readString(QStringLiteral("Web"), QStringLiteral("BmrArticle"), QString());
    s.updateInfoUrl = ini.readString(QStringLiteral("Update"), QStringLiteral("InfoUrl"), QString());
    s.updateTimeoutSeconds = ini.readInteger(QStringLiteral("Update"), QStringLiteral("TimeoutSeconds"),
                                             defaultUpdateTimeoutSeconds);
    // The readInteger default covers only a missing or non-integer value. A value such as "0" or
    // "-5" needs this separate fallback to 30.
    if (s.updateTimeoutSeconds <= 0)
        s.updateTimeoutSeconds = defaultUpdateTimeoutSeconds;
    s.idealWeightAuthor = ini.readString(QStringLiteral("IdealWeight"), QStringLiteral("Author"), QString());
    // The password is checked last, so every other setting that was read stays filled in even when
    // the problem is set.
    if (s.catalogPassword.isEmpty())
        s.problem = _("The installation file \"%1\" holds no catalog password.").arg(path);
    return s;
}

} // namespace zv

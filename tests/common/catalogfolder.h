#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace zvtest {

// Where a program folder keeps the message catalog of one language folder ("sr", "sr_RS").
inline QString catalogPath(const QString& appDir, const QString& folder)
{
    return appDir + QStringLiteral("locale/") + folder + QStringLiteral("/LC_MESSAGES/default.mo");
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A program folder of its own for each case: gettext keeps every catalog it has opened, by folder, for the
// life of the process.
class CatalogFolder {
public:
    CatalogFolder() : m_dir(std::make_unique<QTemporaryDir>()) { }
    bool isValid() const { return m_dir->isValid(); }
    QString appDir() const { return m_dir->path() + QLatin1Char('/'); }
    // A catalog file of these bytes for the language folder.
    bool add(const QString& folder, const QByteArray& bytes) const
    {
        return writeFile(catalogPath(appDir(), folder), bytes);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

} // namespace zvtest

/*
 * Writes a batch of entries to the ini file in one replace, then names each key in changed() and
 * all of them together in written().
 */
#include "session/settings.h"

namespace zv {

Settings::Settings(QString path, QObject* parent) : QObject(parent), m_path(std::move(path)) { }

void Settings::write(const QList<IniFile::Entry>& entries)
{
    if (entries.isEmpty())
        return;
    IniFile(m_path).write(entries);
    QStringList keys;
    for (const IniFile::Entry& e : entries) {
        keys.append(e.key);
        emit changed(e.key);
    }
    emit written(keys);
}

} // namespace zv

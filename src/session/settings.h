#pragma once

#include "core/inifile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace zv {

// The user's settings file zv.ini, typed by the key table (core/settingskeys.h), and the only writer of it in the
// program: every change goes through write() and is announced key by key, so whoever shows a setting follows it
// instead of reading the file again or hearing of it through another feature. Reads go to the file as it stands,
// which is what a hand-edited or restored file needs; a start reads it once through snapshot().
class Settings : public QObject {
    Q_OBJECT

public:
    explicit Settings(QString path, QObject* parent = nullptr);

    const QString& path() const { return m_path; }
    // The file as it is now, for an action that reads many keys at once (the start).
    IniFile snapshot() const { return IniFile(m_path); }

    template <typename Key> auto read(const Key& key) const { return IniFile(m_path).read(key); }

    // Several keys in one replace of the file, then changed() for each and written() once; throws zv::Error when
    // the file cannot be written, and nothing is announced then.
    void write(const QList<IniFile::Entry>& entries);
    template <typename Key, typename Value> void write(const Key& key, const Value& value)
    {
        write({IniFile::entry(key, value)});
    }

    // Whether a changed() announcement is about `key`.
    template <typename Key> static bool is(const QString& changedKey, const Key& key)
    {
        return changedKey.compare(QLatin1String(key.name), Qt::CaseInsensitive) == 0;
    }

signals:
    // `key` is the key's name as the table spells it (keys::LoadImages.name).
    void changed(const QString& key);
    // After the changed() announcements of one write, with its keys: for a reader of several keys that redraws
    // once for a form saved whole.
    void written(const QStringList& keys);

private:
    QString m_path;
};

} // namespace zv

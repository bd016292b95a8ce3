#pragma once

#include "core/settingskeys.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace zv {

// The settings file "zv.ini". No settings object is kept for the run: an IniFile stands for one action (a start,
// a Save, a quit). It reads the file once, at its first read, and serves every key of that action from that copy;
// every write rewrites the file whole through a temporary file that is renamed over the old one, so each change
// is on disk when the call returns and a crash never leaves half a file. An action that changes several keys
// passes them to one write(), so they reach the disk together or not at all. Sections and keys compare without
// regard to case; lines that are not understood stay as they were. UTF-8; CR LF line ends read the same as LF.
class IniFile {
public:
    struct Entry {
        QString section;
        QString key;
        QString value;
    };

    explicit IniFile(QString path);

    const QString& path() const { return m_path; }
    bool exists() const;

    // Text: trimmed, cut at 2047 characters; the default for a missing section or key.
    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Integer: decimal, or hexadecimal when longer than two characters and starting "0x"/"0X"; the default
    // when missing or not an integer.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // The same, and a value outside minimum..maximum (what the field showing it can hold) reads as the default too.
    int readInteger(const QString& section, const QString& key, int defaultValue, int minimum, int maximum) const;
    // Boolean: read as an integer by the rule above, any value but 0 meaning true.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    // Writes replace the key in place, add it to its section, or add the section at the end. They throw
    // zv::Error("Unable to write to " + path) when the system refuses the write.
    void writeString(const QString& section, const QString& key, const QString& value) const;
    void writeInteger(const QString& section, const QString& key, int value) const;
    void writeBool(const QString& section, const QString& key, bool value) const;
    // Several keys in one replace of the file.
    void write(const QList<Entry>& entries) const;

    // The keys of the user's settings file, typed, with the key's default for a missing or unreadable value and,
    // for a number, for one outside the key's range.
    QString read(const keys::TextKey& key) const;
    int read(const keys::IntegerKey& key) const;
    bool read(const keys::FlagKey& key) const;
    std::optional<int> read(const keys::OptionalIntegerKey& key) const;
    // A key with its value as the file holds it, for write(): numbers in decimal, flags as 1 or 0.
    static Entry entry(const keys::TextKey& key, const QString& value);
    static Entry entry(const keys::IntegerKey& key, int value);
    // A number as its masked field shows it (" 7"); a read takes the number from that text.
    static Entry entry(const keys::IntegerKey& key, const QString& fieldText);
    static Entry entry(const keys::FlagKey& key, bool value);
    // Nothing is stored as an empty value.
    static Entry entry(const keys::OptionalIntegerKey& key, std::optional<int> value);
    // One key in one replace of the file.
    template <typename Key, typename Value> void write(const Key& key, const Value& value) const
    {
        write({entry(key, value)});
    }

    // How many times any settings file has been replaced in this process (tests count the writes of an action).
    static int replaceCount();

private:
    const std::optional<QByteArray>& bytes() const;

    QString m_path;
    mutable bool m_loaded = false;
    mutable std::optional<QByteArray> m_bytes; // the file as read; none when missing or unreadable
};

} // namespace zv

#pragma once

#include <QString>

namespace zv {

// The user's settings file in the program folder, and its two sections.
namespace settings {
inline const QString Settings = QStringLiteral("Settings");
inline const QString Morvin = QStringLiteral("Morvin");
inline QString path(const QString& appDir) { return appDir + QStringLiteral("zv.ini"); }
} // namespace settings

// The settings file "zv.ini". No settings object is kept in memory: every read opens and parses the file, every
// write rewrites it whole through a temporary file that is renamed over the old one, so each change is on disk
// when the call returns and a crash never leaves half a file. Sections and keys compare without regard to case;
// lines that are not understood stay as they were. UTF-8; CR LF line ends read the same as LF.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }
    bool exists() const;

    // Text: trimmed, cut at 2047 characters; the default for a missing section or key.
    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Integer: decimal, or hexadecimal when longer than two characters and starting "0x"/"0X"; the default
    // when missing or not an integer.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // Boolean: read as an integer by the rule above, any value but 0 meaning true.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    // Writes replace the key in place, add it to its section, or add the section at the end. They throw
    // zv::Error("Unable to write to " + path) when the system refuses the write.
    void writeString(const QString& section, const QString& key, const QString& value) const;
    void writeInteger(const QString& section, const QString& key, int value) const;
    void writeBool(const QString& section, const QString& key, bool value) const;

private:
    QString m_path;
};

} // namespace zv

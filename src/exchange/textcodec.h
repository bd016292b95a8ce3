#pragma once

#include <QByteArray>
#include <QString>

namespace zv::exchange {

// Exchange files are written in UTF-8 without a byte-order mark. Files written by older versions on Windows are
// in the ANSI code page of their system, for the program's languages Windows-1250 (Central European, which holds
// the Serbian Latin letters); Qt 6 has no converter for it, hence the table here.

// The Unicode character of one Windows-1250 byte. Bytes below 0x80 are ASCII; the five bytes the code page leaves
// unassigned (0x81, 0x83, 0x88, 0x90, 0x98) give U+FFFD.
char16_t windows1250Char(unsigned char byte);
QString fromWindows1250(const QByteArray& bytes);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values beyond U+10FFFF).
bool isValidUtf8(const QByteArray& bytes);

// The text of an exchange file: UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark dropped),
// Windows-1250 otherwise. Plain ASCII reads the same either way.
QString decodeExchangeText(const QByteArray& bytes);

} // namespace zv::exchange

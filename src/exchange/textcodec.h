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

// The text of an exchange file. A file that begins with a UTF-16 byte-order mark (either byte order) is UTF-16,
// the mark dropped. Any other file is read line by line: a line that is valid UTF-8 is UTF-8, any other line
// Windows-1250, so one line of an older file pasted into a new one does not change how the others read. A
// leading UTF-8 byte-order mark is dropped. Plain ASCII reads the same either way. UTF-16 without its mark is
// not recognised: its zero bytes read as characters (see holdsZeroBytes()).
QString decodeExchangeText(const QByteArray& bytes);

// Whether the bytes hold a zero byte, which no text in UTF-8 or Windows-1250 has: the file is UTF-16 without its
// byte-order mark, or no text at all. Not asked of a file with a UTF-16 mark.
inline bool holdsZeroBytes(const QByteArray& bytes) { return bytes.contains('\0'); }

} // namespace zv::exchange

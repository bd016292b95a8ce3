#pragma once

#include <QString>
#include <QStringList>

namespace zv::exchange {

// The field separator of exchange-file lines.
inline const QString Delimiter = QStringLiteral("|delimiter|");

// Splits `text` at `delimiter` (compared with exact case) into at most `maxCount` fields; 0 (or less) means no
// maximum. The fields are cut off the front of the text one by one: the last allowed field takes the whole rest,
// further delimiters included. Hence:
//   ""                          -> ()
//   "a|delimiter||delimiter|b"  -> ("a", "", "b")      two delimiters in a row give an empty field
//   "|delimiter|a"              -> ("", "a")           a delimiter at the start gives an empty first field
//   "a|delimiter|"              -> ("a")               a delimiter at the end gives no empty last field
//   "a|delimiter|b|delimiter|c" with maximum 2 -> ("a", "b|delimiter|c")
// An empty delimiter never matches (the whole text is one field) rather than splitting forever.
QStringList SplitText(const QString& delimiter, const QString& text, int maxCount);

} // namespace zv::exchange

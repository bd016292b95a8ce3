#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zv {

// What is wrong with a compiled message catalog (GNU MO format, either byte order), or nothing when gettext may
// be given it. gettext trusts every offset and length in the file, so a damaged table makes its look-up read
// outside the file: each table, string and hash entry is checked against the file's bytes before use. The
// header entry (the translation of the empty message id) must declare the UTF-8 character set, since the texts
// go straight into QString as UTF-8.
struct MoFileProblem {
    enum class Fault {
        Unreadable,        // the file cannot be opened or read (set by the caller that reads it)
        CutShort,          // the file ends inside its header, a table or a text, and what it holds up to there fits
        NotACatalog,       // the magic number is wrong
        UnsupportedFormat, // a revision this program does not read, or system-dependent strings
        BadOffsets,        // a table or a text lies (partly) outside the file, out of alignment or without its NUL
        BadHashTable,      // the look-up table names texts that do not exist or could make a look-up run for ever
        NoHeader,          // no translation of the empty message id
        NotUtf8,           // the header declares no character set, or another than UTF-8
    };
    Fault fault = Fault::Unreadable;
    QString detail; // what exactly, with offsets and numbers: for the log, in English
};

std::optional<MoFileProblem> moFileProblem(const QByteArray& bytes);

// The fault as the end of a sentence for the user ("the file is cut short"), translated.
QString moFaultText(MoFileProblem::Fault fault);

} // namespace zv

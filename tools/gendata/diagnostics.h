#pragma once

// What the generator's parsers report: every bad input row as "file:line: what is wrong", as a compiler would, so
// one run shows all of them instead of just the first.

#include <QString>

#include <functional>
#include <vector>

namespace zv::gendata {

struct Diagnostic {
    QString file;
    int line = 0; // 0: about the file as a whole
    QString what;

    // "file:line: what", or "file: what" for the file as a whole.
    QString toString() const;
};

class Diagnostics {
public:
    // The sink sees each error as it is found, before any later file is read, so a run that then stops on an
    // unreadable file has already shown what it found.
    using Sink = std::function<void(const Diagnostic&)>;

    Diagnostics() = default;
    explicit Diagnostics(Sink sink) : m_sink(std::move(sink)) { }

    void error(const QString& file, int line, const QString& what);
    void error(const QString& file, const QString& what) { error(file, 0, what); }

    bool failed() const { return !m_errors.empty(); }
    const std::vector<Diagnostic>& errors() const { return m_errors; }

private:
    Sink m_sink;
    std::vector<Diagnostic> m_errors;
};

// A fault that is not about one input row: a file that cannot be read, a database that cannot be written.
struct Fatal {
    QString message;
};

} // namespace zv::gendata

#pragma once

#include <QString>

#include <stdexcept>

namespace zv {

// The one exception type the program raises for faults it reports to the user: a failed settings write, a
// database error, a number that does not convert. The application's central handler shows what() in a message
// box and the program goes on.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) { }
    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

} // namespace zv

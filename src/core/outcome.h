#pragma once

#include <QString>

#include <utility>
#include <variant>

namespace zv {

// Why a handler of a feature's core changes nothing at all. `kind` is the feature's own list of reasons, which
// tells the caller how to show it; `message` is in the user's language. The caller shows it and keeps every
// value, text and control state it had.
template <typename Reason> struct Refusal {
    using Kind = Reason;
    Kind kind;
    QString message;
};

// A handler's result: either what changes, or a refusal.
template <typename T, typename Reason> class Outcome {
public:
    Outcome(T value) : m_state(std::move(value)) { }
    Outcome(Refusal<Reason> refusal) : m_state(std::move(refusal)) { }

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<T>(m_state); }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }
    const Refusal<Reason>& refusal() const { return std::get<Refusal<Reason>>(m_state); }

private:
    std::variant<T, Refusal<Reason>> m_state;
};

} // namespace zv

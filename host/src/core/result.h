#pragma once

// A value or the error text that explains why there is none. The text is what the
// user finally reads, so it is written once, where the error happens.

#include <string>
#include <utility>
#include <variant>

namespace quirrel {

struct Error {
    std::string text;
};

template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : m_state(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(m_state); }
    const T& value() const& { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    const std::string& error() const { return std::get<1>(m_state).text; }

private:
    std::variant<T, Error> m_state;
};

// For operations that give nothing but success.
struct Done {};

} // namespace quirrel

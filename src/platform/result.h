// A value or an error: what every routine that can fail returns. No exception crosses a layer.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace korvel {

// What kind of failure an error is, so that a caller can act on it without reading its text.
enum class ErrorKind {
    notFound,     // what was asked for does not exist
    invalid,      // the request itself was refused: a name, an argument or a content not allowed
    io,           // reading, writing or starting something failed
    unavailable,  // a service or component the work needs is missing or not ready
    exists,       // what was to be made new is already there
};

// The text of an error is meant for the user: callers may show it as it is.
struct Error {
    ErrorKind kind;
    std::string message;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T value_or(T fallback) const { return ok() ? value() : std::move(fallback); }

    const Error& error() const { return std::get<1>(state_); }

private:
    std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return *error_; }

private:
    std::optional<Error> error_;
};

inline Error fail(ErrorKind kind, std::string message) {
    return Error{kind, std::move(message)};
}

}  // namespace korvel

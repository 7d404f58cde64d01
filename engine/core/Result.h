#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

// Outcome of an operation that may fail in normal use (I/O, parsing):
// either a value or an error message for the caller to log.
template <class T>
class Result {
public:
    static Result Ok(T value) {
        Result r;
        r._value = std::move(value);
        return r;
    }
    static Result Fail(std::string message) {
        Result r;
        r._error = std::move(message);
        return r;
    }

    bool IsOk() const { return _value.has_value(); }
    explicit operator bool() const { return IsOk(); }
    // Throws std::logic_error when read on a failure: reading a value that is not there is a bug.
    const T& Value() const& {
        if (!_value) throw std::logic_error("Result has no value: " + _error);
        return *_value;
    }
    T& Value() & {
        if (!_value) throw std::logic_error("Result has no value: " + _error);
        return *_value;
    }
    T&& Value() && {
        if (!_value) throw std::logic_error("Result has no value: " + _error);
        return std::move(*_value);
    }
    const std::string& Error() const { return _error; }

private:
    Result() = default;
    std::optional<T> _value;
    std::string _error;
};

// A result that carries no value.
template <>
class Result<void> {
public:
    static Result Ok() { return Result(true, {}); }
    static Result Fail(std::string message) { return Result(false, std::move(message)); }
    bool IsOk() const { return _ok; }
    explicit operator bool() const { return _ok; }
    const std::string& Error() const { return _error; }

private:
    Result(bool ok, std::string e) : _ok(ok), _error(std::move(e)) {}
    bool _ok;
    std::string _error;
};

} // namespace engine

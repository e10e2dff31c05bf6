#pragma once
// A value or an error message. Failures travel as values, never as exceptions.

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace zr {

struct Error {
  std::string Message;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : State(std::move(value)) {}
  Result(Error error) : State(std::move(error)) {}

  bool Ok() const { return State.index() == 0; }
  explicit operator bool() const { return Ok(); }

  T& Value() & {
    assert(Ok() && "Result::Value on an error: test Ok() first");
    return std::get<0>(State);
  }
  const T& Value() const& {
    assert(Ok() && "Result::Value on an error: test Ok() first");
    return std::get<0>(State);
  }
  T&& Value() && {
    assert(Ok() && "Result::Value on an error: test Ok() first");
    return std::get<0>(std::move(State));
  }
  const std::string& ErrorMessage() const {
    assert(!Ok() && "Result::ErrorMessage on a value: test Ok() first");
    return std::get<1>(State).Message;
  }

 private:
  std::variant<T, Error> State;
};

// For operations that return nothing but may fail.
struct Done {};
using Status = Result<Done>;
inline Status Success() {
  return Done{};
}

}  // namespace zr

#pragma once
// What a bad script reports: the 1-based line it was found on (0 when the
// script could not be read at all) and a message that names what was expected
// and what was found.

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace sim {

struct ScriptError {
  int line = 0;
  std::string message;

  bool operator==(const ScriptError&) const = default;
};

// "line 12: frames: expected ..." as printed for exit status 2.
std::string to_string(const ScriptError& error);

// A parsed value or the error that stopped it.
template <class T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(ScriptError error) : state_(std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  const T& value() const& {
    assert(ok());
    return std::get<0>(state_);
  }
  T&& value() && {
    assert(ok());
    return std::get<0>(std::move(state_));
  }
  const ScriptError& error() const {
    assert(!ok());
    return std::get<1>(state_);
  }

 private:
  std::variant<T, ScriptError> state_;
};

}  // namespace sim

#pragma once
// The one error the engine throws: a checked access that found nothing (a gone
// handle, an index past the end of a list). Every place where the engine calls
// into game code catches it, logs one line and goes on with the frame, so the
// operation ends at the failing step and the steps before it stay done.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Checked list access: the game's "entry i of the list" reads.
template <class T>
T& at(std::vector<T>& list, std::ptrdiff_t i) {
  if (i < 0 || static_cast<std::size_t>(i) >= list.size())
    throw MissingReference("index " + std::to_string(i) + " is past the end of a list of " +
                           std::to_string(list.size()));
  return list[static_cast<std::size_t>(i)];
}
template <class T>
const T& at(const std::vector<T>& list, std::ptrdiff_t i) {
  return at(const_cast<std::vector<T>&>(list), i);
}

}  // namespace engine

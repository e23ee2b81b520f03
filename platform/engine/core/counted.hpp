#pragma once
// A plain value that counts its changes. A reader that keeps something worked
// out from many such values (the NPC registry keeps every agent's faction
// beside its position) looks at them again only once the count has moved,
// instead of fetching each value from its object on every use.
//
// Every Counted<T> shares one count, per thread (objects of a world live on
// one thread, so no other thread's writes matter to its readers). Only a write
// that changes the value counts; copying one into a new object does not (the
// new object is news of its own to whoever lists it).

#include <cstdint>

namespace engine {

template <class T>
class Counted {
 public:
  Counted() = default;
  Counted(T value) : value_(value) {}  // implicit: it stands in for a T
  Counted(const Counted&) = default;
  Counted& operator=(const Counted& other) { return *this = other.value_; }
  Counted& operator=(T value) {
    if (!(value == value_)) {
      value_ = value;
      ++changes();
    }
    return *this;
  }

  operator T() const { return value_; }
  T value() const { return value_; }

  // Changes of any Counted<T> on this thread so far.
  static std::uint64_t change_count() { return changes(); }

 private:
  static std::uint64_t& changes() {
    thread_local std::uint64_t count = 0;
    return count;
  }
  T value_{};
};

}  // namespace engine

#pragma once
// Numbers for the kinds of component that scene objects are asked for, so that an object can
// remember which kinds it was found not to carry. Asking for a kind an object lacks otherwise
// costs a type test against every component it has: a use ray through a herd asks each animal
// hit whether it carries a pickup, and each animal carries a dozen components.
//
// Each kind gets its number the first time it is asked for, up to kTrackedComponentKinds of them; kinds past
// those are looked up in full every time. The numbers are a speed-up only: which kind gets
// which number changes nothing that is found.

#include <cstdint>

namespace engine {

inline constexpr int kTrackedComponentKinds = 64;

// The next free number, or -1 once all are handed out.
int next_component_kind();

// This kind's bit, or 0 when it is past the tracked ones.
template <class T>
std::uint64_t component_kind_bit() {
  static const int kind = next_component_kind();
  return kind < 0 ? 0 : std::uint64_t{1} << kind;
}

}  // namespace engine

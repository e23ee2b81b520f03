#pragma once
// A reference to one collider of a PhysicsWorld: a slot index and the slot's generation.
// Removing a collider bumps its slot's generation, so an id kept past the removal stays
// recognisably gone (PhysicsWorld::is_alive) even after the slot is reused.

#include <compare>
#include <cstdint>

namespace engine {

struct ColliderId {
  std::uint32_t index = 0;
  // Generations start at 1, so a default-made id never names a live collider.
  std::uint32_t generation = 0;

  bool is_null() const { return generation == 0; }
  friend auto operator<=>(const ColliderId&, const ColliderId&) = default;
};

}  // namespace engine

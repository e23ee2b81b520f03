// Spin of PhysicsWorld: bodies that turn on their own at a set angular velocity.

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/physics/world_state.hpp"

namespace engine {

bool PhysicsWorld::set_angular_velocity(ColliderId id, const glm::vec3& degrees_per_second) {
  PhysicsWorldState& s = *state_;
  ColliderSlot* slot = s.find(id);
  if (slot == nullptr || slot->is_static) return false;
  const glm::vec3& w = degrees_per_second;
  if (!std::isfinite(w.x) || !std::isfinite(w.y) || !std::isfinite(w.z)) return false;
  slot->spin_deg = w;
  const auto at = std::lower_bound(s.spinning.begin(), s.spinning.end(), id.index);
  const bool listed = at != s.spinning.end() && *at == id.index;
  const bool spins = w != glm::vec3(0.0f);
  if (spins && !listed) s.spinning.insert(at, id.index);
  if (!spins && listed) s.spinning.erase(at);
  return true;
}

glm::vec3 PhysicsWorld::angular_velocity(ColliderId id) const {
  const ColliderSlot* slot = state_->find(id);
  return slot == nullptr ? glm::vec3(0.0f) : slot->spin_deg;
}

void PhysicsWorld::integrate_spin(float dt, std::vector<SpinUpdate>& updates) {
  PhysicsWorldState& s = *state_;
  updates.clear();
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  for (std::uint32_t index : s.spinning) {
    ColliderSlot& slot = s.slots[index];
    // A disabled collider's object is inactive, and inactive objects do not move.
    if (!slot.enabled) continue;
    const float rate = glm::length(slot.spin_deg);
    const glm::vec3 axis = slot.spin_deg / rate;
    // A world-space turn, so it is applied on the left of the current rotation.
    const glm::quat turn = glm::angleAxis(glm::radians(rate * dt), axis);
    slot.rotation = glm::normalize(turn * slot.rotation);
    s.apply_transform(slot);
    updates.push_back({slot.id(index), slot.user_data, slot.rotation});
  }
}

}  // namespace engine

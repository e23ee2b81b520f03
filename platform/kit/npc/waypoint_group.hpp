#pragma once
// A waypoint group: an ordered list of waypoint objects that NPCs patrol.

#include <cstdint>
#include <vector>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace kit {

class WaypointGroup final : public engine::Behaviour {
 public:
  std::vector<engine::Handle<engine::SceneObject>> wayPoints;  // in patrol order

  const engine::ClassInfo& class_info() const override;

  std::int32_t count() const { return static_cast<std::int32_t>(wayPoints.size()); }
  // The i-th waypoint's transform (zero-based), or nullptr when i is outside
  // the list or the waypoint is gone.
  engine::Transform* waypoint(std::int32_t i) const;
  // The index of the waypoint with this transform, or -1.
  std::int32_t index_of(const engine::Transform& t) const;
};

}  // namespace kit

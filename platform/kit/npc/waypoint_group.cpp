/*
 * Gives access to a patrol list by index and finds the index that belongs to a transform.
 */
#include "platform/kit/npc/waypoint_group.hpp"

namespace kit {

const engine::ClassInfo& WaypointGroup::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<WaypointGroup>("WaypointGroup")
                                            .field("wayPoints", &WaypointGroup::wayPoints)
                                            .build();
  return info;
}

engine::Transform* WaypointGroup::waypoint(std::int32_t i) const {
  if (i < 0 || i >= count()) return nullptr;
  // A gone waypoint keeps its place in the list, so the indices of the others do not shift.
  engine::SceneObject* g = wayPoints[static_cast<std::size_t>(i)].get();
  return g != nullptr ? &g->transform() : nullptr;
}

// An object listed twice yields its first index.
std::int32_t WaypointGroup::index_of(const engine::Transform& t) const {
  for (std::int32_t i = 0; i < count(); ++i)
    if (wayPoints[static_cast<std::size_t>(i)].get() == &t.scene_object()) return i;
  return -1;
}

}  // namespace kit

#pragma once
// Building Bullet shapes from collider descriptions.

#include <string>

#include "platform/engine/physics/collider_desc.hpp"
#include "platform/engine/physics/world_state.hpp"

namespace engine {

// Empty when the shape can be built; otherwise why not, for the log.
std::string check_shape(const ColliderShape& shape);

// Fills the slot's shape, the data it points into and the shape's offset from the pose.
// The shape must have passed check_shape.
void build_shape(const ColliderDesc& desc, ColliderSlot& slot);

}  // namespace engine

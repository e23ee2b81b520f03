#pragma once
// Position, rotation and scale of a scene object relative to its parent, with
// the ordered list of children. World values are computed by walking parents,
// so a transform never holds stale world data.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/core/handle.hpp"
#include "platform/engine/math/same_bits.hpp"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}

  SceneObject& scene_object() const { return *owner_; }

  // Local values (relative to the parent).
  glm::vec3 local_position() const { return local_position_; }
  glm::quat local_rotation() const { return local_rotation_; }
  glm::vec3 local_scale() const { return local_scale_; }
  // In the header: joints are turned thousands of times a frame, and a call
  // passing a quaternion costs more than the write.
  // A write that leaves the value as it was, to the bit, is no change: nothing is counted
  // or noted, so that an animal turned each frame to where it already faces does not look
  // moved.
  void set_local_position(glm::vec3 p) {
    if (math::same_bits(p, local_position_)) return;
    local_position_ = p;
    touch();
  }
  void set_local_rotation(glm::quat q) {
    const glm::quat n = glm::normalize(q);
    if (math::same_bits(n, local_rotation_)) return;
    local_rotation_ = n;
    touch();
  }
  void set_local_scale(glm::vec3 s);
  // Degrees, Z then X then Y; read back each in [0, 360).
  glm::vec3 local_euler_angles() const;
  void set_local_euler_angles(glm::vec3 degrees);

  // World values.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossy_scale() const;
  void set_position(glm::vec3 p);
  void set_rotation(glm::quat q);
  void set_position_and_rotation(glm::vec3 p, glm::quat q);
  glm::vec3 euler_angles() const;
  void set_euler_angles(glm::vec3 degrees);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::vec3 transform_point(glm::vec3 local) const;
  glm::vec3 inverse_transform_point(glm::vec3 world) const;
  glm::vec3 transform_direction(glm::vec3 local) const { return rotation() * local; }
  glm::vec3 inverse_transform_direction(glm::vec3 world) const {
    return glm::inverse(rotation()) * world;
  }
  void translate(glm::vec3 world_delta) { set_position(position() + world_delta); }
  // Turns about a world axis by degrees.
  void rotate_around_world(glm::vec3 axis, float degrees);
  // Points +Z at the target, +Y as close to up as possible.
  void look_at(glm::vec3 target, glm::vec3 up = glm::vec3(0, 1, 0));

  // Hierarchy. keep_world keeps the world pose across the change.
  Transform* parent() const;
  void set_parent(Transform* parent, bool keep_world = true);
  std::size_t child_count() const { return children_.size(); }
  // Checked: an index past the end ends the running operation.
  Transform& child(std::ptrdiff_t i) const;
  bool is_child_of(const Transform& ancestor) const;  // true for itself too
  Transform& root();
  int sibling_index() const;

  // Counts every change of a transform's pose or parent, and of an object's
  // layer, on this thread. A reader that cached world poses at one count has
  // nothing to refresh while the count stays the same (objects of a world live
  // on one thread, so no other thread's changes matter to it). Readers that
  // want to know which transforms changed ask the world's TransformWatch.
  static std::uint64_t change_count();

 private:
  friend class SceneObject;
  friend class World;
  friend class TransformWatch;
  // A change of this transform: counted, and noted for the world's watch.
  void touch();

  // What a change reads and writes comes first, so that it stays in one cache line.
  SceneObject* owner_;
  std::uint8_t watch_bits_ = 0;      // watch readers that already list this object
  std::uint8_t watch_interest_ = 0;  // watch readers that marked this object
  std::uint8_t watch_below_ = 0;     // watch readers that marked something below this object
  glm::quat local_rotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 local_position_{0.f};
  glm::vec3 local_scale_{1.f};
  Handle<SceneObject> parent_;
  std::vector<Handle<SceneObject>> children_;
};

}  // namespace engine

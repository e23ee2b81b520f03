#pragma once
// Moves an upright capsule through the scene's colliders by sweeps: it slides
// along what it touches, keeps a small gap to it, climbs walkable slopes and
// finds the ground under it. Nothing here keeps state between calls; the
// movement controller decides what to ask for each frame.
//
// Positions are the capsule's feet: the lowest point of its bottom cap. The
// capsule stands on the world's Y axis whatever its object's rotation.

#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "platform/engine/components/raycast_hit.hpp"

namespace engine {
class PhysicsSystem;
}

namespace kit {

struct CapsuleBody {
  float radius = 0.35f;  // metres
  float height = 1.8f;   // metres end to end, caps included; at least 2 x radius
};

struct GroundHit {
  glm::vec3 feet{0.f};    // where the feet rest: the gap above the surface
  glm::vec3 normal{0.f};  // of the surface under the contact
  bool walkable = false;  // no steeper than the slope limit
  engine::RaycastHit hit;
};

struct SlideResult {
  glm::vec3 feet{0.f};
  bool blocked = false;  // something stopped or turned the move
};

// How a slide treats a surface steeper than the slope limit, and walkable ones.
enum class SlideMode {
  walk,  // walkable slopes are climbed; steeper ones act as upright walls
  air,   // nothing is climbed; a fall onto a steep slope slides down it
};

class CapsuleMotor {
 public:
  // Gap kept between the capsule and what it touches, metres. Sweeps do not
  // report what the capsule already overlaps, so contact must stay a gap.
  static constexpr float kSkin = 0.02f;
  // A slide that meets more than this many surfaces in one move stops there.
  static constexpr int kMaxSlides = 4;

  // mask: the layers that block the capsule; slope limit in degrees from level.
  CapsuleMotor(engine::PhysicsSystem& physics, std::uint32_t mask, float slope_limit_degrees);

  bool walkable(const glm::vec3& normal) const { return normal.y >= min_ground_y_; }

  // The first contact of the capsule moving from `feet` along the unit
  // direction `dir`, at most `distance` metres.
  std::optional<engine::RaycastHit> sweep(const glm::vec3& feet, const CapsuleBody& body,
                                          const glm::vec3& dir, float distance) const;

  // How far the capsule can rise from `feet`, at most `distance`, keeping the gap.
  float room_above(const glm::vec3& feet, const CapsuleBody& body, float distance) const;

  // How far a sphere can travel from `center` along the unit direction `dir`,
  // at most `distance`, keeping the gap.
  float room_along(const glm::vec3& center, float radius, const glm::vec3& dir,
                   float distance) const;

  // Moves by `move`, sliding along what it meets.
  SlideResult slide(const glm::vec3& feet, const CapsuleBody& body, glm::vec3 move,
                    SlideMode mode) const;

  // The surface under the capsule within `depth` metres below `feet`. A
  // contact on a rounded edge counts as walkable when the face beside it is.
  std::optional<GroundHit> ground_below(const glm::vec3& feet, const CapsuleBody& body,
                                        float depth) const;

 private:
  glm::vec3 slide_plane(const glm::vec3& normal, const glm::vec3& rest, SlideMode mode) const;
  bool walkable_face_beside(const glm::vec3& feet, const engine::RaycastHit& contact) const;

  engine::PhysicsSystem& physics_;
  std::uint32_t mask_;
  float min_ground_y_;  // cosine of the slope limit
};

}  // namespace kit

#include "platform/kit/movement/capsule_motor.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine/components/physics_system.hpp"

namespace kit {
namespace {

constexpr glm::vec3 kUp{0.f, 1.f, 0.f};
// Moves shorter than this (metres) are not worth a sweep.
constexpr float kMinMove = 1e-5f;
// A contact whose normal points further down than this is a ceiling or an
// overhang, never ground.
constexpr float kMinContactY = 0.05f;
// The probe of the face beside an edge contact starts this high above it and
// this far out from the capsule's axis, and must find the face within reach.
constexpr float kFaceProbeLift = 0.05f;
constexpr float kFaceProbeOut = 0.02f;
constexpr float kFaceProbeReach = 0.1f;

glm::vec3 flat(const glm::vec3& v) {
  return {v.x, 0.f, v.z};
}

}  // namespace

CapsuleMotor::CapsuleMotor(engine::PhysicsSystem& physics, std::uint32_t mask,
                           float slope_limit_degrees)
    : physics_(physics),
      mask_(mask),
      min_ground_y_(std::cos(glm::radians(std::clamp(slope_limit_degrees, 0.f, 89.f)))) {}

std::optional<engine::RaycastHit> CapsuleMotor::sweep(const glm::vec3& feet,
                                                      const CapsuleBody& body, const glm::vec3& dir,
                                                      float distance) const {
  const glm::vec3 center = feet + kUp * (body.height * 0.5f);
  return physics_.capsule_cast(center, body.radius, body.height, dir, distance, mask_);
}

float CapsuleMotor::room_above(const glm::vec3& feet, const CapsuleBody& body,
                               float distance) const {
  if (!(distance > 0.f)) return 0.f;
  // The top cap alone: a sweep straight up cannot touch anything the sides
  // would not already overlap. A hair thinner, so that a wall the capsule
  // rests against is not grazed.
  const float radius = body.radius - 0.25f * kSkin;
  const glm::vec3 top = feet + kUp * (body.height - body.radius);
  const auto hit = physics_.sphere_cast(top, radius, kUp, distance + kSkin, mask_);
  if (!hit) return distance;
  return std::clamp(hit->distance - kSkin, 0.f, distance);
}

float CapsuleMotor::room_along(const glm::vec3& center, float radius, const glm::vec3& dir,
                               float distance) const {
  if (!(distance > 0.f)) return 0.f;
  const auto hit = physics_.sphere_cast(center, radius, dir, distance + kSkin, mask_);
  if (!hit) return distance;
  return std::clamp(hit->distance - kSkin, 0.f, distance);
}

glm::vec3 CapsuleMotor::slide_plane(const glm::vec3& normal, const glm::vec3& rest,
                                    SlideMode mode) const {
  if (mode == SlideMode::walk && walkable(normal)) return normal;
  if (rest.y < 0.f && normal.y > 0.f) {
    // Falling onto ground: the fall ends there, the sideways part goes on.
    if (walkable(normal)) return kUp;
    // Falling onto a steep slope: slide down along it.
    return normal;
  }
  // Otherwise an upright wall, so that a steep slope is never climbed.
  const glm::vec3 h = flat(normal);
  const float len = glm::length(h);
  return len > 1e-3f ? h / len : normal;
}

SlideResult CapsuleMotor::slide(const glm::vec3& feet, const CapsuleBody& body, glm::vec3 move,
                                SlideMode mode) const {
  SlideResult result{feet, false};
  glm::vec3 previous_plane{0.f};
  const bool rising = move.y > 0.f;
  for (int i = 0; i < kMaxSlides; ++i) {
    const float len = glm::length(move);
    if (len < kMinMove) break;
    const glm::vec3 dir = move / len;
    const auto hit = sweep(result.feet, body, dir, len + kSkin);
    if (!hit) {
      result.feet += move;
      break;
    }
    result.blocked = true;
    // Back off along the move so that the gap across the surface is the skin;
    // a grazing hit would otherwise stop almost touching.
    const float facing = std::max(std::abs(glm::dot(dir, hit->normal)), 0.25f);
    const float travel = std::clamp(hit->distance - kSkin / facing, 0.f, len);
    result.feet += dir * travel;
    const glm::vec3 rest = dir * (len - travel);
    const glm::vec3 plane = slide_plane(hit->normal, rest, mode);
    glm::vec3 next = rest - plane * glm::dot(rest, plane);
    // Two surfaces met in turn (a corner, a wall on a slope): go along the
    // line where they meet, or stop when the move points into both.
    if (i > 0 && glm::dot(next, previous_plane) < 0.f) {
      const glm::vec3 crease = glm::cross(previous_plane, plane);
      const float cl = glm::length(crease);
      next = cl > 1e-4f ? crease / cl * glm::dot(next, crease / cl) : glm::vec3(0.f);
    }
    // Sliding never lifts a move that was not rising, except up walkable
    // ground while walking.
    if (!rising && next.y > 0.f && !(mode == SlideMode::walk && walkable(hit->normal)))
      next.y = 0.f;
    previous_plane = plane;
    move = next;
  }
  return result;
}

bool CapsuleMotor::walkable_face_beside(const glm::vec3& feet,
                                        const engine::RaycastHit& contact) const {
  glm::vec3 out = flat(contact.point - feet);
  const float len = glm::length(out);
  out = len > 1e-4f ? out / len : glm::vec3(0.f);
  const glm::vec3 from = contact.point + kUp * kFaceProbeLift + out * kFaceProbeOut;
  const auto face = physics_.raycast_closest(from, -kUp, kFaceProbeLift + kFaceProbeReach, mask_);
  return face && walkable(face->normal);
}

std::optional<GroundHit> CapsuleMotor::ground_below(const glm::vec3& feet, const CapsuleBody& body,
                                                    float depth) const {
  const auto hit = sweep(feet, body, -kUp, depth + kSkin);
  if (!hit || hit->normal.y < kMinContactY) return std::nullopt;
  GroundHit g;
  g.hit = *hit;
  g.normal = hit->normal;
  // Across the surface the gap is the skin; straight down that is a little
  // more on a slope.
  g.feet = feet - kUp * (hit->distance - kSkin / std::max(hit->normal.y, 0.5f));
  g.walkable = walkable(hit->normal) || walkable_face_beside(feet, *hit);
  return g;
}

}  // namespace kit

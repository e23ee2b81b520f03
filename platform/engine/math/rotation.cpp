#include "platform/engine/math/rotation.hpp"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "platform/engine/math/interpolation.hpp"

namespace engine::math {

namespace {

constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 0.017453292519943295f;
// Squared lengths below this count as zero vectors (lengths under about 3e-6 m).
constexpr float kTinySq = 1e-11f;

}  // namespace

glm::quat identity_rotation() {
  return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

glm::quat angle_axis(float degrees, const glm::vec3& axis) {
  const float len_sq = glm::dot(axis, axis);
  if (len_sq < kTinySq) return identity_rotation();
  return glm::angleAxis(degrees * kDegToRad, axis / std::sqrt(len_sq));
}

glm::quat from_to_rotation(const glm::vec3& from, const glm::vec3& to) {
  const float lf = glm::dot(from, from);
  const float lt = glm::dot(to, to);
  if (lf < kTinySq || lt < kTinySq) return identity_rotation();
  const glm::vec3 f = from / std::sqrt(lf);
  const glm::vec3 t = to / std::sqrt(lt);
  const float d = glm::dot(f, t);
  if (d < -0.999999f) {
    glm::vec3 axis = kUp - f * glm::dot(kUp, f);
    if (glm::dot(axis, axis) < 1e-6f) axis = kRight - f * glm::dot(kRight, f);
    return glm::angleAxis(3.14159265358979f, glm::normalize(axis));
  }
  // Half-way quaternion: (1 + d, f x t) normalised is the rotation by acos(d) about f x t.
  const glm::vec3 c = glm::cross(f, t);
  return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

glm::quat look_rotation(const glm::vec3& forward, const glm::vec3& up) {
  const float lf = glm::dot(forward, forward);
  if (lf < kTinySq) return identity_rotation();
  const glm::vec3 f = forward / std::sqrt(lf);
  glm::vec3 r = glm::cross(up, f);
  const float lr = glm::dot(r, r);
  if (lr < 1e-10f) return from_to_rotation(kForward, f);
  r /= std::sqrt(lr);
  const glm::vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

bool is_pure_yaw(const glm::quat& q) {
  return q.x == 0.0f && q.z == 0.0f;
}

glm::quat turn_yaw_towards(const glm::quat& from, const glm::vec3& flat, float t) {
  constexpr float kPi = 3.14159265358979f;
  // Half-angles: a quaternion turns by twice the angle of its (w, y) pair.
  const float from_half = std::atan2(from.y, from.w);
  const float to_half = 0.5f * std::atan2(flat.x, flat.z);
  // q and -q are one rotation: the short arc is the representative of the goal within a
  // quarter turn (in half-angle) of the start.
  float d = std::remainder(to_half - from_half, kPi);
  if (d == -0.5f * kPi) d = 0.5f * kPi;
  const float half = from_half + clamp01(t) * d;
  // Back to the stored form: the yaw in [0, 360) degrees and its half-angle's cosine and sine.
  // The yaw lies within (-540, 540] here.
  float yaw = 2.0f * half * kRadToDeg;
  while (yaw < 0.0f) yaw += 360.0f;
  while (yaw >= 360.0f) yaw -= 360.0f;
  const float h = yaw * (0.5f * kDegToRad);
  return glm::quat(std::cos(h), 0.0f, std::sin(h), 0.0f);
}

float angle(const glm::quat& a, const glm::quat& b) {
  // Half-angle of the relative turn from the sine and cosine parts: acos of the dot product
  // cannot tell apart anything under about 0.04 degrees in float.
  const glm::quat rel = glm::conjugate(a) * b;
  const float s = std::sqrt(rel.x * rel.x + rel.y * rel.y + rel.z * rel.z);
  return 2.0f * std::atan2(s, std::fabs(rel.w)) * kRadToDeg;
}

glm::quat rotate_towards(const glm::quat& from, const glm::quat& to, float max_degrees) {
  const float total = angle(from, to);
  if (total <= 0.0f) return to;
  if (max_degrees >= total) return to;
  return slerp_unclamped(from, to, max_degrees / total);
}

float angle(const glm::vec3& a, const glm::vec3& b) {
  if (glm::dot(a, a) < kTinySq || glm::dot(b, b) < kTinySq) return 0.0f;
  // atan2 of |a x b| and a . b keeps small angles accurate where acos of the cosine would not.
  return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * kRadToDeg;
}

float signed_angle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& axis) {
  const float unsigned_deg = angle(a, b);
  return glm::dot(axis, glm::cross(a, b)) < 0.0f ? -unsigned_deg : unsigned_deg;
}

glm::vec3 forward(const glm::quat& q) {
  return q * kForward;
}
glm::vec3 right(const glm::quat& q) {
  return q * kRight;
}
glm::vec3 up(const glm::quat& q) {
  return q * kUp;
}

float yaw_of(const glm::vec3& d) {
  return glm::degrees(std::atan2(d.x, d.z));
}

float pitch_of(const glm::vec3& d) {
  return -glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
}

}  // namespace engine::math

/*
 * Blends between two values or rotations by a fraction, and steps toward a target by a limited
 * distance. The clamped forms limit the fraction with clamp01 and then apply the same arithmetic
 * as the unclamped ones. Nothing is kept between calls, so a caller feeds each result back in as
 * the next start.
 */
#include "platform/engine/math/interpolation.hpp"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine::math {

float clamp01(float t) {
  if (t < 0.0f) return 0.0f;
  if (t > 1.0f) return 1.0f;
  return t;
}

float lerp(float a, float b, float t) {
  return lerp_unclamped(a, b, clamp01(t));
}

glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t) {
  return lerp_unclamped(a, b, clamp01(t));
}

glm::vec4 lerp(const glm::vec4& a, const glm::vec4& b, float t) {
  const float c = clamp01(t);
  return a + (b - a) * c;
}

float lerp_unclamped(float a, float b, float t) {
  return a + (b - a) * t;
}

glm::vec3 lerp_unclamped(const glm::vec3& a, const glm::vec3& b, float t) {
  return a + (b - a) * t;
}

float inverse_lerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  // For a = 20, b = 10 and v = 15 both differences are negative and the result is 0.5, so
  // descending ranges work too.
  return clamp01((v - a) / (b - a));
}

float smooth_step(float a, float b, float t) {
  const float c = clamp01(t);
  return a + (b - a) * (c * c * (3.0f - 2.0f * c));
}

glm::quat slerp(const glm::quat& a, const glm::quat& b, float t) {
  return slerp_unclamped(a, b, clamp01(t));
}

glm::quat slerp_unclamped(const glm::quat& a, const glm::quat& b, float t) {
  glm::quat to = b;
  float cos_theta = glm::dot(a, b);
  // q and -q are the same rotation; flipping keeps the path on the short arc.
  if (cos_theta < 0.0f) {
    to = -b;
    cos_theta = -cos_theta;
  }
  glm::quat out;
  if (cos_theta > 0.9995f) {
    // Nearly equal: sin(theta) is too small to divide by, and a straight blend is as accurate.
    out = glm::quat(a.w + (to.w - a.w) * t, a.x + (to.x - a.x) * t, a.y + (to.y - a.y) * t,
                    a.z + (to.z - a.z) * t);
  } else {
    const float theta = std::acos(cos_theta);
    const float s = std::sin(theta);
    // The weights are 1 and 0 at t = 0, and 0 and 1 at t = 1.
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    out = a * wa + to * wb;
  }
  // The straight blend cuts inside the unit sphere, so the result is scaled back; zero length
  // gives the identity instead of a division by zero.
  const float len = glm::length(out);
  if (len <= 0.0f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return out / len;
}

float move_towards(float current, float target, float max_delta) {
  const float diff = target - current;
  if (std::fabs(diff) <= max_delta) return target;
  return current + (diff > 0.0f ? max_delta : -max_delta);
}

glm::vec3 move_towards(const glm::vec3& current, const glm::vec3& target, float max_delta) {
  const glm::vec3 diff = target - current;
  const float dist = glm::length(diff);
  // A negative max_delta fails the first test even at zero distance, so the second keeps diff /
  // dist from dividing by zero.
  if (dist <= max_delta || dist == 0.0f) return target;
  return current + diff / dist * max_delta;
}

}  // namespace engine::math

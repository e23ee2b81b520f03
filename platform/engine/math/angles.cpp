/*
 * Wraps, compares, blends and limits angles in degrees; the blending and stepping helpers find the
 * short way through delta_angle, which rests on repeat.
 */
#include "platform/engine/math/angles.hpp"

#include <cassert>
#include <cmath>

#include "platform/engine/math/interpolation.hpp"

namespace engine::math {

float repeat(float t, float length) {
  assert(length > 0.0f);
  const float r = t - std::floor(t / length) * length;
  // Rounding can land exactly on length (t a hair below a multiple); keep the half-open range.
  if (r >= length || r < 0.0f) return 0.0f;
  return r;
}

float delta_angle(float current, float target) {
  // From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it wraps to 340 and becomes
  // -20.
  float d = repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float lerp_angle(float a, float b, float t) {
  return a + delta_angle(a, b) * clamp01(t);
}

float move_towards_angle(float current, float target, float max_delta) {
  const float d = delta_angle(current, target);
  if (-max_delta < d && d < max_delta) return target;
  // current + d is the target's equivalent on the short side.
  return move_towards(current, current + d, max_delta);
}

float clamp_angle(float angle, float min, float max) {
  float a = std::fmod(angle, 360.0f);
  if (a > max) a = max;
  if (a < min) a = min;
  return a;
}

}  // namespace engine::math

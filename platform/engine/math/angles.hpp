#pragma once
// Scalar angle helpers, all in degrees. Angles are free to wind past 360; these helpers take the
// shortest way round where it matters.

#include <cmath>

namespace engine::math {

// std::fmod(a, b) for b > 0, to the bit, without the library call in the common case of a
// phase or heading stepped by less than a period: for |a| < b it is a itself, and for
// b <= |a| < 2b it is |a| - b with a's sign, a difference that is exact there (the two lie
// within a factor of two of each other). Anything else goes to std::fmod.
inline float fmod_near(float a, float b) {
  const float m = std::fabs(a);
  if (m < b) return a;
  if (m < 2.0f * b) return std::copysign(m - b, a);
  return std::fmod(a, b);
}

// t wrapped into [0, length) by whole periods (floor, so negative t wraps upward). length > 0.
float repeat(float t, float length);

// Shortest signed turn from current to target, in (-180, 180].
float delta_angle(float current, float target);

// Interpolates along the shortest turn, t clamped to [0, 1]. The result is not wrapped.
float lerp_angle(float a, float b, float t);

// Turns current toward target by at most max_delta degrees the short way; lands exactly on
// target (as given, not wrapped) when within reach.
float move_towards_angle(float current, float target, float max_delta);

// Mouse-look limits: the remainder of angle / 360 with the quotient truncated toward zero (so it
// keeps angle's sign and lies in (-360, 360)), then clamped to [min, max]. With min > max the
// result is min.
float clamp_angle(float angle, float min, float max);

}  // namespace engine::math

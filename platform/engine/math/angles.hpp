#pragma once
// Scalar angle helpers, all in degrees. Angles are free to wind past 360; these helpers take the
// shortest way round where it matters.

namespace engine::math {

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

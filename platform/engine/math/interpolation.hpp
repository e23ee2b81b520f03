#pragma once
// Interpolation and stepping toward a target. Every t taken here is clamped to [0, 1] unless the
// name says unclamped, so per-frame factors such as dt * speed never overshoot on a long frame.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::math {

float clamp01(float t);

float lerp(float a, float b, float t);
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t);
// Componentwise; used for colours (r, g, b, a).
glm::vec4 lerp(const glm::vec4& a, const glm::vec4& b, float t);
float lerp_unclamped(float a, float b, float t);
glm::vec3 lerp_unclamped(const glm::vec3& a, const glm::vec3& b, float t);

// The t for which lerp(a, b, t) == v, clamped to [0, 1]; 0 when a == b.
float inverse_lerp(float a, float b, float v);

// a + (b - a) * (3t^2 - 2t^3): eases in and out, same end points as lerp.
float smooth_step(float a, float b, float t);

// Shortest-arc spherical interpolation; the result is normalised.
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat slerp_unclamped(const glm::quat& a, const glm::quat& b, float t);

// Moves current toward target by at most max_delta and lands exactly on target when it is within
// reach. A negative max_delta moves away.
float move_towards(float current, float target, float max_delta);
glm::vec3 move_towards(const glm::vec3& current, const glm::vec3& target, float max_delta);

}  // namespace engine::math

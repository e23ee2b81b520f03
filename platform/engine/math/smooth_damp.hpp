#pragma once
// Critically damped spring step: moves value toward target with the velocity carried between
// calls in `velocity` (units per second), settling in roughly smooth_time seconds without
// oscillating. The caller keeps velocity in a field and passes it back every frame.
//
// - smooth_time <= 1e-4 s reaches target at once and zeroes velocity.
// - dt <= 0 (a paused frame) returns value and leaves velocity alone.
// - The step never passes the target, however large dt is; landing on it zeroes velocity.
// - max_speed caps the distance the spring pulls from (max_speed * smooth_time), not dt.

#include <limits>

#include <glm/vec3.hpp>

namespace engine::math {

inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

float smooth_damp(float value, float target, float& velocity, float smooth_time, float dt,
                  float max_speed = kNoSpeedLimit);

glm::vec3 smooth_damp(const glm::vec3& value, const glm::vec3& target, glm::vec3& velocity,
                      float smooth_time, float dt, float max_speed = kNoSpeedLimit);

}  // namespace engine::math

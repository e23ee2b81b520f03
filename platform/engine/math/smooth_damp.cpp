#include "platform/engine/math/smooth_damp.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::math {

namespace {

constexpr float kMinSmoothTime = 1e-4f;

// exp(-x) by the Pade-like fit 1 / (1 + x + 0.48x^2 + 0.235x^3): within 0.1 % for the x a frame
// produces, positive and falling for every x >= 0, so large steps decay instead of blowing up.
float decay(float x) {
  return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

float smooth_damp(float value, float target, float& velocity, float smooth_time, float dt,
                  float max_speed) {
  if (smooth_time <= kMinSmoothTime) {
    velocity = 0.0f;
    return target;
  }
  if (dt <= 0.0f) return value;
  const float omega = 2.0f / smooth_time;
  const float e = decay(omega * dt);
  const float max_change = max_speed * smooth_time;
  const float change = std::clamp(value - target, -max_change, max_change);
  const float pulled_target = value - change;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = pulled_target + (change + temp) * e;
  // Stop at the real target rather than cross it: crossing would read as a bounce. A value that
  // starts on the target is free to swing out and come back.
  const bool below = value < target;
  const bool above = value > target;
  if ((below && out > target) || (above && out < target)) {
    out = target;
    velocity = 0.0f;
  }
  return out;
}

glm::vec3 smooth_damp(const glm::vec3& value, const glm::vec3& target, glm::vec3& velocity,
                      float smooth_time, float dt, float max_speed) {
  if (smooth_time <= kMinSmoothTime) {
    velocity = glm::vec3(0.0f);
    return target;
  }
  if (dt <= 0.0f) return value;
  const float omega = 2.0f / smooth_time;
  const float e = decay(omega * dt);
  glm::vec3 change = value - target;
  const float max_change = max_speed * smooth_time;
  const float dist = glm::length(change);
  if (dist > max_change) change *= max_change / dist;
  const glm::vec3 pulled_target = value - change;
  const glm::vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  glm::vec3 out = pulled_target + (change + temp) * e;
  if (glm::dot(target - value, out - target) > 0.0f) {
    out = target;
    velocity = glm::vec3(0.0f);
  }
  return out;
}

}  // namespace engine::math

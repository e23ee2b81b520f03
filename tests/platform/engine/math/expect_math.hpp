#pragma once
// Comparisons shared by the math tests: vectors within a distance, rotations within an angle
// (q and -q are the same rotation), angles equal modulo 360.

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/math/angles.hpp"
#include "platform/engine/math/rotation.hpp"

namespace engine::math::testing {

inline ::testing::AssertionResult near_vec(const glm::vec3& a, const glm::vec3& b, float tol) {
  const glm::vec3 d = a - b;
  if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

inline ::testing::AssertionResult same_rotation(const glm::quat& a, const glm::quat& b,
                                                float tol_degrees) {
  const float deg = angle(a, b);
  if (deg <= tol_degrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ by " << deg << " degrees";
}

inline ::testing::AssertionResult same_angle(float a, float b, float tol_degrees) {
  const float d = std::fabs(delta_angle(a, b));
  if (d <= tol_degrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b << " differ by " << d << " degrees";
}

}  // namespace engine::math::testing

#include "platform/engine/math/euler.hpp"

#include <cmath>

namespace engine::math {

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

// Below this cos(pitch) (within about 0.0006 degrees of straight up or down) yaw is read as if
// roll were 0; above it yaw comes from the forward axis.
constexpr double kGimbalCos = 1e-5;

float wrap_degrees(double deg) {
  double w = std::fmod(deg, 360.0);
  if (w < 0.0) w += 360.0;
  float f = static_cast<float>(w);
  // Tiny negatives wrap to 360 and some values round up to 360 in float: both mean 0.
  if (f >= 360.0f || f == 0.0f) f = 0.0f;
  return f;
}

}  // namespace

glm::quat from_euler(const glm::vec3& degrees) {
  const double hx = degrees.x * kDegToRad * 0.5;
  const double hy = degrees.y * kDegToRad * 0.5;
  const double hz = degrees.z * kDegToRad * 0.5;
  const double sx = std::sin(hx), cx = std::cos(hx);
  const double sy = std::sin(hy), cy = std::cos(hy);
  const double sz = std::sin(hz), cz = std::cos(hz);
  // qy * qx * qz expanded in double so large angles lose no precision before the cast.
  const double w = cy * cx * cz + sy * sx * sz;
  const double x = cy * sx * cz + sy * cx * sz;
  const double y = sy * cx * cz - cy * sx * sz;
  const double z = cy * cx * sz - sy * sx * cz;
  return glm::quat(static_cast<float>(w), static_cast<float>(x), static_cast<float>(y),
                   static_cast<float>(z));
}

glm::quat from_pitch(float x) {
  const double hx = x * kDegToRad * 0.5;
  const double sx = std::sin(hx), cx = std::cos(hx);
  // from_euler's products with sin 0 and cos 1 written out, so signed zeros come out alike.
  constexpr double s0 = 0.0, c0 = 1.0;
  const double w = c0 * cx * c0 + s0 * sx * s0;
  const double qx = c0 * sx * c0 + s0 * cx * s0;
  const double y = s0 * cx * c0 - c0 * sx * s0;
  const double z = c0 * cx * s0 - s0 * sx * c0;
  return glm::quat(static_cast<float>(w), static_cast<float>(qx), static_cast<float>(y),
                   static_cast<float>(z));
}

glm::vec3 to_euler(const glm::quat& q) {
  double x = q.x, y = q.y, z = q.z, w = q.w;
  const double n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n <= 0.0) return glm::vec3(0.0f);
  x /= n;
  y /= n;
  z /= n;
  w /= n;
  // Entries of R = Ry(yaw) * Rx(pitch) * Rz(roll): r12 = -sin(pitch) and
  // (r02, r22) = cos(pitch) * (sin(yaw), cos(yaw)).
  const double r00 = 1.0 - 2.0 * (y * y + z * z);
  const double r01 = 2.0 * (x * y - w * z);
  const double r02 = 2.0 * (x * z + w * y);
  const double r12 = 2.0 * (y * z - w * x);
  const double r20 = 2.0 * (x * z - w * y);
  const double r21 = 2.0 * (y * z + w * x);
  const double r22 = 1.0 - 2.0 * (x * x + y * y);
  const double cos_pitch = std::sqrt(r02 * r02 + r22 * r22);
  double yaw;
  if (cos_pitch > kGimbalCos) {
    yaw = std::atan2(r02, r22);
  } else {
    // At the pole only yaw -+ roll is defined; take roll 0, where (r00, r20) = (cos, -sin)(yaw).
    yaw = std::atan2(-r20, r00);
  }
  // Roll from Ry(-yaw) * R = Rx(pitch) * Rz(roll), whose first row is (cos, -sin)(roll). That row
  // has unit length whatever the pitch, so roll stays exact near the pole where yaw is noisy.
  const double cy = std::cos(yaw), sy = std::sin(yaw);
  const double m00 = cy * r00 - sy * r20;
  const double m01 = cy * r01 - sy * r21;
  const double roll = std::atan2(-m01, m00);
  const double pitch = std::atan2(-r12, cos_pitch);
  return glm::vec3(wrap_degrees(pitch * kRadToDeg), wrap_degrees(yaw * kRadToDeg),
                   wrap_degrees(roll * kRadToDeg));
}

}  // namespace engine::math

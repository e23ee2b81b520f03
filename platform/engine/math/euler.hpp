#pragma once
// Euler angles in degrees: (x pitch, y yaw, z roll). Applied roll first, then pitch, then yaw
// (q = qy * qx * qz), so yaw turns about the world's vertical and roll about the view axis.
// Positive pitch tips +Z downward; positive yaw turns +Z toward +X.

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::math {

glm::quat from_euler(const glm::vec3& degrees);
inline glm::quat from_euler(float x, float y, float z) {
  return from_euler(glm::vec3(x, y, z));
}
// The same rotation as from_euler(x, 0, 0), bit for bit, for one sine and cosine instead of
// three: the pitch-only joints of the animal models turn thousands of times a frame.
glm::quat from_pitch(float x);
// The same turn as from_pitch(x) worked out in float, for joints whose angle is only drawn: it may
// differ from it in the last bits. A turn by -x mirrors the turn by x exactly (the legs of a
// diagonal pair bend by opposite angles).
inline glm::quat pitch_turn(float x) {
  constexpr float kHalfDegToRad = 3.14159265358979323846f / 360.f;
  const float h = std::fabs(x) * kHalfDegToRad;
  const float s = std::sin(h);  // of the half angle: negative past a whole turn
  return glm::quat(std::cos(h), std::signbit(x) ? -s : s, 0.f, 0.f);
}

// Each angle in [0, 360). Pitch comes back in [0, 90] or [270, 360); at pitch +-90 yaw and roll
// are indistinguishable and roll is reported as 0.
glm::vec3 to_euler(const glm::quat& q);

}  // namespace engine::math

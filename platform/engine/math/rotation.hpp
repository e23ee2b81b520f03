#pragma once
// Rotations and directions. Left-handed, Y up: rotating +Z by +90 degrees about +Y gives +X.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::math {

inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

glm::quat identity_rotation();

// Rotation of `degrees` about `axis` (need not be unit; a zero axis gives identity).
glm::quat angle_axis(float degrees, const glm::vec3& axis);

// The rotation whose +Z is along forward and whose +Y is as close to up as possible. A zero
// forward gives identity; a forward along up falls back to the shortest turn from +Z.
glm::quat look_rotation(const glm::vec3& forward, const glm::vec3& up = kUp);

// Shortest turn taking direction from onto direction to; identity if either is zero. Opposite
// directions turn 180 degrees about an axis perpendicular to from (preferring world up).
glm::quat from_to_rotation(const glm::vec3& from, const glm::vec3& to);

// Heading of a direction: degrees about +Y from +Z (0) toward +X (90), in (-180, 180].
float yaw_of(const glm::vec3& direction);
// Degrees of a direction below the horizon (+ looks down, the sign of a turn about +X), in
// [-90, 90]; 0 for a level or zero direction.
float pitch_of(const glm::vec3& direction);

// Degrees between two rotations, in [0, 180].
float angle(const glm::quat& a, const glm::quat& b);

// Turns from toward to by at most max_degrees; lands exactly on to when within reach.
glm::quat rotate_towards(const glm::quat& from, const glm::quat& to, float max_degrees);

// Degrees between two vectors in [0, 180]; 0 if either is zero.
float angle(const glm::vec3& a, const glm::vec3& b);

// As angle(a, b), negative when turning a onto b is a negative turn about axis.
float signed_angle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& axis);

glm::vec3 forward(const glm::quat& q);
glm::vec3 right(const glm::quat& q);
glm::vec3 up(const glm::quat& q);

}  // namespace engine::math

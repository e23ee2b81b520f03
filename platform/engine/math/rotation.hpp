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

// Whether q turns about the vertical only (x = z = 0), as every yaw-keeping turn stores it.
bool is_pure_yaw(const glm::quat& q);

// For a pure-yaw `from` and a level, non-zero `flat`: the yaw that the shortest-arc spherical
// interpolation from `from` toward look_rotation(flat) by t (clamped to [0, 1]) keeps, stored as
// from_euler(0, yaw, 0) stores it (yaw in [0, 360), the quaternion (cos, 0, sin, 0) of its half).
// Both ends turn about the vertical only, so the interpolation stays on that circle and the yaw
// moves by t of the shortest turn between them: two arc tangents and one sine and cosine, where
// the general path builds the look rotation, interpolates in four dimensions and takes the
// result apart into three angles.
glm::quat turn_yaw_towards(const glm::quat& from, const glm::vec3& flat, float t);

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

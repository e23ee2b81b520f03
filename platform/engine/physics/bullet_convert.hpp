#pragma once
// glm <-> Bullet values. Both are plain component copies: rotation maths does not depend on
// handedness, and Bullet's quaternions are (x, y, z, w) like ours.

#include <btBulletCollisionCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

inline btVector3 to_bt(const glm::vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline btQuaternion to_bt(const glm::quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::vec3 to_glm(const btVector3& v) {
  return glm::vec3(v.x(), v.y(), v.z());
}

}  // namespace engine

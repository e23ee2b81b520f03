#pragma once
// Exact ray tests against the primitive shapes, in the shape's own frame. Rays are
// origin + direction x t with a unit direction and t in metres from 0 to t_max.
//
// A ray that starts inside a solid shape does not hit it: the queries report surfaces met
// from outside. A ray that starts on a surface and heads in hits it at t = 0.

#include <optional>

#include <glm/vec3.hpp>

namespace engine {

struct ShapeHit {
  float t = 0.0f;
  glm::vec3 normal{0.0f};  // unit, facing back toward the ray
  glm::vec3 point{0.0f};   // the contact point
};

std::optional<ShapeHit> ray_sphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& center,
                                   float radius, float t_max);
// Capsule around the segment a-b.
std::optional<ShapeHit> ray_capsule(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a,
                                    const glm::vec3& b, float radius, float t_max);
// Box centred at the origin.
std::optional<ShapeHit> ray_box(const glm::vec3& o, const glm::vec3& d,
                                const glm::vec3& half_extents, float t_max);
// Cylinder centred at the origin along Y.
std::optional<ShapeHit> ray_cylinder(const glm::vec3& o, const glm::vec3& d, float radius,
                                     float half_height, float t_max);
// Either face of the triangle.
std::optional<ShapeHit> ray_triangle(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a,
                                     const glm::vec3& b, const glm::vec3& c, float t_max);

// A sphere of `radius` whose centre moves along the ray, against a triangle: the first
// touch. One that starts touching the triangle and moves toward it hits at t = 0; one that
// starts touching and moves away or along it does not hit. The normal points from the
// triangle toward the sphere.
std::optional<ShapeHit> sphere_sweep_triangle(const glm::vec3& o, const glm::vec3& d, float radius,
                                              const glm::vec3& a, const glm::vec3& b,
                                              const glm::vec3& c, float t_max);

}  // namespace engine

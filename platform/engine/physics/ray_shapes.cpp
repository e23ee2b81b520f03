#include "platform/engine/physics/ray_shapes.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// Directions shorter than this along an axis count as parallel to it.
constexpr float kParallel = 1e-8f;

void keep_nearer(std::optional<ShapeHit>& best, const std::optional<ShapeHit>& hit) {
  if (hit && (!best || hit->t < best->t)) best = hit;
}

glm::vec3 closest_on_segment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  if (len2 <= 0.0f) return a;
  const float s = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * s;
}

// Closest point of triangle abc to p (the usual region walk over vertices, edges and face).
glm::vec3 closest_on_triangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                              const glm::vec3& c) {
  const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0.0f && d2 <= 0.0f) return a;
  const glm::vec3 bp = p - b;
  const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
  const glm::vec3 cp = p - c;
  const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  }
  const float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// Whether p, lying in the plane of the triangle (0, b, c), falls inside it or on its rim.
bool inside_triangle(const glm::vec3& p, const glm::vec3& b, const glm::vec3& c) {
  constexpr float kSlack = 1e-6f;
  const float bb = glm::dot(b, b), bc = glm::dot(b, c), cc = glm::dot(c, c);
  const float pb = glm::dot(p, b), pc = glm::dot(p, c);
  const float det = bb * cc - bc * bc;
  if (det <= 0.0f) return false;
  const float v = (cc * pb - bc * pc) / det;
  const float w = (bb * pc - bc * pb) / det;
  return v >= -kSlack && w >= -kSlack && v + w <= 1.0f + kSlack;
}

}  // namespace

std::optional<ShapeHit> ray_sphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& center,
                                   float radius, float t_max) {
  const glm::vec3 m = o - center;
  const float b = glm::dot(m, d);
  const float c = glm::dot(m, m) - radius * radius;
  if (c < 0.0f || b > 0.0f) return std::nullopt;  // inside, or outside and heading away
  const float disc = b * b - c;
  if (disc < 0.0f) return std::nullopt;
  const float t = std::max(0.0f, -b - std::sqrt(disc));
  if (t > t_max) return std::nullopt;
  const glm::vec3 p = o + d * t;
  return ShapeHit{t, (p - center) / radius, p};
}

std::optional<ShapeHit> ray_capsule(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a,
                                    const glm::vec3& b, float radius, float t_max) {
  const glm::vec3 inside = o - closest_on_segment(o, a, b);
  if (glm::dot(inside, inside) < radius * radius) return std::nullopt;

  std::optional<ShapeHit> best;
  const glm::vec3 axis = b - a;
  const float length = glm::length(axis);
  if (length > 0.0f) {
    // The side wall: the ray against the infinite cylinder, kept only between the ends.
    const glm::vec3 u = axis / length;
    const glm::vec3 m = o - a;
    const glm::vec3 dp = d - u * glm::dot(d, u);
    const glm::vec3 mp = m - u * glm::dot(m, u);
    const float qa = glm::dot(dp, dp);
    if (qa > kParallel) {
      const float qb = glm::dot(mp, dp);
      const float qc = glm::dot(mp, mp) - radius * radius;
      const float disc = qb * qb - qa * qc;
      // From inside the infinite cylinder (beyond an end) only a cap can be met first.
      if (qc >= 0.0f && disc >= 0.0f) {
        const float t = (-qb - std::sqrt(disc)) / qa;
        const float s = glm::dot(m + d * t, u);
        if (t >= 0.0f && t <= t_max && s >= 0.0f && s <= length) {
          const glm::vec3 p = o + d * t;
          best = ShapeHit{t, glm::normalize(p - (a + u * s)), p};
        }
      }
    }
  }
  keep_nearer(best, ray_sphere(o, d, a, radius, t_max));
  keep_nearer(best, ray_sphere(o, d, b, radius, t_max));
  return best;
}

std::optional<ShapeHit> ray_box(const glm::vec3& o, const glm::vec3& d,
                                const glm::vec3& half_extents, float t_max) {
  float t_near = -INFINITY;
  float t_far = INFINITY;
  int near_axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < kParallel) {
      if (std::abs(o[i]) > half_extents[i]) return std::nullopt;
      continue;
    }
    float t1 = (-half_extents[i] - o[i]) / d[i];
    float t2 = (half_extents[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > t_near) {
      t_near = t1;
      near_axis = i;
    }
    t_far = std::min(t_far, t2);
  }
  // Starting inside (the entry lies behind) or passing by.
  if (near_axis < 0 || t_near < 0.0f || t_near > t_far || t_near > t_max) return std::nullopt;
  glm::vec3 n(0.0f);
  n[near_axis] = d[near_axis] > 0.0f ? -1.0f : 1.0f;
  return ShapeHit{t_near, n, o + d * t_near};
}

std::optional<ShapeHit> ray_cylinder(const glm::vec3& o, const glm::vec3& d, float radius,
                                     float half_height, float t_max) {
  const float r2 = radius * radius;
  if (o.x * o.x + o.z * o.z < r2 && std::abs(o.y) < half_height) return std::nullopt;

  std::optional<ShapeHit> best;
  const float qa = d.x * d.x + d.z * d.z;
  if (qa > kParallel) {
    const float qb = o.x * d.x + o.z * d.z;
    const float qc = o.x * o.x + o.z * o.z - r2;
    const float disc = qb * qb - qa * qc;
    if (disc >= 0.0f) {
      const float t = (-qb - std::sqrt(disc)) / qa;
      const glm::vec3 p = o + d * t;
      if (t >= 0.0f && t <= t_max && std::abs(p.y) <= half_height) {
        best = ShapeHit{t, glm::vec3(p.x, 0.0f, p.z) / radius, p};
      }
    }
  }
  if (std::abs(d.y) > kParallel) {
    // Only the cap facing the ray can be met first.
    const float cap = d.y > 0.0f ? -half_height : half_height;
    const float t = (cap - o.y) / d.y;
    const glm::vec3 p = o + d * t;
    if (t >= 0.0f && t <= t_max && p.x * p.x + p.z * p.z <= r2) {
      keep_nearer(best, ShapeHit{t, glm::vec3(0.0f, cap > 0.0f ? 1.0f : -1.0f, 0.0f), p});
    }
  }
  return best;
}

std::optional<ShapeHit> ray_triangle(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a,
                                     const glm::vec3& b, const glm::vec3& c, float t_max) {
  // Barycentric slack so that a ray down a shared edge hits one of its two triangles.
  constexpr float kSlack = 1e-6f;
  const glm::vec3 e1 = b - a;
  const glm::vec3 e2 = c - a;
  const glm::vec3 p = glm::cross(d, e2);
  const float det = glm::dot(e1, p);
  if (std::abs(det) < 1e-12f) return std::nullopt;
  const float inv = 1.0f / det;
  const glm::vec3 s = o - a;
  const float u = glm::dot(s, p) * inv;
  if (u < -kSlack || u > 1.0f + kSlack) return std::nullopt;
  const glm::vec3 q = glm::cross(s, e1);
  const float v = glm::dot(d, q) * inv;
  if (v < -kSlack || u + v > 1.0f + kSlack) return std::nullopt;
  const float t = glm::dot(e2, q) * inv;
  if (t < 0.0f || t > t_max) return std::nullopt;
  glm::vec3 n = glm::normalize(glm::cross(e1, e2));
  if (glm::dot(n, d) > 0.0f) n = -n;
  return ShapeHit{t, n, o + d * t};
}

std::optional<ShapeHit> sphere_sweep_triangle(const glm::vec3& o_world, const glm::vec3& d,
                                              float radius, const glm::vec3& a_world,
                                              const glm::vec3& b_world, const glm::vec3& c_world,
                                              float t_max) {
  // Relative to one corner, so that a triangle far from the frame's origin keeps its precision.
  const glm::vec3 a(0.0f);
  const glm::vec3 b = b_world - a_world;
  const glm::vec3 c = c_world - a_world;
  const glm::vec3 o = o_world - a_world;
  glm::vec3 n = glm::cross(b, c);
  const float n_len = glm::length(n);
  if (n_len <= 0.0f) return std::nullopt;  // degenerate
  n /= n_len;

  const glm::vec3 start_closest = closest_on_triangle(o, a, b, c);
  const glm::vec3 gap = o - start_closest;
  const float gap2 = glm::dot(gap, gap);
  if (gap2 <= radius * radius) {
    // Already touching: a hit at once if the motion presses in.
    glm::vec3 away = gap2 > 1e-12f ? gap / std::sqrt(gap2) : n;
    if (gap2 <= 1e-12f && glm::dot(away, d) > 0.0f) away = -away;
    if (glm::dot(away, d) >= 0.0f) return std::nullopt;
    return ShapeHit{0.0f, away, start_closest + a_world};
  }

  // The face: the plane shifted by the radius toward the sphere's side.
  float side = glm::dot(o, n);
  if (side < 0.0f) {
    n = -n;
    side = -side;
  }
  const float approach = glm::dot(d, n);
  if (side >= radius && approach < 0.0f) {
    const float t = (side - radius) / -approach;
    if (t > t_max) return std::nullopt;  // the plane is out of reach, so is the triangle
    const glm::vec3 touch = o + d * t - n * radius;
    if (inside_triangle(touch, b, c)) return ShapeHit{t, n, touch + a_world};
  }

  // Otherwise the first touch is on an edge or a corner: capsules of the radius around them.
  std::optional<ShapeHit> best;
  keep_nearer(best, ray_capsule(o, d, a, b, radius, t_max));
  keep_nearer(best, ray_capsule(o, d, b, c, radius, t_max));
  keep_nearer(best, ray_capsule(o, d, c, a, radius, t_max));
  if (best) best->point = closest_on_triangle(best->point, a, b, c) + a_world;
  return best;
}

}  // namespace engine

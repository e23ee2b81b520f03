// The navigation ground that a scene's colliders describe, in world space.

#include <cmath>
#include <type_traits>
#include <variant>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/components/collider.hpp"
#include "platform/engine/components/navigation_system.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/rotation.hpp"

namespace engine {
namespace {

// An object's world pose with the scale kept apart: apply() only rotates and moves, so a caller
// that wants scaling multiplies its local point by scale first.
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};  // magnitudes
  glm::vec3 apply(const glm::vec3& local) const { return position + rotation * local; }
};

float yaw_of(const glm::quat& q) {
  return math::yaw_of(q * glm::vec3(0.0f, 0.0f, 1.0f));
}

// The dot product with the identity is the cosine of half the turn, so the limit lets through
// about 0.16 degrees about any axis, tilt included. The absolute value is there because q and -q
// are the same rotation.
bool upright_and_unturned(const glm::quat& q) {
  return std::fabs(glm::dot(q, glm::quat(1.0f, 0.0f, 0.0f, 0.0f))) > 1.0f - 1e-6f;
}

void add_triangle(NavGeometry& g, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  // Corners are not shared between triangles: with 6 vertices already present, the new triangle
  // gets indices 6, 7 and 8.
  const auto base = static_cast<std::uint32_t>(g.vertices.size());
  g.vertices.insert(g.vertices.end(), {a, b, c});
  g.indices.insert(g.indices.end(), {base, base + 1, base + 2});
}

// Unscaled, like the heightfield's collider. An unturned grid goes in as a terrain (the
// bake rasterises those directly); a turned one as its triangles, split the same way.
void add_heightfield(const Heightfield& f, const glm::vec3& center, const Pose& pose,
                     NavGeometry& g) {
  if (upright_and_unturned(pose.rotation)) {
    g.terrains.push_back(NavHeightfield{.width = f.width,
                                        .depth = f.depth,
                                        .cell_size = f.cell_size,
                                        .origin = pose.position + center + f.origin,
                                        .heights = f.heights});
    return;
  }
  const auto corner = [&](int x, int z) {
    return pose.apply(center + f.origin +
                      glm::vec3(x * f.cell_size, f.sample(x, z), z * f.cell_size));
  };
  // Samples are corners, so there is one cell fewer than samples each way: a 3 by 3 grid gives 4
  // cells and 8 triangles, and a single row gives none.
  for (int z = 0; z + 1 < f.depth; ++z) {
    for (int x = 0; x + 1 < f.width; ++x) {
      // Split along the diagonal from (x + 1, z) to (x, z + 1), clockwise from above.
      add_triangle(g, corner(x, z), corner(x, z + 1), corner(x + 1, z));
      add_triangle(g, corner(x + 1, z), corner(x, z + 1), corner(x + 1, z + 1));
    }
  }
}

void add_mesh(const TriangleMesh& m, const glm::vec3& center, const Pose& pose, NavGeometry& g) {
  // Taken before the vertices are appended, since the mesh's own indices count from zero: with 8
  // vertices already there, its index 2 becomes 10.
  const auto base = static_cast<std::uint32_t>(g.vertices.size());
  for (const glm::vec3& v : m.vertices) g.vertices.push_back(pose.apply(center + v));
  for (std::uint32_t i : m.indices) g.indices.push_back(base + i);
}

// Six faces, each wound so that cross(b - a, c - a) points out of the box.
void add_box_surface(const glm::vec3& half, const glm::vec3& center, const Pose& pose,
                     NavGeometry& g) {
  struct Face {
    glm::vec3 n, u, v;  // outward normal and two axes with cross(u, v) = n
  };
  static const Face faces[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
  };
  // For half extents (2, 1, 3) about the origin the top face has u = (0, 0, 3) and v = (2, 0, 0),
  // so a = (-2, 1, -3), b = (-2, 1, 3), c = (2, 1, 3) and cross(b - a, c - a) = (0, 24, 0),
  // pointing up.
  for (const Face& f : faces) {
    const glm::vec3 mid = center + f.n * half;
    const glm::vec3 u = f.u * half;
    const glm::vec3 v = f.v * half;
    const glm::vec3 a = pose.apply(mid - u - v), b = pose.apply(mid + u - v);
    const glm::vec3 c = pose.apply(mid + u + v), d = pose.apply(mid - u + v);
    add_triangle(g, a, b, c);
    add_triangle(g, a, c, d);
  }
}

void add_cylinder_obstacle(const glm::vec3& at, float radius, float half_height, NavGeometry& g) {
  g.obstacles.push_back(NavObstacle{.shape = NavObstacleShape::cylinder,
                                    .position = at,
                                    .half_extents = {radius, half_height, 0.0f}});
}

// Expects a collider that passed shapes_navigation(), so the round shapes get here only with the
// carve role, and of the shapes handled only a box has to choose between surface and obstacle.
void add_collider(const Collider& c, NavGeometry& g) {
  const Transform& t = c.scene_object().transform();
  // Magnitudes keep a mirrored object's half extents and radii positive; a negative extent would
  // put a box face on the opposite side with its winding pointing inward.
  const Pose pose{t.position(), t.rotation(), glm::abs(t.lossy_scale())};
  const glm::vec3 s = pose.scale;
  // A cylinder obstacle has one radius, so the larger horizontal scale sets it: scale (2, 1, 3)
  // turns a radius of 0.5 into 1.5.
  const float across = std::max(s.x, s.z);
  // Scaled like the collider itself (see PhysicsSystem): primitives grow, surfaces do not.
  const glm::vec3 scaled_center = c.center * s;
  const bool carve = c.nav_role == NavRole::carve;
  std::visit(
      [&](const auto& shape) {
        using T = std::decay_t<decltype(shape)>;
        if constexpr (std::is_same_v<T, HeightfieldShape>) {
          if (shape.field != nullptr && shape.field->valid())
            add_heightfield(*shape.field, c.center, pose, g);
        } else if constexpr (std::is_same_v<T, MeshShape>) {
          if (shape.mesh != nullptr && shape.mesh->valid())
            add_mesh(*shape.mesh, c.center, pose, g);
        } else if constexpr (std::is_same_v<T, BoxShape>) {
          if (carve) {
            // Obstacles turn about the vertical only: a tilted box is cut as its yawed self.
            g.obstacles.push_back(NavObstacle{.shape = NavObstacleShape::box,
                                              .position = pose.apply(scaled_center),
                                              .yaw = yaw_of(pose.rotation),
                                              .half_extents = shape.half_extents * s});
          } else {
            add_box_surface(shape.half_extents * s, scaled_center, pose, g);
          }
        } else if constexpr (std::is_same_v<T, SphereShape>) {
          // The largest of the three scales counts, and the upright cylinder of radius and half
          // height r encloses the whole sphere: radius 0.5 at scale (1, 4, 2) gives r = 2.
          const float r = shape.radius * std::max(across, s.y);
          add_cylinder_obstacle(pose.apply(scaled_center), r, r, g);
        } else if constexpr (std::is_same_v<T, CapsuleShape> || std::is_same_v<T, CylinderShape>) {
          // Rotation moves only the centre; the obstacle is given no tilt. A height of 2 at
          // vertical scale 1.5 makes a half height of 1.5.
          add_cylinder_obstacle(pose.apply(scaled_center), shape.radius * across,
                                0.5f * shape.height * s.y, g);
        }
      },
      c.shape);
}

}  // namespace

// Collects surfaces and obstacles from the active objects in one pass, testing each collider on
// its own, so an object may add several. A scene with obstacles alone still counts as having no
// ground, because rebuild() looks only at terrains and indices.
NavGeometry NavigationSystem::gather_scene_geometry(const World& world) {
  NavGeometry g;
  for (const auto& object : world.objects()) {
    if (!object->active_in_hierarchy()) continue;
    for (const auto& component : object->components()) {
      const auto* c = dynamic_cast<const Collider*>(component.get());
      if (c != nullptr && c->is_active_and_enabled() && c->shapes_navigation()) add_collider(*c, g);
    }
  }
  return g;
}

}  // namespace engine

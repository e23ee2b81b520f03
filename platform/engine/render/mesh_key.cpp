/*
 * Turns a mesh declaration into a key for sharing geometry and a sphere for culling. Both
 * functions visit the variant and branch on the shape it holds. The key takes in sizes and data
 * addresses, while the bounds also read the heights or vertices behind those pointers.
 */
#include "platform/engine/render/mesh_key.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/geometric.hpp>

namespace engine {

std::size_t MeshKeyHash::operator()(const MeshKey& k) const {
  // Each field is mixed into the running hash, so the same sizes in another order mix differently.
  // Fields that compare equal hash equally, 0 and -0 included, as the defaulted == needs.
  std::size_t h = k.kind * 0x9e3779b97f4a7c15ULL;
  auto add = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  add(std::hash<float>{}(k.a));
  add(std::hash<float>{}(k.b));
  add(std::hash<float>{}(k.c));
  add(std::hash<const void*>{}(k.data));
  add(std::hash<const void*>{}(k.extra));
  return h;
}

MeshKey mesh_key(const Mesh& mesh) {
  MeshKey k;
  // The kind keeps shapes with equal numbers apart, such as a capsule and a cylinder both 0.5 by
  // 2.
  k.kind = mesh.index();
  std::visit(
      [&k](const auto& m) {
        using M = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<M, BoxMesh>) {
          k.a = m.size.x, k.b = m.size.y, k.c = m.size.z;
        } else if constexpr (std::is_same_v<M, SphereMesh>) {
          k.a = m.radius;
        } else if constexpr (std::is_same_v<M, CapsuleMesh> || std::is_same_v<M, CylinderMesh> ||
                             std::is_same_v<M, ConeMesh>) {
          k.a = m.radius, k.b = m.height;
        } else if constexpr (std::is_same_v<M, PlaneMesh>) {
          k.a = m.size_x, k.b = m.size_z;
        } else if constexpr (std::is_same_v<M, TerrainMesh>) {
          // Shared data counts by address: equal contents in two allocations give two keys, and an
          // edit in place leaves the key unchanged.
          k.data = m.field.get(), k.extra = m.colors.get();
        } else {
          k.data = m.vertices.get(), k.extra = m.colors.get();
        }
      },
      mesh);
  return k;
}

MeshBounds mesh_bounds(const Mesh& mesh) {
  return std::visit(
      [](const auto& m) -> MeshBounds {
        using M = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<M, BoxMesh>) {
          return {{0.f, 0.f, 0.f}, 0.5f * glm::length(m.size)};
        } else if constexpr (std::is_same_v<M, SphereMesh>) {
          return {{0.f, 0.f, 0.f}, m.radius};
        } else if constexpr (std::is_same_v<M, CapsuleMesh>) {
          // Height includes the caps, so half of it reaches the tip; the radius wins when the
          // height is less than twice the radius.
          return {{0.f, 0.f, 0.f}, std::max(m.radius, 0.5f * m.height)};
        } else if constexpr (std::is_same_v<M, CylinderMesh>) {
          return {{0.f, 0.f, 0.f}, std::hypot(m.radius, 0.5f * m.height)};
        } else if constexpr (std::is_same_v<M, ConeMesh>) {
          // Centred halfway up, the sphere passes through the base rim: radius 0.5 and height 1
          // give about 0.71, and the tip is only 0.5 away.
          return {{0.f, 0.5f * m.height, 0.f}, std::hypot(m.radius, 0.5f * m.height)};
        } else if constexpr (std::is_same_v<M, PlaneMesh>) {
          return {{0.f, 0.f, 0.f}, 0.5f * std::hypot(m.size_x, m.size_z)};
        } else if constexpr (std::is_same_v<M, TerrainMesh>) {
          if (!m.field || !m.field->valid()) return {};
          const Heightfield& f = *m.field;
          const float lo = f.min_height(), hi = f.max_height();
          const glm::vec3 size{f.size_x(), hi - lo, f.size_z()};
          // Heights from 2 to 10 put the centre 6 above the field's origin.
          return {f.origin + glm::vec3(0.5f * size.x, lo + 0.5f * size.y, 0.5f * size.z),
                  0.5f * glm::length(size)};
        } else {
          if (!m.vertices || m.vertices->empty()) return {};
          glm::vec3 lo(m.vertices->front()), hi(lo);
          for (const glm::vec3& v : *m.vertices) lo = glm::min(lo, v), hi = glm::max(hi, v);
          const glm::vec3 c = 0.5f * (lo + hi);
          float r = 0.f;
          // Measuring to the farthest vertex gives a radius no larger than half the box's
          // diagonal.
          for (const glm::vec3& v : *m.vertices) r = std::max(r, glm::length(v - c));
          return {c, r};
        }
      },
      mesh);
}

}  // namespace engine

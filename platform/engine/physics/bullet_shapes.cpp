/*
 * Checks collider descriptions and turns them into Bullet collision shapes. Both entry points
 * visit the same shape variant: check_shape reports what is wrong with the values as text, and
 * build_shape fills a ColliderSlot with the Bullet shape, its kind, its dimensions and its offset.
 * build_shape repeats none of the checks, so a description has to pass check_shape first. Mesh and
 * heightfield shapes read their source arrays in place, which ties them to data reached through
 * the slot.
 */
#include "platform/engine/physics/bullet_shapes.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "platform/engine/physics/bullet_convert.hpp"

namespace engine {
namespace {

// The finite test is there for infinity, which would pass the comparison; NaN fails both.
bool positive(float v) {
  return std::isfinite(v) && v > 0.0f;
}

// Bullet keeps convex shapes rounded by a margin inside their outline. The usual 4 cm would
// swallow a thin box, so small shapes get a margin of a tenth of their thinnest half size.
void fit_margin(btConvexInternalShape& shape, float smallest_half_extent) {
  // A half size of 0.05 gives a margin of 0.005; from 0.4 upwards the usual 0.04 applies.
  shape.setMargin(std::min(0.04f, 0.1f * smallest_half_extent));
}

// Merges several lambdas into one visitor. With no generic fallback among them, a new shape
// alternative fails to compile until both visits handle it.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

// Returns an empty string for a usable shape, otherwise the reason it is refused.
std::string check_shape(const ColliderShape& shape) {
  return std::visit(
      Overloaded{
          [](const BoxShape& s) -> std::string {
            const auto& e = s.half_extents;
            return positive(e.x) && positive(e.y) && positive(e.z)
                       ? ""
                       : "box half extents must be finite and positive";
          },
          [](const SphereShape& s) -> std::string {
            return positive(s.radius) ? "" : "sphere radius must be finite and positive";
          },
          [](const CapsuleShape& s) -> std::string {
            // A height below twice the radius passes here; build_shape turns it into a ball.
            return positive(s.radius) && positive(s.height)
                       ? ""
                       : "capsule radius and height must be finite and positive";
          },
          [](const CylinderShape& s) -> std::string {
            return positive(s.radius) && positive(s.height)
                       ? ""
                       : "cylinder radius and height must be finite and positive";
          },
          [](const MeshShape& s) -> std::string {
            // The null test comes first because valid() is called through the pointer.
            if (!s.mesh) return "mesh collider without a mesh";
            return s.mesh->valid() ? ""
                                   : "mesh has no triangles, an index out of range or a "
                                     "non-finite vertex";
          },
          [](const HeightfieldShape& s) -> std::string {
            if (!s.field) return "heightfield collider without a heightfield";
            return s.field->valid() ? "" : "heightfield sizes disagree or hold a non-finite value";
          },
      },
      shape);
}

// Dereferences the mesh or heightfield without a test. Only the slot members that belong to the
// chosen kind are written; the others keep what they held.
void build_shape(const ColliderDesc& desc, ColliderSlot& slot) {
  slot.shape_offset = desc.center;
  std::visit(
      Overloaded{
          [&](const BoxShape& s) {
            slot.kind = ShapeKind::box;
            slot.dims = s.half_extents;
            auto box = std::make_unique<btBoxShape>(to_bt(s.half_extents));
            fit_margin(*box, std::min({s.half_extents.x, s.half_extents.y, s.half_extents.z}));
            slot.shape = std::move(box);
          },
          [&](const SphereShape& s) {
            slot.kind = ShapeKind::sphere;
            slot.dims = glm::vec3(s.radius, 0.0f, 0.0f);
            slot.shape = std::make_unique<btSphereShape>(s.radius);
          },
          [&](const CapsuleShape& s) {
            // Bullet measures a capsule between its cap centres.
            const float straight = std::max(0.0f, s.height - 2.0f * s.radius);
            slot.kind = ShapeKind::capsule;
            // Radius 0.5 and height 2 give a straight part of 1 and dims (0.5, 0.5, 0). With
            // height 0.8 the straight part is clamped to 0, leaving a ball 1.0 tall.
            slot.dims = glm::vec3(s.radius, 0.5f * straight, 0.0f);
            slot.shape = std::make_unique<btCapsuleShape>(s.radius, straight);
          },
          [&](const CylinderShape& s) {
            const float half_height = 0.5f * s.height;
            slot.kind = ShapeKind::cylinder;
            slot.dims = glm::vec3(s.radius, half_height, 0.0f);
            auto cylinder =
                std::make_unique<btCylinderShape>(btVector3(s.radius, half_height, s.radius));
            // A flat disc is thinnest along its height, a rod across its radius, so the smaller
            // one sets the margin.
            fit_margin(*cylinder, std::min(s.radius, half_height));
            slot.shape = std::move(cylinder);
          },
          [&](const MeshShape& s) {
            slot.kind = ShapeKind::mesh;
            slot.mesh = s.mesh;
            const TriangleMesh& m = *slot.mesh;
            // Bullet reads the arrays in place through non-const pointers but never writes
            // them for a static mesh.
            auto* indices = reinterpret_cast<int*>(const_cast<std::uint32_t*>(m.indices.data()));
            auto* vertices = const_cast<float*>(&m.vertices.data()->x);
            // Strides are in bytes: three indices per triangle, one tightly packed vec3 per
            // vertex. The shape built next keeps a bare pointer to this interface, so the slot
            // holds it and it must outlive the shape.
            slot.mesh_interface = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(m.triangle_count()), indices, 3 * static_cast<int>(sizeof(int)),
                static_cast<int>(m.vertices.size()), vertices, static_cast<int>(sizeof(glm::vec3)));
            auto shape = std::make_unique<btBvhTriangleMeshShape>(slot.mesh_interface.get(), true);
            // Surfaces have no thickness: a margin would make them touch things early.
            shape->setMargin(0.0f);
            slot.shape = std::move(shape);
          },
          [&](const HeightfieldShape& s) {
            slot.kind = ShapeKind::heightfield;
            slot.field = s.field;
            const Heightfield& f = *slot.field;
            const float low = f.min_height();
            const float high = f.max_height();
            slot.range = HeightRange{low, high};
            // Bullet keeps the pointer to the heights without copying them, so they must stay in
            // place while the shape exists. The 1 makes y the up axis.
            auto shape = std::make_unique<btHeightfieldTerrainShape>(
                f.width, f.depth, f.heights.data(), low, high, 1, false);
            // Bullet spaces samples one unit apart, so x and z are stretched to the cell size
            // while heights stay as given.
            shape->setLocalScaling(btVector3(f.cell_size, 1.0f, f.cell_size));
            shape->buildAccelerator();
            // Bullet centres the grid on its bounding box; the grid's corner sits at origin.
            slot.dims = glm::vec3(0.5f * f.size_x(), 0.5f * (low + high), 0.5f * f.size_z());
            // Added to the collider's centre set at the top. With heights from 2 to 10, Bullet's
            // local zero lies at 6, so the shape is raised by 6 and a sample of 10, locally 4,
            // ends up at 10 above the origin.
            slot.shape_offset += f.origin + slot.dims;
            slot.shape = std::move(shape);
          },
      },
      desc.shape);
}

}  // namespace engine

/*
 * Builds a plain, unindexed triangle list for whichever shape the mesh variant holds. Simple
 * solids go through a box, a quad or a profile turned about Y, and each of those ends in one
 * helper that adds three vertices with a shared flat normal. Terrain is cut into square parts in
 * two passes: first the full form of every part with its bounds, then a coarser form of each,
 * appended behind. Parts refer to vertices by index into the shared list, so nothing may be
 * inserted or reordered once they are recorded.
 */
#include "frontend/mesh_builder.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>

namespace frontend {
namespace {

using glm::vec3;

// Corner order decides the normal: (0,0,0), (0,0,1), (1,0,0) gives +Y. Colours default to white,
// which leaves the material's colour unchanged.
void tri(std::vector<Vertex>& out, vec3 a, vec3 b, vec3 c, vec3 ca = vec3(1.f), vec3 cb = vec3(1.f),
         vec3 cc = vec3(1.f)) {
  // Left-handed: clockwise seen from the front is the front face. Flat normals
  // give the faceted low-poly look.
  const vec3 e = glm::cross(b - a, c - a);
  const float len = glm::length(e);
  // Written as a negation so that a NaN length is dropped too. Because triangles can vanish here,
  // callers can't work out vertex counts from their input and must read the list's size.
  if (!(len > 0.f)) return;  // degenerate: nothing to draw
  const vec3 n = e / len;
  out.push_back({a, n, ca});
  out.push_back({b, n, cb});
  out.push_back({c, n, cc});
}

// Corners go round the outline in order; the split runs from a to c, and a half that has no area
// is dropped on its own.
void quad(std::vector<Vertex>& out, vec3 a, vec3 b, vec3 c, vec3 d) {
  tri(out, a, b, c);
  tri(out, a, c, d);
}

void box(std::vector<Vertex>& out, vec3 size) {
  const vec3 h = size * 0.5f;
  // Corners 0 to 3 go round the -Z face, and adding 4 gives the same corner on +Z. With one size
  // at zero the four side faces collapse and are dropped, leaving two opposite faces.
  const vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                     {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
  quad(out, p[0], p[3], p[2], p[1]);  // -Z
  quad(out, p[5], p[6], p[7], p[4]);  // +Z
  quad(out, p[4], p[7], p[3], p[0]);  // -X
  quad(out, p[1], p[2], p[6], p[5]);  // +X
  quad(out, p[3], p[7], p[6], p[2]);  // +Y
  quad(out, p[4], p[0], p[1], p[5]);  // -Y
}

// A surface of revolution about Y from a profile of (radius, height) points,
// with smooth normals from the profile's slope.
void lathe(std::vector<Vertex>& out, const std::vector<glm::vec2>& profile, int segments) {
  // Each pair of neighbouring profile points makes one band, so n points give n - 1 bands.
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    const glm::vec2 a = profile[i], b = profile[i + 1];
    for (int s = 0; s < segments; ++s) {
      // The angle starts at +Z and turns towards +X; 12 segments make steps of 30 degrees.
      const float t0 = glm::two_pi<float>() * static_cast<float>(s) / segments;
      const float t1 = glm::two_pi<float>() * static_cast<float>(s + 1) / segments;
      const vec3 d0(std::sin(t0), 0, std::cos(t0)), d1(std::sin(t1), 0, std::cos(t1));
      const vec3 p00 = d0 * a.x + vec3(0, a.y, 0), p01 = d1 * a.x + vec3(0, a.y, 0);
      const vec3 p10 = d0 * b.x + vec3(0, b.y, 0), p11 = d1 * b.x + vec3(0, b.y, 0);
      // A ring of radius zero is a single point, so the triangle with an edge on that ring has no
      // area. Skipping it leaves a fan of single triangles at poles and cap centres.
      if (a.x > 0.f) tri(out, p00, p10, p01);
      if (b.x > 0.f) tri(out, p01, p10, p11);
    }
  }
}

// A triangle whose front faces `outward`.
void facing_tri(std::vector<Vertex>& out, vec3 a, vec3 b, vec3 c, vec3 ca, vec3 cb, vec3 cc,
                vec3 outward) {
  // Swapping two corners turns the face round, and their colours must be swapped with them. Skirts
  // need this because opposite edges of a part are walked in the same direction.
  if (glm::dot(glm::cross(b - a, c - a), outward) < 0.f)
    tri(out, a, c, b, ca, cc, cb);
  else
    tri(out, a, b, c, ca, cb, cc);
}

// The coarse form of the part over cells [x0, x1) x [z0, z1): samples two
// cells apart (one where a span is odd), and a skirt of kSkirt metres down
// along the four edges, facing out.
template <typename At, typename Col>
void coarse_part(MeshPart& part, std::vector<Vertex>& out, int x0, int z0, int x1, int z1,
                 const At& at, const Col& col) {
  constexpr float kSkirt = 4.f;  // metres; deeper than any slit between the two forms
  // The end is added separately so the last sample is on the part's border whatever the span: 0 to
  // 16 gives 0, 2, ... 16, and 0 to 5 gives 0, 2, 4, 5.
  auto steps = [](int from, int to) {
    std::vector<int> s;
    for (int v = from; v < to; v += 2) s.push_back(v);
    s.push_back(to);
    return s;
  };
  const std::vector<int> xs = steps(x0, x1), zs = steps(z0, z1);
  // Taken from the list's size, so the coarse triangles of one part must be appended in one go up
  // to the count at the end.
  part.coarse_first = static_cast<int>(out.size());
  for (std::size_t j = 0; j + 1 < zs.size(); ++j)
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
      const int xa = xs[i], xb = xs[i + 1], za = zs[j], zb = zs[j + 1];
      // Split along the same diagonal as the full form. A whole part of 16 x 16 cells becomes 8 x
      // 8 squares, 128 triangles instead of 512, plus 64 for the skirt.
      tri(out, at(xa, za), at(xa, zb), at(xb, za), col(xa, za), col(xa, zb), col(xb, za));
      tri(out, at(xb, za), at(xa, zb), at(xb, zb), col(xb, za), col(xa, zb), col(xb, zb));
    }
  const vec3 down(0.f, -kSkirt, 0.f);
  // Hangs a wall under one edge segment. Its top uses the same samples as the coarse surface, so
  // no gap opens between them, and its lower corners repeat the colours above.
  auto skirt = [&](int xa, int za, int xb, int zb, vec3 outward) {
    const vec3 a = at(xa, za), b = at(xb, zb);
    facing_tri(out, a, b, b + down, col(xa, za), col(xb, zb), col(xb, zb), outward);
    facing_tri(out, a, b + down, a + down, col(xa, za), col(xb, zb), col(xa, za), outward);
  };
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    skirt(xs[i], z0, xs[i + 1], z0, vec3(0, 0, -1));
    skirt(xs[i], z1, xs[i + 1], z1, vec3(0, 0, 1));
  }
  for (std::size_t j = 0; j + 1 < zs.size(); ++j) {
    skirt(x0, zs[j], x0, zs[j + 1], vec3(-1, 0, 0));
    skirt(x1, zs[j], x1, zs[j + 1], vec3(1, 0, 0));
  }
  part.coarse_count = static_cast<int>(out.size()) - part.coarse_first;
}

void terrain(BuiltMesh& built, const engine::Heightfield& f, const std::vector<vec3>* colors) {
  if (!f.valid()) return;
  // A table of the wrong size is ignored, so the lookup below can't read past its end and the
  // ground comes out white.
  if (colors != nullptr && colors->size() != f.heights.size()) colors = nullptr;
  auto col = [&](int x, int z) {
    return colors != nullptr ? (*colors)[static_cast<std::size_t>(z) * f.width + x] : vec3(1.f);
  };
  // Grid sample to object space: x and z are steps of the cell size from the origin, and the
  // height is added to the origin's y.
  auto at = [&f](int x, int z) {
    return f.origin + vec3(static_cast<float>(x) * f.cell_size, f.sample(x, z),
                           static_cast<float>(z) * f.cell_size);
  };
  std::vector<Vertex>& out = built.vertices;
  struct Span {
    int x0, z0, x1, z1;
  };
  // The cell range of each kept part, at the same index as in the built parts; the second pass
  // relies on the two staying in step.
  std::vector<Span> spans;
  // The last row and column of samples start no cell. With 40 samples there are 39 cells, cut into
  // parts of 16, 16 and 7; neighbouring parts share the samples on their border.
  for (int z0 = 0; z0 + 1 < f.depth; z0 += kTerrainPartCells)
    for (int x0 = 0; x0 + 1 < f.width; x0 += kTerrainPartCells) {
      MeshPart part;
      part.first = static_cast<int>(out.size());
      const int z1 = std::min(z0 + kTerrainPartCells, f.depth - 1);
      const int x1 = std::min(x0 + kTerrainPartCells, f.width - 1);
      // Same diagonal split as the collider: (x + 1, z) to (x, z + 1).
      for (int z = z0; z < z1; ++z)
        for (int x = x0; x < x1; ++x) {
          tri(out, at(x, z), at(x, z + 1), at(x + 1, z), col(x, z), col(x, z + 1), col(x + 1, z));
          tri(out, at(x + 1, z), at(x, z + 1), at(x + 1, z + 1), col(x + 1, z), col(x, z + 1),
              col(x + 1, z + 1));
        }
      part.count = static_cast<int>(out.size()) - part.first;
      // With no triangles there is no first vertex to start the bounds from, and skipping both
      // pushes keeps parts and spans matched.
      if (part.count == 0) continue;
      // Starts from a real vertex; starting from the default zeros would stretch the bounds to the
      // object's origin.
      part.lo = part.hi = out[static_cast<std::size_t>(part.first)].position;
      for (std::size_t i = static_cast<std::size_t>(part.first); i < out.size(); ++i) {
        part.lo = glm::min(part.lo, out[i].position);
        part.hi = glm::max(part.hi, out[i].position);
      }
      built.parts.push_back(part);
      spans.push_back({x0, z0, x1, z1});
    }
  // Runs only after all full forms are in, so those stay one unbroken run at the front of the
  // list.
  for (std::size_t i = 0; i < built.parts.size(); ++i)
    coarse_part(built.parts[i], out, spans[i].x0, spans[i].z0, spans[i].x1, spans[i].z1, at, col);
}

}  // namespace

// Only terrain fills the parts; the other shapes leave them empty. Missing terrain or vertex data
// gives an empty mesh.
BuiltMesh build_mesh(const engine::Mesh& mesh) {
  BuiltMesh built;
  std::vector<Vertex>& out = built.vertices;
  // Faceted on purpose: the look is low poly, and llvmpipe draws every triangle.
  constexpr int kSegments = 12;
  constexpr int kSphereRings = 7;
  // The branch is picked at compile time for each type in the variant. There is no final else, so
  // a type without a branch compiles and yields no vertices.
  std::visit(
      [&](const auto& m) {
        using M = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<M, engine::BoxMesh>) {
          box(out, m.size);
        } else if constexpr (std::is_same_v<M, engine::SphereMesh>) {
          std::vector<glm::vec2> prof;
          for (int i = 0; i <= kSphereRings; ++i) {
            // Goes from pole to pole in 7 bands of about 25.7 degrees. No ring falls on the
            // equator: the widest two sit about 12.9 degrees either side, at 0.975 of the radius.
            const float a = glm::pi<float>() * (static_cast<float>(i) / kSphereRings - 0.5f);
            prof.push_back({m.radius * std::cos(a), m.radius * std::sin(a)});
          }
          lathe(out, prof, kSegments);
        } else if constexpr (std::is_same_v<M, engine::CapsuleMesh>) {
          // The height includes both caps: height 2 and radius 0.5 leave a straight half of 0.5
          // and ends at -1 and 1. A height below twice the radius gives a plain sphere.
          const float half = std::max(0.f, m.height * 0.5f - m.radius);
          std::vector<glm::vec2> prof;
          for (int i = 0; i <= 6; ++i) {
            const float a = glm::half_pi<float>() * (static_cast<float>(i) / 6.f - 1.f);
            prof.push_back({m.radius * std::cos(a), -half + m.radius * std::sin(a)});
          }
          // Both caps include their rim, so the band between the two loops is the straight side.
          // When that side has no length its triangles have no area and are dropped.
          for (int i = 0; i <= 6; ++i) {
            const float a = glm::half_pi<float>() * static_cast<float>(i) / 6.f;
            prof.push_back({m.radius * std::cos(a), half + m.radius * std::sin(a)});
          }
          lathe(out, prof, kSegments);
        } else if constexpr (std::is_same_v<M, engine::CylinderMesh>) {
          const float h = m.height * 0.5f;
          // Starting and ending at radius 0 closes the bottom and top with caps.
          lathe(out, {{0, -h}, {m.radius, -h}, {m.radius, h}, {0, h}}, kSegments);
        } else if constexpr (std::is_same_v<M, engine::ConeMesh>) {
          // The base sits at y = 0 and the tip at the full height, unlike the cylinder, which is
          // centred on the origin.
          lathe(out, {{0, 0}, {m.radius, 0}, {0, m.height}}, kSegments);
        } else if constexpr (std::is_same_v<M, engine::PlaneMesh>) {
          const float x = m.size_x * 0.5f, z = m.size_z * 0.5f;
          // One-sided, with its normal along +Y.
          quad(out, {-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z});
        } else if constexpr (std::is_same_v<M, engine::TerrainMesh>) {
          if (m.field) terrain(built, *m.field, m.colors.get());
        } else if constexpr (std::is_same_v<M, engine::TriangleListMesh>) {
          if (m.vertices) {
            const auto& v = *m.vertices;
            // Colours are per vertex and used only when the counts match.
            const bool coloured = m.colors && m.colors->size() == v.size();
            // One or two vertices left over at the end are ignored: 7 make two triangles. Adding
            // to i rather than subtracting from the size keeps an empty list from wrapping round.
            for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
              if (coloured) {
                const auto& c = *m.colors;
                tri(out, v[i], v[i + 1], v[i + 2], c[i], c[i + 1], c[i + 2]);
              } else {
                tri(out, v[i], v[i + 1], v[i + 2]);
              }
            }
          }
        }
      },
      mesh);
  return built;
}

}  // namespace frontend

/*
 * Builds two small meshes from a seed: a rock, by pushing the points of a split icosahedron in and
 * out with noise, and a clump of grass, by scattering nine single-triangle blades. Both come out
 * as plain triangle lists with a grey level per corner, and the same seed gives the same shape.
 * The rock is shaped while its points are still shared between faces, so neighbouring faces stay
 * joined.
 */
#include "game/scenes/prop_shapes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/engine/math/noise.hpp"
#include "platform/engine/math/random.hpp"

namespace game {
namespace {

using glm::vec3;

struct Indexed {
  std::vector<vec3> points;
  std::vector<std::array<int, 3>> faces;
};

// An icosahedron split once: 80 faces, even enough for noise to shape.
Indexed icosphere() {
  // The golden ratio, about 1.618, which places the twelve corners of a regular icosahedron.
  const float t = (1.f + std::sqrt(5.f)) * 0.5f;
  Indexed m;
  for (vec3 p : {vec3(-1, t, 0), vec3(1, t, 0), vec3(-1, -t, 0), vec3(1, -t, 0), vec3(0, -1, t),
                 vec3(0, 1, t), vec3(0, -1, -t), vec3(0, 1, -t), vec3(t, 0, -1), vec3(t, 0, 1),
                 vec3(-t, 0, -1), vec3(-t, 0, 1)})
    m.points.push_back(glm::normalize(p));
  m.faces = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
             {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
             {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  std::map<std::pair<int, int>, int> mid;
  // Gives the point halfway along an edge, pushed out to the unit sphere. Two faces share an edge,
  // so the second to ask gets the index made for the first: 30 edges add 30 points to the 12.
  auto middle = [&](int a, int b) {
    // Sorted, so that edge 5 to 11 and edge 11 to 5 find the same entry.
    const auto key = std::minmax(a, b);
    if (auto it = mid.find(key); it != mid.end()) return it->second;
    m.points.push_back(glm::normalize(m.points[a] + m.points[b]));
    const int i = static_cast<int>(m.points.size()) - 1;
    mid.emplace(key, i);
    return i;
  };
  std::vector<std::array<int, 3>> split;
  for (const auto& f : m.faces) {
    const int ab = middle(f[0], f[1]), bc = middle(f[1], f[2]), ca = middle(f[2], f[0]);
    split.push_back({f[0], ab, ca});
    split.push_back({f[1], bc, ab});
    split.push_back({f[2], ca, bc});
    // The middle face keeps the winding of the three corner ones.
    split.push_back({ab, bc, ca});
  }
  m.faces = std::move(split);
  return m;
}

}  // namespace

engine::TriangleListMesh rock_shape(std::uint32_t seed) {
  Indexed m = icosphere();
  for (vec3& p : m.points) {
    const float n = engine::math::value_noise(p.x * 1.6f, p.y * 1.6f, p.z * 1.6f, seed);
    const float fine = engine::math::value_noise(p.x * 4.f, p.y * 4.f, p.z * 4.f, seed + 1U);
    // The factor 0.5 turns the unit sphere into a lump about 1 m across. Both noises were read
    // before p changes here.
    p *= 0.5f * (1.f + 0.32f * n + 0.08f * fine);
    p.y *= 0.65f;
    // Points below -0.12 are flattened to it and then raised, so the base lies at -0.07.
    p.y = std::max(p.y, -0.12f) + 0.05f;  // a flat base, sunk a little
  }
  auto vertices = std::make_shared<std::vector<vec3>>();
  auto colors = std::make_shared<std::vector<vec3>>();
  for (const auto& f : m.faces)
    for (int i : f) {
      const vec3 p = m.points[static_cast<std::size_t>(i)];
      vertices->push_back(p);
      // Brightness runs from 0.75 at or below y = 0 to 1.15 at 0.4 and higher.
      colors->push_back(vec3(0.75f + 0.4f * std::clamp(p.y / 0.4f, 0.f, 1.f)));
    }
  return {.vertices = vertices, .colors = colors};
}

engine::TriangleListMesh grass_shape(std::uint32_t seed) {
  // The draws below come in a fixed order; adding or moving one reshapes the clump a seed gives.
  engine::Random r(seed);
  auto vertices = std::make_shared<std::vector<vec3>>();
  auto colors = std::make_shared<std::vector<vec3>>();
  constexpr int kBlades = 9;
  for (int i = 0; i < kBlades; ++i) {
    const float a = r.range_float(0.f, glm::two_pi<float>());
    const float out = r.range_float(0.f, 0.22f);
    const vec3 root(std::cos(a) * out, 0.f, std::sin(a) * out);
    const float face = r.range_float(0.f, glm::two_pi<float>());
    const vec3 side = 0.035f * vec3(std::cos(face), 0.f, std::sin(face));
    const float h = r.range_float(0.55f, 1.f);
    // Blades lean outwards, further the taller they are.
    const vec3 tip = root + vec3(std::cos(a), 0.f, std::sin(a)) * (0.25f * h) + vec3(0.f, h, 0.f);
    vertices->insert(vertices->end(), {root - side, root + side, tip});
    colors->insert(colors->end(), {vec3(0.55f), vec3(0.55f), vec3(1.15f)});
  }
  return {.vertices = vertices, .colors = colors};
}

}  // namespace game

// The pieces of the scene's drawing that decide cost without a GL context: which driver gets
// the low quality level, which boxes a pass may leave out, and how the terrain is cut into
// parts that are culled one by one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "frontend/mesh_builder.hpp"
#include "frontend/render_quality.hpp"
#include "frontend/view_cull.hpp"
#include "platform/engine/physics/heightfield.hpp"

namespace {

using frontend::QualityChoice;
using frontend::QualityLevel;

TEST(RenderQuality, SoftwareRasterisersGetTheLowLevelUnlessForced) {
  struct Case {
    const char* renderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa X11 swrast", true},
      {"Mali-G78", false},
      {"Adreno (TM) 650", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frontend::software_renderer(c.renderer), c.software) << c.renderer;
    const auto picked = frontend::pick_quality(QualityChoice::Auto, c.renderer);
    EXPECT_EQ(picked.level, c.software ? QualityLevel::Low : QualityLevel::Full) << c.renderer;
  }
  // A forced level holds whatever the driver.
  EXPECT_EQ(frontend::pick_quality(QualityChoice::Full, "llvmpipe").level, QualityLevel::Full);
  EXPECT_EQ(frontend::pick_quality(QualityChoice::Low, "Mali-G78").level, QualityLevel::Low);
}

TEST(RenderQuality, TheLowLevelCostsLessAndTheFullOneKeepsEverything) {
  const auto full = frontend::pick_quality(QualityChoice::Full, "");
  const auto low = frontend::pick_quality(QualityChoice::Low, "");
  EXPECT_EQ(full.shadow_size, 1024);
  EXPECT_TRUE(full.soft_shadows);
  EXPECT_FALSE(full.vertex_fog);
  EXPECT_FLOAT_EQ(full.render_scale, 1.f);
  EXPECT_EQ(full.coarse_terrain_from, 0.f);  // the terrain always in full
  EXPECT_LT(low.shadow_size, full.shadow_size);
  EXPECT_FALSE(low.soft_shadows);
  EXPECT_TRUE(low.vertex_fog);
  EXPECT_GT(low.coarse_terrain_from, 0.f);
}

TEST(ViewCull, DropsOnlyBoxesWhollyBeyondOneFace) {
  // Left-handed as the renderer's camera: at the origin looking along +Z, 60 degrees.
  const glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(60.f), 16.f / 9.f, 0.1f, 500.f);
  const glm::mat4 view = glm::lookAtLH(glm::vec3(0.f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
  const glm::mat4 clip = proj * view;
  struct Case {
    glm::vec3 lo, hi;
    bool outside;
    const char* what;
  } cases[] = {
      {{-1, -1, 9}, {1, 1, 11}, false, "ahead"},
      {{-1, -1, -11}, {1, 1, -9}, true, "behind"},
      {{-50, -1, 9}, {-40, 1, 11}, true, "far to the left"},
      {{-1, -1, 600}, {1, 1, 610}, true, "beyond the far plane"},
      {{-1, -1, -5}, {1, 1, 5}, false, "round the eye"},
      {{-100, -1, 50}, {100, 1, 60}, false, "wider than the view, every corner outside"},
      {{-1, -1, 0.01f}, {1, 1, 0.05f}, true, "before the near plane"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(frontend::box_outside_view(clip, c.lo, c.hi), c.outside) << c.what;
}

TEST(TerrainParts, EveryTriangleLiesInOnePartWithinItsBounds) {
  // 41 x 23 samples: the parts at the far edges are cut short, not dropped.
  auto field = std::make_shared<engine::Heightfield>();
  field->width = 41;
  field->depth = 23;
  field->cell_size = 2.f;
  field->origin = {-40.f, 1.f, -20.f};
  for (int z = 0; z < field->depth; ++z)
    for (int x = 0; x < field->width; ++x) field->heights.push_back(static_cast<float>(x * z % 7));
  const frontend::BuiltMesh built = frontend::build_mesh(engine::TerrainMesh{field, nullptr});

  const int cells = (field->width - 1) * (field->depth - 1);
  ASSERT_GT(built.vertices.size(), static_cast<std::size_t>(cells) * 6);  // the coarse forms follow
  const int per_side = frontend::kTerrainPartCells;
  const std::size_t parts_x = (field->width - 1 + per_side - 1) / per_side;
  const std::size_t parts_z = (field->depth - 1 + per_side - 1) / per_side;
  ASSERT_EQ(built.parts.size(), parts_x * parts_z);

  // The parts' full forms tile the start of the vertex list, and each holds its vertices.
  int next = 0;
  for (const frontend::MeshPart& p : built.parts) {
    EXPECT_EQ(p.first, next);
    EXPECT_GT(p.count, 0);
    EXPECT_EQ(p.count % 3, 0);
    next = p.first + p.count;
    for (int i = p.first; i < p.first + p.count; ++i) {
      const glm::vec3 v = built.vertices[static_cast<std::size_t>(i)].position;
      EXPECT_TRUE(glm::all(glm::greaterThanEqual(v, p.lo)) && glm::all(glm::lessThanEqual(v, p.hi)))
          << "vertex " << i;
    }
    // A part spans at most its cells (plus the shared edge samples).
    EXPECT_LE(p.hi.x - p.lo.x, per_side * field->cell_size + 1e-4f);
    EXPECT_LE(p.hi.z - p.lo.z, per_side * field->cell_size + 1e-4f);
  }
  EXPECT_EQ(next, cells * 6);

  // No cell drawn twice: every triangle's corners are distinct as a set.
  std::set<std::tuple<float, float, float, float, float, float>> seen;
  for (std::size_t i = 0; i < static_cast<std::size_t>(cells) * 6; i += 3) {
    const glm::vec3 a = built.vertices[i].position, c = built.vertices[i + 2].position;
    EXPECT_TRUE(seen.emplace(a.x, a.z, c.x, c.z, built.vertices[i + 1].position.x,
                             built.vertices[i + 1].position.z)
                    .second);
  }
}

TEST(TerrainParts, CoarseFormsLieOnTheGroundWithSkirtsFacingOut) {
  // 38 x 21 samples: odd spans at the far edges take a single step there.
  auto field = std::make_shared<engine::Heightfield>();
  field->width = 38;
  field->depth = 21;
  field->cell_size = 2.f;
  for (int z = 0; z < field->depth; ++z)
    for (int x = 0; x < field->width; ++x)
      field->heights.push_back(3.f * std::sin(0.4f * x) + 2.f * std::cos(0.3f * z));
  const frontend::BuiltMesh built = frontend::build_mesh(engine::TerrainMesh{field, nullptr});
  const int full_end = (field->width - 1) * (field->depth - 1) * 6;
  int next = full_end;
  for (const frontend::MeshPart& p : built.parts) {
    EXPECT_EQ(p.coarse_first, next);
    ASSERT_GT(p.coarse_count, 0);
    next = p.coarse_first + p.coarse_count;
    const glm::vec3 mid = (p.lo + p.hi) * 0.5f;
    int ground = 0;
    for (int i = p.coarse_first; i < next; i += 3) {
      const frontend::Vertex& v = built.vertices[static_cast<std::size_t>(i)];
      if (v.normal.y > 0.05f) {
        ++ground;
        // Ground triangles' corners are samples of the field.
        for (int k = 0; k < 3; ++k) {
          const glm::vec3 c = built.vertices[static_cast<std::size_t>(i + k)].position;
          const int sx = static_cast<int>(std::lround(c.x / field->cell_size));
          const int sz = static_cast<int>(std::lround(c.z / field->cell_size));
          EXPECT_NEAR(c.y, field->sample(sx, sz), 1e-4f);
        }
      } else {
        // A skirt: upright, and its front away from the part's middle.
        EXPECT_NEAR(v.normal.y, 0.f, 1e-4f);
        const glm::vec3 centre =
            (v.position + built.vertices[static_cast<std::size_t>(i + 1)].position +
             built.vertices[static_cast<std::size_t>(i + 2)].position) /
            3.f;
        EXPECT_GT(glm::dot(v.normal, centre - mid), 0.f) << "skirt triangle " << i;
      }
    }
    // About a quarter of the full form's triangles (more where a span is odd), never half.
    EXPECT_GT(ground, 0);
    EXPECT_LE(ground * 2, p.count / 3) << "coarse form not coarser";
  }
  EXPECT_EQ(next, static_cast<int>(built.vertices.size()));
}

TEST(TerrainParts, OtherShapesAreDrawnWhole) {
  const frontend::BuiltMesh box = frontend::build_mesh(engine::BoxMesh{});
  EXPECT_EQ(box.vertices.size(), 36u);
  EXPECT_TRUE(box.parts.empty());
}

}  // namespace

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/core/world.hpp"
#include "platform/engine/render/frame_plan.hpp"
#include "platform/engine/render/render_components.hpp"

namespace {

// A camera at the origin looking along +Z, 60 degrees high, 16:9.
engine::ViewSetup view_along_z(float draw_distance) {
  engine::ViewSetup v;
  v.view_proj = glm::perspectiveLH_NO(glm::radians(60.f), 16.f / 9.f, 0.1f, 1000.f) *
                glm::lookAtLH(glm::vec3(0.f), glm::vec3(0.f, 0.f, 1.f), glm::vec3(0.f, 1.f, 0.f));
  v.draw_distance = draw_distance;
  return v;
}

struct Placed {
  const char* what;
  glm::vec3 at;
  bool distance_culled = true;
  float max_distance = 0.f;
  bool drawn;
};

// What the camera sees within the draw distance is drawn; behind it, off to
// the side, past the distance or past a renderer's own limit is not, unless
// the renderer is not culled by distance.
TEST(FramePlan, DrawsWhatIsInViewAndNearEnough) {
  const Placed cases[] = {
      {"ahead", {0.f, 0.f, 20.f}, true, 0.f, true},
      {"behind", {0.f, 0.f, -20.f}, true, 0.f, false},
      {"far to the side", {80.f, 0.f, 20.f}, true, 0.f, false},
      {"past the draw distance", {0.f, 0.f, 150.f}, true, 0.f, false},
      {"past it but not culled by distance", {0.f, 0.f, 150.f}, false, 0.f, true},
      {"past its own limit", {0.f, 0.f, 60.f}, true, 50.f, false},
      {"inside its own limit", {0.f, 0.f, 40.f}, true, 50.f, true},
      // The screen's edge at 20 m ahead lies 20.5 m to the side.
      {"centre off screen, its bound reaching in", {21.2f, 0.f, 20.f}, true, 0.f, true},
      {"centre off screen, its bound clear of it", {23.f, 0.f, 20.f}, true, 0.f, false},
  };
  for (const Placed& c : cases) {
    SCOPED_TRACE(c.what);
    engine::World world(1);
    auto& g = world.create_object("thing");
    g.transform().set_position(c.at);
    auto& r = g.add_component<engine::MeshRenderer>();
    r.mesh = engine::SphereMesh{.radius = 1.f};
    r.refresh();
    r.distance_culled = c.distance_culled;
    r.max_distance = c.max_distance;
    engine::FramePlan plan;
    engine::plan_frame(world.system<engine::RenderList>(), view_along_z(100.f), plan);
    EXPECT_EQ(plan.instances.size(), c.drawn ? 1u : 0u);
  }
}

// Shadow casters come from around the shadow centre, seen or not; renderers
// that do not cast are left out of that list only.
TEST(FramePlan, GathersShadowCastersAroundTheirCentre) {
  engine::World world(1);
  auto put = [&](glm::vec3 at, bool casts) {
    auto& g = world.create_object("thing");
    g.transform().set_position(at);
    auto& r = g.add_component<engine::MeshRenderer>();
    r.cast_shadows = casts;
  };
  put({0.f, 0.f, 10.f}, true);   // seen, casts
  put({0.f, 0.f, -10.f}, true);  // behind the camera, casts onto the ground in view
  put({0.f, 0.f, 12.f}, false);  // seen, casts nothing
  put({0.f, 0.f, 90.f}, true);   // seen, out of the shadow range
  engine::ViewSetup v = view_along_z(200.f);
  v.shadow_center = {0.f, 0.f, 5.f};
  v.shadow_radius = 30.f;
  engine::FramePlan plan;
  engine::plan_frame(world.system<engine::RenderList>(), v, plan);
  EXPECT_EQ(plan.instances.size(), 3u);
  EXPECT_EQ(plan.shadow_instances.size(), 2u);
  EXPECT_EQ(plan.draw_calls(), 2u) << "one bucket, drawn once per pass";
}

// An instance's matrix places its mesh as the transform places its points,
// through a moved, turned and scaled parent.
TEST(FramePlan, InstanceMatricesFollowTheHierarchy) {
  engine::World world(1);
  auto& parent = world.create_object("parent");
  parent.transform().set_position({3.f, 1.f, -2.f});
  parent.transform().set_euler_angles({10.f, 70.f, -20.f});
  parent.transform().set_local_scale({2.f, 0.5f, 1.5f});
  auto& child = world.create_object("child", &parent.transform());
  child.transform().set_local_position({0.5f, 2.f, 1.f});
  child.transform().set_local_euler_angles({0.f, 30.f, 0.f});
  child.transform().set_local_scale({1.f, 3.f, 1.f});
  child.add_component<engine::MeshRenderer>();  // a box
  // A sibling under the same parent fills the plan's memo of that parent's
  // matrix, whichever of the two is planned first.
  auto& sibling = world.create_object("sibling", &parent.transform());
  auto& ball = sibling.add_component<engine::MeshRenderer>();
  ball.mesh = engine::SphereMesh{};
  ball.refresh();
  engine::ViewSetup v;
  v.shadow_radius = 1000.f;
  engine::FramePlan plan;
  auto& list = world.system<engine::RenderList>();
  engine::plan_frame(list, v, plan);
  ASSERT_EQ(plan.shadow_instances.size(), 2u);
  const engine::DrawBatch* box = nullptr;
  for (const auto& b : plan.shadow_batches)
    if (std::holds_alternative<engine::BoxMesh>(list.mesh(b.mesh))) box = &b;
  ASSERT_NE(box, nullptr);
  const glm::mat4 planned = plan.shadow_instances.at(box->first);
  const glm::mat4 m = engine::world_matrix(child.transform());
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(planned[c][k], m[c][k], 1e-5f);
  for (const glm::vec3 p : {glm::vec3(0.f), glm::vec3(1.f, 0.f, 0.f), glm::vec3(0.3f, -2.f, 4.f)}) {
    const glm::vec3 expected = child.transform().transform_point(p);
    const glm::vec3 got = glm::vec3(m * glm::vec4(p, 1.f));
    EXPECT_NEAR(got.x, expected.x, 1e-4f);
    EXPECT_NEAR(got.y, expected.y, 1e-4f);
    EXPECT_NEAR(got.z, expected.z, 1e-4f);
  }
}

}  // namespace

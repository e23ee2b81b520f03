#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/core/world.hpp"
#include "platform/engine/render/frame_plan.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/engine/render/render_list.hpp"
#include "platform/engine/render/render_state.hpp"

namespace {

struct Scene {
  engine::World world{1};
  engine::RenderList& list = world.system<engine::RenderList>();
  engine::MaterialRef bark = engine::make_material("bark", {0.4f, 0.3f, 0.2f, 1.f});
  engine::MaterialRef leaf = engine::make_material("leaf", {0.1f, 0.5f, 0.1f, 1.f});

  engine::MeshRenderer& add(engine::Mesh mesh, engine::MaterialRef material,
                            engine::Transform* parent = nullptr) {
    auto& g = world.create_object("r", parent);
    auto& r = g.add_component<engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.material = std::move(material);
    // Mesh and material were set after the renderer was listed.
    r.refresh();
    return r;
  }
  // Members per bucket, in bucket order.
  std::vector<std::size_t> sizes() const {
    std::vector<std::size_t> out;
    for (const auto& b : list.buckets()) out.push_back(b.members.size());
    return out;
  }
};

// Same shape and size with the same material: one bucket, one mesh. Any
// difference in either makes another.
TEST(RenderList, SortsRenderersByMeshAndMaterial) {
  Scene s;
  s.add(engine::BoxMesh{.size = {1.f, 2.f, 1.f}}, s.bark);
  s.add(engine::BoxMesh{.size = {1.f, 2.f, 1.f}}, s.bark);
  s.add(engine::BoxMesh{.size = {1.f, 2.f, 1.f}}, s.leaf);
  s.add(engine::BoxMesh{.size = {1.f, 2.f, 2.f}}, s.bark);
  s.add(engine::ConeMesh{.radius = 1.f, .height = 2.f}, s.bark);
  s.add(engine::CylinderMesh{.radius = 1.f, .height = 2.f}, s.bark);
  EXPECT_EQ(s.list.renderer_count(), 6u);
  EXPECT_EQ(s.list.buckets().size(), 5u);
  std::set<engine::MeshId> meshes;
  for (const auto& b : s.list.buckets()) meshes.insert(b.mesh);
  EXPECT_EQ(meshes.size(), 4u);
  EXPECT_EQ(s.sizes().front(), 2u);
}

// Whatever takes a renderer out of the drawn scene takes it out of the list,
// and its bucket goes with the last member; coming back lists it again.
TEST(RenderList, FollowsEnableDisableAndDestruction) {
  Scene s;
  auto& parent = s.world.create_object("parent");
  auto& a = s.add(engine::SphereMesh{}, s.leaf, &parent.transform());
  auto& b = s.add(engine::SphereMesh{}, s.leaf);
  s.add(engine::BoxMesh{}, s.bark);
  ASSERT_EQ(s.list.renderer_count(), 3u);

  parent.set_active(false);
  EXPECT_EQ(s.list.renderer_count(), 2u);
  b.set_enabled(false);
  EXPECT_EQ(s.list.renderer_count(), 1u);
  EXPECT_EQ(s.list.buckets().size(), 1u) << "the sphere bucket is empty and goes";

  parent.set_active(true);
  b.set_enabled(true);
  EXPECT_EQ(s.list.renderer_count(), 3u);
  EXPECT_EQ(s.list.buckets().size(), 2u);

  s.world.destroy(a.scene_object());
  s.world.run_frame(1.f / 60.f);
  EXPECT_EQ(s.list.renderer_count(), 2u);
  // The survivors still plan: nothing points at the destroyed renderer.
  engine::FramePlan plan;
  engine::ViewSetup view;
  view.view_proj = glm::mat4(1.f);
  engine::plan_frame(s.list, view, plan);
  std::size_t drawn = 0;
  for (const auto& batch : plan.batches) drawn += batch.count;
  EXPECT_LE(drawn, 2u);
}

// A material or mesh changed on a listed renderer is noticed by the next plan
// and the renderer moves to the bucket of what it now holds.
TEST(RenderList, ASwappedMaterialOrMeshMovesTheRendererToItsBucket) {
  Scene s;
  auto& r = s.add(engine::BoxMesh{}, s.bark);
  s.add(engine::BoxMesh{}, s.leaf);
  r.material = s.leaf;
  engine::FramePlan plan;
  engine::ViewSetup view;
  engine::plan_frame(s.list, view, plan);
  ASSERT_EQ(s.list.buckets().size(), 1u);
  EXPECT_EQ(s.list.buckets()[0].material, s.leaf);
  EXPECT_EQ(s.list.buckets()[0].members.size(), 2u);

  r.mesh = engine::SphereMesh{.radius = 3.f};
  engine::plan_frame(s.list, view, plan);
  ASSERT_EQ(s.list.buckets().size(), 2u);
  bool found = false;
  for (const auto& b : s.list.buckets())
    if (std::holds_alternative<engine::SphereMesh>(s.list.mesh(b.mesh)))
      found = b.members.size() == 1u && b.members[0] == &r;
  EXPECT_TRUE(found);
}

// A scene load hands out mesh ids afresh; a renderer kept across the load is
// listed again under a valid id and the epoch tells buffer holders to drop theirs.
TEST(RenderList, ASceneLoadKeepsSurvivorsListedUnderFreshIds) {
  Scene s;
  s.world.scenes().add(0, "empty", [](engine::World&) {});
  s.add(engine::BoxMesh{}, s.bark);
  auto& kept = s.add(engine::SphereMesh{.radius = 2.f}, s.leaf);
  s.world.dont_destroy_on_load(kept.scene_object());
  const auto epoch = s.list.mesh_epoch();
  s.world.load_scene_now(0);
  EXPECT_NE(s.list.mesh_epoch(), epoch);
  ASSERT_EQ(s.list.renderer_count(), 1u);
  ASSERT_EQ(s.list.buckets().size(), 1u);
  const engine::MeshId id = s.list.buckets()[0].mesh;
  ASSERT_LT(id, s.list.mesh_count());
  EXPECT_TRUE(std::holds_alternative<engine::SphereMesh>(s.list.mesh(id)));
}

}  // namespace

// A bucket that empties leaves its storage for the next new bucket, which may
// be of another mesh and material: renderers must still find their own.
TEST(RenderList, ABucketMadeFromAnEmptiedOneIsKeyedByWhatItNowHolds) {
  Scene s;
  auto& sphere = s.add(engine::SphereMesh{}, s.leaf);
  s.add(engine::BoxMesh{}, s.bark);
  sphere.set_enabled(false);  // the sphere bucket goes
  ASSERT_EQ(s.list.buckets().size(), 1u);

  auto& tall = s.add(engine::BoxMesh{.size = {1.f, 3.f, 1.f}}, s.leaf);
  s.add(engine::BoxMesh{.size = {1.f, 3.f, 1.f}}, s.leaf);
  s.add(engine::BoxMesh{}, s.bark);
  sphere.set_enabled(true);
  const std::vector<std::size_t> listed = s.sizes();
  const std::multiset<std::size_t> sizes(listed.begin(), listed.end());
  EXPECT_EQ(sizes, (std::multiset<std::size_t>{1u, 2u, 2u}));
  for (const auto& b : s.list.buckets()) {
    if (b.members.empty()) continue;
    for (const engine::MeshRenderer* m : b.members)
      EXPECT_EQ(m->material.get(), b.material.get()) << "a renderer in another material's bucket";
  }
  tall.set_enabled(false);
  EXPECT_EQ(s.list.renderer_count(), 4u);
}

// The camera's view cone for work only the picture needs: what is ahead or at
// the screen's corner is in, what is behind is out, and anything within a few
// metres is in whichever way the camera faces.
TEST(Camera, MaySeeAheadAndNearButNotBehind) {
  engine::World world{1};
  auto& g = world.create_object("cam");
  auto& cam = g.add_component<engine::Camera>();
  cam.field_of_view = 60.f;
  g.transform().set_position({0.f, 0.f, 0.f});  // faces +Z
  struct Case {
    glm::vec3 at;
    bool seen;
  };
  const Case cases[] = {
      {{0.f, 0.f, 20.f}, true},    // straight ahead
      {{20.f, 0.f, 20.f}, true},   // 45 degrees off: inside a wide screen
      {{20.f, 0.f, 0.f}, false},   // square to the side
      {{0.f, 0.f, -20.f}, false},  // behind
      {{0.f, 0.f, -2.f}, true},    // behind but near enough to reach into view
  };
  for (const Case& c : cases) {
    const glm::vec3 eye = g.transform().position();
    EXPECT_EQ(cam.may_see(eye, c.at, glm::distance(eye, c.at)), c.seen) << c.at.x << "," << c.at.z;
  }
  cam.field_of_view = 170.f;  // a wider lens takes in the side, worked out afresh
  EXPECT_TRUE(cam.may_see({0.f, 0.f, 0.f}, {20.f, 0.f, 0.f}, 20.f));
}

// The kept eye and forward of a camera deep in a rig must follow every change
// on its path to the root, and a change of camera, and be what a fresh walk of
// the parents gives.
TEST(CameraPose, FollowsEveryChangeOnTheCameraPath) {
  for (const bool readers_left : {true, false}) {
    engine::World world{1};
    if (!readers_left)
      while (world.transform_watch().add_reader(true) >= 0) {
      }
    auto& state = world.system<engine::RenderState>();
    auto& root = world.create_object("rig");
    auto& head = world.create_object("head", &root.transform());
    auto& eye = world.create_object("eye", &head.transform());
    auto& other = world.create_object("other");
    auto& stand = world.create_object("stand");
    auto& cam = eye.add_component<engine::Camera>();
    auto& cam2 = other.add_component<engine::Camera>();
    head.transform().set_local_position({0.f, 1.6f, 0.f});
    eye.transform().set_local_position({0.f, 0.f, 0.2f});

    engine::Camera* asked = &cam;
    const auto check = [&](const char* after) {
      const engine::RenderState::CameraPose p = state.camera_pose(*asked);
      EXPECT_EQ(p.eye, asked->transform().position()) << after << " " << readers_left;
      EXPECT_EQ(p.forward, asked->transform().forward()) << after << " " << readers_left;
    };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"first ask", [] {}},
        {"nothing changed", [] {}},
        {"an object off the path moved",
         [&] {
           stand.transform().set_position({5.f, 0.f, 0.f});
         }},
        {"the root moved",
         [&] {
           root.transform().set_position({3.f, 0.f, -2.f});
         }},
        {"the root turned",
         [&] { root.transform().set_rotation(glm::angleAxis(0.7f, glm::vec3(0, 1, 0))); }},
        {"the head pitched",
         [&] { head.transform().set_local_rotation(glm::angleAxis(0.3f, glm::vec3(1, 0, 0))); }},
        {"the root scaled",
         [&] {
           root.transform().set_local_scale({2.f, 2.f, 2.f});
         }},
        {"the head went onto the stand", [&] { head.transform().set_parent(&stand.transform()); }},
        {"the new parent moved",
         [&] {
           stand.transform().set_position({-4.f, 1.f, 9.f});
         }},
        {"another camera asked", [&] { asked = &cam2; }},
        {"back to the first", [&] { asked = &cam; }},
        {"the eye itself moved",
         [&] {
           eye.transform().set_local_position({0.1f, 0.f, 0.f});
         }},
    };
    for (const auto& [after, change] : steps) {
      change();
      check(after);
    }
  }
}

#include <gtest/gtest.h>

#include <set>

#include "platform/engine/core/world.hpp"
#include "platform/engine/render/frame_plan.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/engine/render/render_list.hpp"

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

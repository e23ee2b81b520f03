// What the HUD shows of the fight and where the map looks: the hit marker, the
// strike flash and hint, the kill counter's pulse, impact puffs, and the map's
// display and frame.

#include <gtest/gtest.h>

#include "game/level/ai_damaged.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/hit_feedback.hpp"
#include "game/level/impact_puffs.hpp"
#include "game/level/kill_counter.hpp"
#include "game/level/mini_map.hpp"
#include "game/level/weapon_motion.hpp"
#include "level_fixture.hpp"
#include "platform/engine/render/map_display.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/kit/player/player_state.hpp"
#include "platform/kit/player/script_hooks.hpp"
#include "platform/kit/player/weapon.hpp"
#include "platform/kit/player/weapon_inventory.hpp"

namespace {

using test::LevelWorld;

constexpr int kOverlay = 7;

struct Feedback : ::testing::Test {
  LevelWorld lw{7, {{"Level", 4}}};
  game::HitFeedback* fb = nullptr;
  void SetUp() override {
    lw.to_play();
    lw.frames_until([&] { return lw.gc().Enemyspawner->active_self(); });
    lw.frame();
    fb = lw.gc().Panels.at(kOverlay)->get_component<game::HitFeedback>();
    ASSERT_NE(fb, nullptr);
  }
  engine::SceneObject& player() { return *lw.gc().playerpos.at(0); }
  engine::SceneObject& shown_terrain() {
    for (const auto& env : lw.gc().Environments)
      if (env->active_self()) return env->transform().child(0).scene_object();
    throw engine::MissingReference("no environment shown");
  }
  engine::SceneObject& animal(int i = 0) {
    return lw.gc().Enemyspawner->transform().child(i).scene_object();
  }
  // Every animal far off, but `near` set beside the player, `side` metres to
  // its right (negative: left).
  void only_animal_beside(engine::SceneObject* near, float side) {
    const engine::Transform& p = player().transform();
    engine::Transform& herd = lw.gc().Enemyspawner->transform();
    for (std::size_t i = 0; i < herd.child_count(); ++i) {
      engine::Transform& a = herd.child(static_cast<std::ptrdiff_t>(i));
      a.set_position(&a.scene_object() == near ? p.position() + p.right() * side
                                               : p.position() + glm::vec3(0.f, 0.f, 500.f));
    }
  }
};

// A hit on an animal shows the marker for a moment; a hit on anything else
// does not.
TEST_F(Feedback, TheHitMarkerShowsForAHitOnAnAnimal) {
  engine::SceneObject& marker = *fb->HitMarker;
  EXPECT_FALSE(marker.active_self());
  ASSERT_EQ(kit::apply_hits(lw.world, animal(), 1), "");
  EXPECT_TRUE(marker.active_self());
  lw.run(fb->markerSeconds + 0.1f);
  EXPECT_FALSE(marker.active_self());
  ASSERT_EQ(kit::apply_hits(lw.world, shown_terrain(), 1), "");
  EXPECT_FALSE(marker.active_self());
}

// Damage flashes red and fades; the hint points to the side the nearest
// animal is on; with no animal near, no hint; healing shows nothing.
TEST_F(Feedback, AStrikeFlashesAndHintsWhereTheAttackerIs) {
  auto& state = *player().get_component<kit::PlayerState>();
  engine::SceneObject& flash = *fb->DamageFlash;
  engine::SceneObject& hint = *fb->StrikeHint;
  struct Case {
    float side;  // metres to the player's right; 0: no animal near
    int hint_side;
  };
  for (const Case c : {Case{3.f, 1}, Case{-3.f, -1}, Case{0.f, 0}}) {
    SCOPED_TRACE(c.side);
    only_animal_beside(c.side != 0.f ? &animal() : nullptr, c.side);
    state.damage(5.f);
    EXPECT_TRUE(flash.active_self());
    const float alpha = flash.get_component<engine::Widget>()->background.a;
    EXPECT_GT(alpha, 0.f);
    EXPECT_EQ(hint.active_self(), c.hint_side != 0);
    if (c.hint_side != 0) {
      const engine::UiRect& r = hint.get_component<engine::Widget>()->rect;
      const float x = 0.5f * (r.offset_min.x + r.offset_max.x);
      EXPECT_GT(x * static_cast<float>(c.hint_side), 100.f);
    }
    lw.frame();
    EXPECT_LT(flash.get_component<engine::Widget>()->background.a, alpha) << "fades";
    lw.run(fb->hintSeconds + 0.25f);
    EXPECT_FALSE(flash.active_self());
    EXPECT_FALSE(hint.active_self());
  }
  state.heal(5.f);
  EXPECT_FALSE(flash.active_self());
}

// A kill makes the counter swell and settle back to its size.
TEST_F(Feedback, TheKillCounterPulsesOnAKill) {
  engine::Text& counter = *lw.gc().Enemytextfield;
  const float size = counter.size;
  game::count_kill();
  lw.frame();
  EXPECT_GT(counter.size, size);
  lw.run(fb->pulseSeconds + 0.25f);
  EXPECT_EQ(counter.size, size);
}

// A shot that strikes the ground leaves a puff there that goes out; a shot on
// an animal leaves none.
TEST_F(Feedback, AShotOnTheGroundLeavesAPuff) {
  auto* inventory = lw.gc().playerpos.at(0)->get_component_in_children<kit::WeaponInventory>();
  ASSERT_NE(inventory, nullptr);
  kit::Weapon* weapon = inventory->current();
  ASSERT_NE(weapon, nullptr);
  ASSERT_TRUE(weapon->on_impact);
  engine::SceneObject* pool = lw.world.find("ImpactPuffs");
  ASSERT_NE(pool, nullptr);
  auto lit = [&] {
    int n = 0;
    for (std::size_t i = 0; i < pool->transform().child_count(); ++i)
      n += pool->transform().child(static_cast<std::ptrdiff_t>(i)).scene_object().active_self();
    return n;
  };
  weapon->on_impact({1.f, 2.f, 3.f}, {0.f, 1.f, 0.f}, animal());
  EXPECT_EQ(lit(), 0);
  weapon->on_impact({1.f, 2.f, 3.f}, {0.f, 1.f, 0.f}, shown_terrain());
  ASSERT_EQ(lit(), 1);
  lw.frame();
  const auto* puffs = pool->get_component<game::ImpactPuffs>();
  lw.run(puffs->puffSeconds);
  EXPECT_EQ(lit(), 0);
}

// The map shows the shown environment's ground round the player, with the
// animals in range, and sits where its anchor is: top right in play, the
// middle in a pause.
TEST_F(Feedback, TheMapFollowsThePlayerAndItsAnchors) {
  engine::SceneObject& map_object = *lw.gc().Map;
  const auto* map = map_object.get_component<engine::MapDisplay>();
  const auto* mini = map_object.get_component<game::MiniMap>();
  ASSERT_NE(map, nullptr);
  ASSERT_NE(mini, nullptr);
  only_animal_beside(&animal(1), 10.f);
  // Where the map saw it: animals move on in the frame, after the map's update.
  const glm::vec3 near = animal(1).transform().position();
  lw.frame();
  const glm::vec3 me = player().transform().position();
  EXPECT_NEAR(map->center.x, me.x, 1e-3f);
  EXPECT_NEAR(map->center.y, me.z, 1e-3f);
  std::vector<glm::vec2> animals;
  for (const auto& m : map->marks)
    if (m.kind == engine::MapDisplay::MarkKind::Animal) animals.push_back(m.at);
  ASSERT_EQ(animals.size(), 1u) << "the far animals are out of range";
  EXPECT_NEAR(glm::distance(animals[0], glm::vec2(near.x, near.z)), 0.f, 1e-3f);
  const auto* ground = shown_terrain().get_component<engine::MeshRenderer>();
  EXPECT_EQ(map->terrain, std::get<engine::TerrainMesh>(ground->mesh).field);

  auto centre_px = [&] {
    const glm::vec4 r =
        map_object.get_component<engine::Widget>()->rect.resolve(engine::kReferenceResolution);
    return glm::vec2(0.5f * (r.x + r.z), 0.5f * (r.y + r.w));
  };
  auto anchor = [](const engine::Handle<engine::SceneObject>& a) {
    return glm::vec2(a->transform().position());
  };
  EXPECT_NEAR(glm::distance(centre_px(), anchor(lw.gc().Mapmovepos)), 0.f, 0.5f);
  lw.gc().Pause();
  lw.frame();
  EXPECT_NEAR(glm::distance(centre_px(), anchor(lw.gc().Mapmovepos1)), 0.f, 0.5f);
}

}  // namespace

namespace {

kit::Weapon& weapon_in_hand(LevelWorld& lw) {
  auto* inventory = lw.gc().playerpos.at(0)->get_component_in_children<kit::WeaponInventory>();
  if (inventory == nullptr || inventory->current() == nullptr)
    throw engine::MissingReference("no weapon in hand");
  return *inventory->current();
}

// A shot kicks the model back, flashes the muzzle for a moment, and both
// settle again.
TEST(WeaponMotion, AShotKicksAndFlashesThenSettles) {
  LevelWorld lw(7);
  lw.to_play();
  lw.run(1.f);
  kit::Weapon& gun = weapon_in_hand(lw);
  auto* motion = gun.scene_object().get_component<game::WeaponMotion>();
  ASSERT_NE(motion, nullptr);
  engine::Transform& model = motion->Model->transform();
  const glm::vec3 rest = model.local_position();
  ASSERT_TRUE(gun.fire());
  lw.world.run_frame(1.f / 60.f);
  EXPECT_LT(model.local_position().z, rest.z - 0.5f * motion->kickBack);
  EXPECT_TRUE(motion->Flash->active_self());
  lw.run(1.f);
  EXPECT_FALSE(motion->Flash->active_self());
  EXPECT_NEAR(glm::distance(model.local_position(), rest), 0.f, 1e-4f);
}

// The crossbow has no flash; its bolt lies on the rail while one is loaded.
TEST(WeaponMotion, TheCrossbowsBoltShowsWhileLoaded) {
  LevelWorld lw(7, {{"weapon", 4}, {"weapon4", 1}, {"Ammo4", 5}});
  lw.to_play();
  lw.run(1.f);
  kit::Weapon& bow = weapon_in_hand(lw);
  auto* motion = bow.scene_object().get_component<game::WeaponMotion>();
  ASSERT_NE(motion, nullptr);
  EXPECT_FALSE(motion->Flash.alive());
  ASSERT_TRUE(motion->Bolt.alive());
  bow.magazine = 1;
  lw.frame();
  EXPECT_TRUE(motion->Bolt->active_self());
  ASSERT_TRUE(bow.fire());
  lw.frame();
  EXPECT_FALSE(motion->Bolt->active_self());
  bow.reload();
  lw.frame();
  EXPECT_TRUE(motion->Bolt->active_self());
}

}  // namespace

namespace {

// Aiming the scoped rifle narrows the view and shows the scope; letting go
// gives the view back. Aiming a rifle without a scope changes neither.
TEST(ScopeView, AimingTheScopedRifleNarrowsTheView) {
  struct Case {
    int weapon;
    bool scoped;
  };
  for (const Case c : {Case{3, true}, Case{0, false}}) {
    SCOPED_TRACE(c.weapon);
    const std::string owned = "weapon" + std::to_string(c.weapon);
    LevelWorld lw(7, {{"weapon", c.weapon}, {owned, 1}});
    lw.to_play();
    lw.frame();
    auto& state = *lw.gc().playerpos.at(0)->get_component<kit::PlayerState>();
    engine::SceneObject* eye = lw.world.find("Main Camera");
    ASSERT_NE(eye, nullptr);
    auto& camera = *eye->get_component<engine::Camera>();
    engine::SceneObject* overlay = lw.world.find_any("ScopeOverlay");
    engine::SceneObject* cross = lw.world.find_any("Crosshair");
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(cross, nullptr);
    const float normal = camera.field_of_view;
    auto& touch = lw.world.input().touch();
    touch.set_button("Aim", true);
    lw.frame();
    ASSERT_TRUE(state.zoomed);
    EXPECT_EQ(camera.field_of_view < normal, c.scoped);
    EXPECT_EQ(overlay->active_self(), c.scoped);
    EXPECT_EQ(cross->active_self(), !c.scoped);
    touch.set_button("Aim", false);
    lw.frame();
    EXPECT_EQ(camera.field_of_view, normal);
    EXPECT_FALSE(overlay->active_self());
    EXPECT_TRUE(cross->active_self());
  }
}

}  // namespace

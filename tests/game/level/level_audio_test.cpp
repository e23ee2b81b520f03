// What a level sounds like, read from the headless audio recording: a
// button's click, the shown environment's wind, the player's steps on its
// ground, the weapon's shot and reload, and the animals' calls once an animal
// is near and a shot is fired.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/ai/ai.hpp"
#include "game/content/animals.hpp"
#include "game/content/sounds.hpp"
#include "game/level/player_footsteps.hpp"
#include "level_fixture.hpp"
#include "platform/engine/components/audio_system.hpp"
#include "platform/touch/names.hpp"

namespace {

using test::LevelWorld;

struct LevelSound : ::testing::Test {
  LevelWorld lw{7, {{"Level", 2}, {"Ammo0", 20}}};
  engine::RecordingOutput& rec() { return lw.world.system<engine::AudioSystem>().recording(); }
  touch::VirtualInput& touch() { return lw.world.input().touch(); }

  // Index of the environment shown, or -1.
  int shown_environment() {
    const auto& envs = lw.gc().Environments;
    for (std::size_t i = 0; i < envs.size(); ++i)
      if (envs[i].alive() && envs[i]->active_self()) return static_cast<int>(i);
    return -1;
  }
  std::size_t count_since(std::size_t from, std::string_view clip) {
    std::size_t n = 0;
    for (std::size_t i = from; i < rec().starts().size(); ++i) n += rec().starts()[i].clip == clip;
    return n;
  }
  void hold(std::string_view button, float seconds) {
    touch().set_button(button, true);
    lw.run(seconds);
    touch().set_button(button, false);
    lw.frame();
  }
};

TEST_F(LevelSound, ClickWindStepsShotReloadAndCallsAreInTheRecording) {
  lw.to_start_button();
  EXPECT_EQ(count_since(0, engine::clip_names::kClick), 0u);
  lw.press(lw.gc().Startbtn);
  lw.frame();
  EXPECT_EQ(count_since(0, engine::clip_names::kClick), 1u) << "the start button clicks";
  lw.frames_until([&] { return lw.gc().Enemyspawner->active_self(); });
  const int env = shown_environment();
  ASSERT_GE(env, 0);
  const game::GroundSounds& ground = game::kGroundSounds.at(static_cast<std::size_t>(env));

  // The shown environment's wind loops; no other environment's plays.
  lw.run(1.f);
  EXPECT_EQ(count_since(0, ground.wind), 1u);
  for (const game::GroundSounds& other : game::kGroundSounds)
    if (other.wind != ground.wind) {
      EXPECT_EQ(count_since(0, other.wind), 0u) << other.wind;
    }

  // Standing still makes no steps; walking makes them on this ground, both takes.
  std::size_t from = rec().starts().size();
  lw.run(2.f);
  EXPECT_EQ(count_since(from, ground.step_1) + count_since(from, ground.step_2), 0u);
  touch().set_axis(touch::names::vertical, 1.f);
  lw.run(4.f);
  touch().set_axis(touch::names::vertical, 0.f);
  EXPECT_GE(count_since(from, ground.step_1), 1u);
  EXPECT_GE(count_since(from, ground.step_2), 1u);

  // A hostile animal brought near the player, who then fires: it calls out.
  std::set<std::string_view> calls;
  for (const game::Breed& b : game::kAnimals) calls.insert({b.alert_sound, b.taunt_sound});
  game::AI* near = nullptr;
  for (auto* b : lw.world.behaviours_of("AI")) {
    auto* ai = static_cast<game::AI*>(b);
    if (ai->factionNum != 1) near = ai;
  }
  ASSERT_NE(near, nullptr);
  const engine::SceneObject* player = lw.world.find_any("Player");
  ASSERT_NE(player, nullptr);
  near->transform().set_position(player->transform().position() + glm::vec3(12.f, 0.f, 0.f));
  lw.frame();

  // One shot of weapon 0, then a reload that moves rounds.
  from = rec().starts().size();
  hold(touch::names::fire, 0.25f);
  EXPECT_EQ(count_since(from, game::kWeaponSounds[0].shot), 1u);
  hold(touch::names::reload, 0.25f);
  EXPECT_EQ(count_since(from, game::kWeaponSounds[0].reload), 1u);

  lw.run(10.f);
  std::size_t heard = 0;
  for (std::size_t i = from; i < rec().starts().size(); ++i)
    heard += calls.count(rec().starts()[i].clip);
  EXPECT_GE(heard, 1u);
}

}  // namespace

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "game/level/game_controller.hpp"
#include "level_fixture.hpp"
#include "platform/engine/ui/widgets.hpp"
#include "platform/kit/player/weapon.hpp"

namespace {

using test::LevelWorld;

enum Panel { kIntro, kHud, kPause, kFailed, kComplete, kSaveLife, kLoading, kOverlay };

engine::SceneObject& object(LevelWorld& lw, const char* name) {
  engine::SceneObject* g = lw.world.find_any(name);
  if (g == nullptr) throw engine::MissingReference(name);
  return *g;
}

TEST(LevelFlow, PanelsFollowTheScheduledSequence) {
  LevelWorld lw;
  game::GameController& gc = lw.gc();
  for (int p = 0; p < 8; ++p) EXPECT_EQ(lw.shown(p), p == kLoading) << "panel " << p;

  lw.frame();  // start-up, and loadingwait at the first processing of scheduled calls
  EXPECT_TRUE(lw.shown(kIntro));
  EXPECT_FALSE(lw.shown(kLoading));
  EXPECT_FALSE(lw.shown(kOverlay));
  EXPECT_FALSE(gc.Startbtn->active_self());

  // timezero 2 s later stops time and shows the start button.
  EXPECT_EQ(lw.frames_until([&] { return lw.time_scale() == 0.f; }), 8);
  EXPECT_TRUE(gc.Startbtn->active_self());
  const double frozen_at = lw.world.clock().game_time();
  lw.run(60.f);
  EXPECT_EQ(lw.world.clock().game_time(), frozen_at);
  EXPECT_TRUE(lw.shown(kIntro));
  EXPECT_FALSE(gc.Enemyspawner->active_self());

  lw.press(gc.Startbtn);
  EXPECT_EQ(lw.time_scale(), 1.f);
  EXPECT_FALSE(lw.shown(kIntro));
  EXPECT_TRUE(lw.shown(kHud));
  EXPECT_TRUE(lw.shown(kOverlay));
  EXPECT_TRUE(gc.Map->active_self());
  EXPECT_TRUE(gc.Ammoobj->active_self());
  EXPECT_EQ(gc.Enemytextfield->text, " 0 / 1");

  // Spawnenemy 5 s after the start button.
  EXPECT_EQ(lw.frames_until([&] { return gc.Enemyspawner->active_self(); }), 20);
}

struct Snapshot {
  std::vector<bool> panels;
  bool ammo = false;
  glm::vec3 map{0.f};
  float scale = 1.f;
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot snapshot(LevelWorld& lw) {
  Snapshot s;
  for (int p = 0; p < 8; ++p) s.panels.push_back(lw.shown(p));
  s.ammo = lw.gc().Ammoobj->active_self();
  s.map = lw.gc().Map->transform().position();
  s.scale = lw.time_scale();
  return s;
}

TEST(LevelFlow, PauseTwiceLogsTwiceAndChangesNothingMore) {
  LevelWorld lw;
  lw.to_play();
  lw.run(1.f);
  game::GameController& gc = lw.gc();

  // The on-screen control taps the virtual button: down next frame, up the one after.
  lw.press(&object(lw, "PauseButton"));
  EXPECT_EQ(lw.frames_until([&] { return lw.logged("Done") == 1; }), 2);
  EXPECT_TRUE(lw.shown(kPause));
  EXPECT_FALSE(lw.shown(kHud));
  EXPECT_TRUE(lw.shown(kOverlay)) << "the play overlay stays through a pause";
  EXPECT_FALSE(gc.Ammoobj->active_self());
  EXPECT_EQ(lw.time_scale(), 0.f);
  EXPECT_EQ(gc.Map->transform().position(), gc.Mapmovepos1->transform().position());

  // The on-screen control went with the HUD; the window's key feeds the same button.
  const Snapshot paused = snapshot(lw);
  auto& touch = lw.world.input().touch();
  touch.set_button("Pause", true);
  lw.frame();
  touch.set_button("Pause", false);
  lw.frame();
  EXPECT_EQ(lw.logged("Done"), 2);
  EXPECT_EQ(snapshot(lw), paused);

  lw.press(&object(lw, "ResumeButton"));
  EXPECT_FALSE(lw.shown(kPause));
  EXPECT_TRUE(lw.shown(kHud));
  EXPECT_TRUE(gc.Ammoobj->active_self());
  EXPECT_EQ(lw.time_scale(), 1.f);
  EXPECT_EQ(gc.Map->transform().position(), gc.Mapmovepos->transform().position());
}

// Goal reached and death seen in the same frame: SaveLife (2 s) comes first
// and freezes time, which holds Complete (3 s) back until SkipVideo restarts
// time; Complete then freezes time again and holds Fail back.
TEST(LevelFlow, GoalAndDeathPendingTogether) {
  LevelWorld lw(7, {{"Level", 1}});
  lw.to_play();
  game::GameController& gc = lw.gc();
  gc.Enemieskilled = 2;
  gc.failbool = true;
  lw.frame();
  EXPECT_FALSE(gc.failbool) << "the death is taken in by the frame check";

  EXPECT_EQ(lw.frames_until([&] { return lw.shown(kSaveLife); }), 8);
  EXPECT_EQ(lw.time_scale(), 0.f);
  lw.run(30.f);
  EXPECT_FALSE(lw.shown(kComplete));

  lw.press(&object(lw, "SkipVideoButton"));
  EXPECT_FALSE(lw.shown(kSaveLife));
  EXPECT_EQ(lw.frames_until([&] { return lw.shown(kComplete); }), 4);
  EXPECT_EQ(lw.store.get_int("Level", -1), 2);
  lw.run(30.f);
  EXPECT_FALSE(lw.shown(kFailed));
  EXPECT_EQ(lw.time_scale(), 0.f);
}

struct EndCase {
  const char* name;
  bool complete;
  std::int32_t kills;
  std::vector<std::string> keys;  // written at the end, in order
  std::int32_t ammo, level, coins, total;
  const char* text;
};

TEST(LevelFlow, EndOfLevelWritesTheStoreInOrderAndShowsTheTotals) {
  const EndCase cases[] = {
      {"completion",
       true,
       3,
       {"Ammo3", "Level", "Coins", "TotalKills"},
       4 + 5,
       3,
       270,
       12,
       "Enemies Killed : 3\nTotal Coins : 150 \nTotal Enemies Killed : 12\nTotal Coins : 270"},
      {"failure",
       false,
       2,
       {"Ammo3", "Coins", "TotalKills"},
       4 + 2,
       2,
       220,
       11,
       "Enemies Killed : 2 \nTotal Coins : 100 \nTotal Enemies Killed : 11 \nTotal Coins : 220"},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    LevelWorld lw(7,
                  {{"Level", 2}, {"weapon", 3}, {"Ammo3", 7}, {"Coins", 120}, {"TotalKills", 9}});
    lw.to_play();
    game::GameController& gc = lw.gc();
    auto& weapon = *gc.Weapons.at(3)->get_component<kit::Weapon>();
    ASSERT_EQ(weapon.ammo, 7) << "armed from the store";
    weapon.ammo = 4;  // shots fired during the attempt
    gc.Enemieskilled = c.kills;
    if (!c.complete) {
      gc.failbool = true;
      lw.frames_until([&] { return lw.shown(kSaveLife); });
    }
    const std::size_t from = lw.store.writes.size();
    if (c.complete) {
      lw.frames_until([&] { return lw.shown(kComplete); });
    } else {
      lw.press(&object(lw, "SkipVideoButton"));
      lw.frames_until([&] { return lw.shown(kFailed); });
    }
    EXPECT_EQ(lw.store.keys_since(from), c.keys);
    EXPECT_EQ(lw.store.get_int("Ammo3", -1), c.ammo);
    EXPECT_EQ(lw.store.get_int("Level", -1), c.level);
    EXPECT_EQ(lw.store.get_int("Coins", -1), c.coins);
    EXPECT_EQ(lw.store.get_int("TotalKills", -1), c.total);
    EXPECT_EQ(gc.GameOverText.at(c.complete ? 0 : 1)->text, c.text);
    EXPECT_EQ(lw.time_scale(), 0.f);
    EXPECT_FALSE(gc.Map->active_self());
    EXPECT_FALSE(gc.Ammoobj->active_self());
    EXPECT_FALSE(lw.shown(kSaveLife));
    if (c.complete) {
      EXPECT_FALSE(lw.shown(kHud));
      EXPECT_FALSE(lw.shown(kOverlay));
    }
  }
}

// Completion comes once, whether the count meets the goal or arrives past it:
// two kills in one frame step over it, and kills carried over a restart can
// already exceed it.
TEST(LevelFlow, CompletionIsScheduledOnce) {
  for (const std::int32_t kills : {1, 2, 5}) {  // goal 1 at level index 0
    SCOPED_TRACE(kills);
    LevelWorld lw;
    lw.to_play();
    lw.gc().Enemieskilled = kills;
    EXPECT_GE(lw.frames_until([&] { return lw.shown(kComplete); }), 1);
    lw.world.clock().set_time_scale(1.f);  // let scheduled time run on past the freeze
    lw.run(20.f);
    int level_writes = 0;
    for (const auto& [key, value] : lw.store.writes) level_writes += key == "Level";
    EXPECT_EQ(level_writes, 1);
    EXPECT_EQ(lw.store.get_int("Level", -1), 1);
  }
}

// Each load first sets the time scale back to 1; the reload after a
// completion plays the raised level, the main menu is the index below.
TEST(LevelFlow, SceneLoadsRestoreTimeAndPickTheScene) {
  struct LoadCase {
    const char* button;
    int scene;
    std::int32_t level;  // levelselected of the next attempt
  };
  const LoadCase cases[] = {{"NextButton", 1, 1}, {"MenuButton", 0, -1}};
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.button);
    LevelWorld lw;
    lw.to_play();
    lw.gc().Enemieskilled = 1;
    lw.frames_until([&] { return lw.shown(kComplete); });
    // The first button of that name under the complete panel.
    engine::SceneObject* pressed = nullptr;
    const engine::Transform& panel = lw.gc().Panels.at(kComplete)->transform();
    for (std::size_t i = 0; i < panel.child_count(); ++i)
      if (auto& g = panel.child(static_cast<std::ptrdiff_t>(i)).scene_object();
          g.name() == c.button)
        pressed = &g;
    ASSERT_NE(pressed, nullptr);
    lw.press(pressed);
    EXPECT_EQ(lw.time_scale(), 1.f);
    lw.frame();
    EXPECT_EQ(lw.world.current_scene(), c.scene);
    if (c.level >= 0) {
      lw.frame();
      EXPECT_EQ(lw.gc().levelselected, c.level);
    }
  }
}

TEST(LevelFlow, RestartAfterACompletionPlaysTheNextLevel) {
  LevelWorld lw;
  lw.to_play();
  lw.gc().Enemieskilled = 1;
  lw.frames_until([&] { return lw.shown(kComplete); });
  lw.gc().Restart();
  lw.frame();
  lw.frame();
  EXPECT_EQ(lw.gc().levelselected, 1);
  EXPECT_EQ(lw.gc().Enemieskilled, 0);
}

}  // namespace

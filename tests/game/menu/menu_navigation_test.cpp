// The back key, panels opened over others, the exit confirmation and the level start.

#include <functional>

#include "menu_fixture.hpp"

using menu_test::MenuRun;

namespace {

using namespace game;

// One starting state and everything a single back key press must leave behind.
struct BackCase {
  const char* name;
  std::function<void(MenuRun&)> setup;
  // Active panels 0..6 after the back key, and whether the showcase shows.
  std::vector<bool> panels;
  bool showcase;
  int interstitials;  // asked for by the back key
};

// Accepts the privacy policy, so panel 6 is off in the cases that begin with this.
void agreed(MenuRun& run) {
  run.call("AgreePrivacypolicy");
}

// Hides just the main panel before showing the given one. Other open panels would stay open, so
// call it straight after start-up or agreed().
void only(MenuRun& run, int panel) {
  run.menu->Panels.at(kMainPanel)->set_active(false);
  run.menu->Panels.at(panel)->set_active(true);
}

// When several panels are open, the main, weapon or level panel underneath decides, not the one on
// top. With the exit panel over main, main wins: the exit panel is opened again and another ad is
// asked for, while the exit panel alone simply closes. With settings over the level panel, panel 2
// closes, panel 1 and the showcase come back, and panel 5 stays open.
TEST(MenuBackKey, TakesTheFirstMatchingCase) {
  const BackCase cases[] = {
      {"main panel opens the exit panel",
       agreed,
       {true, false, false, true, false, false, false},
       false,
       1},
      {"exit panel over main opens it again",
       [](MenuRun& r) { agreed(r), r.call("Exit"); },
       {true, false, false, true, false, false, false},
       false,
       1},
      {"weapon panel returns to main",
       [](MenuRun& r) { agreed(r), r.call("Play"); },
       {true, false, false, false, false, false, false},
       false,
       0},
      {"level panel returns to the shop",
       [](MenuRun& r) { agreed(r), r.call("Play"), r.call("Playweapon"); },
       {false, true, false, false, false, false, false},
       true,
       0},
      {"settings over the shop act on the shop and stay open",
       [](MenuRun& r) { agreed(r), r.call("Play"), r.call("Setting"); },
       {true, false, false, false, false, true, false},
       false,
       0},
      {"settings over the level panel",
       [](MenuRun& r) { agreed(r), r.call("Play"), r.call("Playweapon"), r.call("Setting"); },
       {false, true, false, false, false, true, false},
       true,
       0},
      {"exit panel alone closes",
       [](MenuRun& r) { agreed(r), only(r, kExitPanel); },
       {false, false, false, false, false, false, false},
       false,
       0},
      {"loading alone: nothing",
       [](MenuRun& r) { agreed(r), only(r, kLoadingPanel); },
       {false, false, false, false, true, false, false},
       false,
       0},
      {"settings alone: nothing",
       [](MenuRun& r) { agreed(r), only(r, kSettingsPanel); },
       {false, false, false, false, false, true, false},
       false,
       0},
      {"privacy alone: nothing",
       [](MenuRun& r) { only(r, kPrivacyPanel); },
       {false, false, false, false, false, false, true},
       false,
       0},
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::MemoryStore store;
    MenuRun run(store);
    c.setup(run);
    // Setup may already have asked for an ad: in the exit-over-main case Exit asks for the first
    // one and the back key for the second, so only the difference counts.
    const int asked_before = MenuRun::interstitials_asked();
    // clicks() runs a frame of its own, so sounds started by the setup are counted here and not
    // blamed on the back key.
    const std::size_t clicks_before = run.clicks().size();
    run.press_back();
    EXPECT_EQ(run.panels(), c.panels);
    EXPECT_EQ(run.showcase_active(), c.showcase);
    EXPECT_EQ(MenuRun::interstitials_asked() - asked_before, c.interstitials);
    EXPECT_EQ(run.clicks().size(), clicks_before) << "the back key plays no click";
  }
}

TEST(MenuBackKey, HeldKeyActsOnceAndReleaseDoesNothing) {
  engine::MemoryStore store;
  MenuRun run(store);
  agreed(run);
  run.call("Play");
  // The key goes down once and is held over five frames. The first Back leads from the shop to
  // main; a repeat, or a reaction to the release, would then open the exit panel.
  run.world.input().set_key(engine::Key::Escape, true);
  run.frame(5);
  run.world.input().set_key(engine::Key::Escape, false);
  run.frame();
  EXPECT_TRUE(run.panel_active(kMainPanel));
  EXPECT_FALSE(run.panel_active(kExitPanel)) << "a second Back would have opened it";
}

TEST(MenuSettings, HidesTheShowcaseOnlyOverTheShop) {
  engine::MemoryStore store;
  MenuRun run(store);
  agreed(run);
  // Here settings open over the main panel, so closing them must not bring up a showcase that was
  // not there before.
  run.call("Setting");
  EXPECT_TRUE(run.panel_active(kSettingsPanel));
  EXPECT_FALSE(run.showcase_active());
  run.call("Settingback");
  EXPECT_FALSE(run.panel_active(kSettingsPanel));
  EXPECT_FALSE(run.showcase_active()) << "no shop, no showcase";

  run.call("Play");
  ASSERT_TRUE(run.showcase_active());
  run.call("Setting");
  EXPECT_FALSE(run.showcase_active());
  // The shop panel itself stays open beneath the settings; only the showcase is hidden.
  EXPECT_TRUE(run.panel_active(kWeaponPanel));
  run.call("Settingback");
  EXPECT_TRUE(run.showcase_active());
}

TEST(MenuExit, ConfirmationAsksForAnAdAndYesQuitsWithStatusZero) {
  engine::MemoryStore store;
  MenuRun run(store);
  run.call("Exit");
  EXPECT_TRUE(run.panel_active(kExitPanel));
  EXPECT_EQ(MenuRun::interstitials_asked(), 1);
  run.call("ExitNo");
  EXPECT_FALSE(run.panel_active(kExitPanel));
  EXPECT_FALSE(run.world.quit_requested().has_value());
  // The panel was closed by ExitNo, so this also shows that quitting does not need it open.
  run.call("Exityes");
  // An empty optional never equals 0, so this checks both that a quit was requested and its
  // status.
  EXPECT_EQ(run.world.quit_requested(), 0);
}

// Either level button starts the stored level: the loading panel shows, an interstitial is
// asked for and the level scene loads one second of game time later; "Level" is untouched.
TEST(MenuLevelStart, AnyButtonLoadsTheLevelSceneOneSecondLater) {
  struct Case {
    const char* op;
    int arg;
  };
  // The arguments -7 and 999 name no real level, yet they behave like 0 and 1: the argument does
  // not choose what is loaded.
  for (const Case c : {Case{"PlayLevel", 0}, Case{"SelectLevel", 0}, Case{"SelectLevel", 1},
                       Case{"SelectLevel", -7}, Case{"SelectLevel", 999}}) {
    SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.arg));
    engine::MemoryStore store;
    store.set_int("Level", 3);
    MenuRun run(store);
    agreed(run);
    run.call("Play");
    run.call("Playweapon");
    run.call(c.op, c.arg);
    EXPECT_TRUE(run.panel_active(kLoadingPanel));
    EXPECT_FALSE(run.panel_active(kLevelPanel));
    // The count runs from start-up, so it also shows that Play and Playweapon asked for no ad.
    EXPECT_EQ(MenuRun::interstitials_asked(), 1);
    // At 60 frames a second this is 54 frames, and the next step adds 12. The load must fall
    // between frames 54 and 66, which leaves six frames of room on either side of one second.
    run.frames_for(0.9f);
    EXPECT_EQ(run.world.current_scene(), kMenuScene);
    run.frames_for(0.2f);
    EXPECT_EQ(run.world.current_scene(), kLevelScene);
    EXPECT_EQ(store.get_int("Level", -1), 3);
  }
}

TEST(MenuLevelStart, TimeScaleZeroHoldsTheLoad) {
  engine::MemoryStore store;
  MenuRun run(store);
  run.call("PlayLevel");
  // No frame has run since PlayLevel, so the whole second is still to be counted when time stops.
  // The 180 frames that follow use up none of it, and 1.1 s are needed afterwards.
  run.world.clock().set_time_scale(0.f);
  run.frames_for(3.f);
  EXPECT_EQ(run.world.current_scene(), kMenuScene) << "the delay counts scaled time";
  run.world.clock().set_time_scale(1.f);
  run.frames_for(1.1f);
  EXPECT_EQ(run.world.current_scene(), kLevelScene);
}

// A missing reference ends the operation at that step; the steps before it stay done.
TEST(MenuErrors, MissingReferenceStopsTheOperationAtThatStep) {
  engine::MemoryStore store;
  MenuRun run(store);
  // Once this is gone, showcase_active() is of no use in this test, since it reads the same
  // reference.
  run.menu->Weapons.reset();
  run.call("Play");
  EXPECT_FALSE(run.panel_active(kMainPanel));
  EXPECT_TRUE(run.panel_active(kWeaponPanel));
  EXPECT_TRUE(run.shown_guns().empty()) << "the steps after the missing showcase did not run";
  EXPECT_EQ(MenuRun::log_count("missing reference in MenuManager"), 1);

  // Leaves panels 0 to 2, so the exit panel, index 3, is out of range. Exit must reach for the
  // panel before it asks for the ad, or the count below would be 1.
  run.menu->Panels.resize(3);
  run.call("Exit");
  EXPECT_EQ(MenuRun::interstitials_asked(), 0) << "no exit panel, so no ad either";
}

}  // namespace

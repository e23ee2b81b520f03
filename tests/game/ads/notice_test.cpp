/*
 * Covers two small behaviours directly, without the ads fixture. The reward notice turns the
 * stored reward key into a message and resets the key, and the scene loader goes to the level
 * after three seconds of game time. The notice shares the key with other readers through the
 * world's store, and the reader created first updates first and takes the outcome. Frames are
 * stepped by hand at 60 a second.
 */
#include <gtest/gtest.h>

#include "game/ads/goto_sample_scene.hpp"
#include "game/ads/show_reward.hpp"
#include "game/common/progress_keys.hpp"
#include "platform/engine/core/world.hpp"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Stands in for a scene's waiting reader of "reward" (the menu's claim, the
// level controller): takes any outcome while it waits and resets the key.
class WaitingReader : public engine::Behaviour {
 public:
  bool waiting = true;
  int taken = 0;
  const engine::ClassInfo& class_info() const override {
    static const engine::ClassInfo info =
        engine::ClassInfoBuilder<WaitingReader>("WaitingReader").build();
    return info;
  }

 protected:
  void update() override {
    game::Progress p(world().store());
    // 0 means that no outcome is stored, so the reader goes on waiting. After one outcome it
    // stops, leaving later ones to the notice.
    if (!waiting || p.get(game::Key::Reward) == 0) return;
    taken = p.get(game::Key::Reward);
    p.set(game::Key::Reward, 0);
    waiting = false;
  }
};

struct NoticeWorld : ::testing::Test {
  engine::World world;
  // Members are built in the order of declaration, so the world has to stand before this for its
  // store to exist.
  game::Progress progress{world.store()};
  // Null until a test creates the notice, so text() may be called only after that.
  game::ShowReward* notice = nullptr;
  std::string text() const { return notice->Result->text; }
};

TEST_F(NoticeWorld, ShowsEachOutcomeAndResetsTheKey) {
  notice = &game::create_reward_notice(world);
  world.run_frame(kFrame);
  EXPECT_EQ(text(), "Loaded");
  struct Case {
    int reward;
    const char* text;
    int after;
  };
  // The rows run in order on one notice, so their order matters: the rows for 0 and 7 expect the
  // text left by the row before.
  const Case cases[] = {
      {1, "Congratulation you got your reward", 0},
      {2, "Sorry! Video failed to load", 0},  // after a 1: no history kept
      {0, "Sorry! Video failed to load", 0},  // nothing new: the text stays
      {7, "Sorry! Video failed to load", 7},  // not an outcome: left alone
      {1, "Congratulation you got your reward", 0},
  };
  for (const Case& c : cases) {
    progress.set(game::Key::Reward, c.reward);
    world.run_frame(kFrame);
    EXPECT_EQ(text(), c.text) << c.reward;
    EXPECT_EQ(progress.get(game::Key::Reward), c.after) << c.reward;
  }
}

TEST_F(NoticeWorld, AReaderCreatedBeforeTheNoticeTakesTheOutcomeFirst) {
  auto& reader = world.create_object("reader").add_component<WaitingReader>();
  notice = &game::create_reward_notice(world);
  world.run_frame(kFrame);
  progress.set(game::Key::Reward, 1);
  // Within this frame the reader updates first, takes the 1 and writes 0. The notice then reads 0
  // and keeps its text.
  world.run_frame(kFrame);
  EXPECT_EQ(reader.taken, 1);
  EXPECT_EQ(text(), "Loaded") << "the notice saw 0";
  // With nobody waiting, the notice handles the next outcome.
  progress.set(game::Key::Reward, 2);
  world.run_frame(kFrame);
  EXPECT_EQ(text(), "Sorry! Video failed to load");
  EXPECT_EQ(progress.get(game::Key::Reward), 0);
}

TEST(GotoSampleScene, LoadsTheLevelOnceAfterThreeSecondsOfGameTime) {
  engine::World world;
  int level_loads = 0;
  world.scenes().add(0, "menu", [](engine::World& w) {
    auto& loader = w.create_object("loader");
    loader.add_component<game::GotoSampleScene>();
    w.dont_destroy_on_load(loader);  // kept, to show the routine does not run again
  });
  world.scenes().add(1, "level", [&](engine::World&) { ++level_loads; });
  world.load_scene_now(0);
  world.clock().set_time_scale(0.f);
  for (int i = 0; i < 600; ++i) world.run_frame(kFrame);
  EXPECT_EQ(world.current_scene(), 0) << "a paused game holds the load back";
  world.clock().set_time_scale(1.f);
  // 170 frames are about 2.83 s, short of the 3 s. The next 20 bring it to about 3.17 s, past the
  // load.
  for (int i = 0; i < 170; ++i) world.run_frame(kFrame);
  EXPECT_EQ(level_loads, 0);
  for (int i = 0; i < 20; ++i) world.run_frame(kFrame);
  EXPECT_EQ(world.current_scene(), 1);
  // Ten more seconds, over three times the delay, in which a routine that ran again would raise
  // the count to 2.
  for (int i = 0; i < 600; ++i) world.run_frame(kFrame);
  EXPECT_EQ(level_loads, 1);
}

}  // namespace

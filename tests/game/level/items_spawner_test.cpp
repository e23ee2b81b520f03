#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/items_spawner.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"

namespace {

constexpr float kStep = 0.5f;  // seconds per frame; sums of halves stay exact

// A spawner with an inactive template, in a world of its own.
struct SpawnerRig {
  engine::World world;
  engine::SceneObject* item = nullptr;
  game::ItemsSpawner* spawner = nullptr;

  SpawnerRig() {
    item = &world.create_object("Pickup");
    item->set_active(false);
    engine::SceneObject& at = world.create_object("ammospawner");
    at.transform().set_position({3.f, 1.f, -4.f});
    at.transform().set_euler_angles({0.f, 90.f, 0.f});
    spawner = &at.add_component<game::ItemsSpawner>();
    spawner->NPCTemplate = item;
  }

  // Live copies: active objects named like the template (the template itself
  // stays inactive).
  std::vector<engine::SceneObject*> copies() const {
    std::vector<engine::SceneObject*> out;
    for (const auto& g : world.objects())
      if (g->name() == "Pickup" && g.get() != item && g->active_in_hierarchy())
        out.push_back(g.get());
    return out;
  }
  void run(float seconds) {
    for (float t = 0.f; t < seconds; t += kStep) world.run_frame(kStep);
  }
  // Frames until a copy is out, or -1 if none within `limit` frames.
  int frames_until_copy(int limit) {
    for (int n = 1; n <= limit; ++n) {
      world.run_frame(kStep);
      if (!copies().empty()) return n;
    }
    return -1;
  }
};

struct SpawnerFixture : ::testing::Test, SpawnerRig {};

TEST_F(SpawnerFixture, FirstCopyComesInTheFirstFrameAtTheSpawnersPose) {
  world.run_frame(kStep);
  const auto out = copies();
  ASSERT_EQ(out.size(), 1u);
  const auto& t = out[0]->transform();
  EXPECT_EQ(t.position(), glm::vec3(3.f, 1.f, -4.f));
  EXPECT_NEAR(t.euler_angles().y, 90.f, 1e-3f);
  EXPECT_EQ(spawner->spawnedNpcAmt, 1);
  EXPECT_FALSE(item->active_self()) << "the template stays a template";
}

TEST_F(SpawnerFixture, AnItemNeverTakenIsNeverReplacedNorDuplicated) {
  run(200.f);
  EXPECT_EQ(copies().size(), 1u);
  EXPECT_EQ(spawner->spawnedNpcAmt, 1);
}

// Creation at the first frame (t = 0.5 s); the item is taken in the frame
// that ends `taken_after` seconds later, then the clock runs at `scale`.
struct RespawnCase {
  const char* name;
  float taken_after;
  float scale;
  int frames;  // frames of 0.5 s from the taking to the next copy; -1 for none
};

TEST(ItemsSpawner, RespawnWaitsForTheDelaySinceTheLastCreation) {
  const RespawnCase cases[] = {
      // Due strictly after 30 s from the creation: the first frame past 20 s later.
      {"taken after 10 s: replaced 20 s later", 10.f, 1.f, 41},
      {"taken after 40 s: replaced at once", 40.f, 1.f, 1},
      // The frame at exactly 30 s after the creation is not yet past it.
      {"taken after 29.5 s: not due at 30 s, due one frame later", 29.5f, 1.f, 2},
      {"not yet due: waits through a pause", 10.f, 0.f, -1},
      {"already due: comes even while paused", 40.f, 0.f, 1},
  };
  for (const RespawnCase& c : cases) {
    SCOPED_TRACE(c.name);
    SpawnerRig rig;
    rig.world.run_frame(kStep);
    ASSERT_EQ(rig.copies().size(), 1u);
    rig.run(c.taken_after - kStep);
    ASSERT_EQ(rig.copies().size(), 1u);
    rig.world.destroy(*rig.copies()[0]);
    rig.world.run_frame(kStep);  // the frame of the taking
    ASSERT_TRUE(rig.copies().empty());
    rig.world.clock().set_time_scale(c.scale);
    EXPECT_EQ(rig.frames_until_copy(200), c.frames);
    EXPECT_EQ(rig.spawner->spawnedNpcAmt, c.frames < 0 ? 1 : 2);
  }
}

TEST_F(SpawnerFixture, SwitchedOffItMakesNothingWhateverTheCounts) {
  spawner->unlimitedSpawning = false;
  spawner->maxActiveNpcs = 100;
  spawner->NpcsToSpawn = 100;
  run(100.f);
  EXPECT_TRUE(copies().empty());
  EXPECT_EQ(spawner->spawnedNpcAmt, 0);
}

TEST_F(SpawnerFixture, AnEmptyTemplateMakesNothingAndFailsNothing) {
  spawner->NPCTemplate.reset();
  auto& log = engine::debug_log();
  log.set_capture(true);
  log.clear_capture();
  run(60.f);
  EXPECT_TRUE(copies().empty());
  EXPECT_EQ(spawner->spawnedNpcAmt, 0);
  EXPECT_TRUE(log.captured().empty()) << log.captured().front();
  log.set_capture(false);
  // The rule keeps asking: a template set later is copied in the next frame.
  spawner->NPCTemplate = item;
  world.run_frame(kStep);
  EXPECT_EQ(copies().size(), 1u);
}

}  // namespace

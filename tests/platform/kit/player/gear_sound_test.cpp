// The player's gear is heard: a weapon plays its shot for each shot it fires
// and its reload when rounds move, a pickup its chime once when taken. Read
// from the headless audio recording.

#include <string>

#include "platform/engine/audio/clip_library.hpp"
#include "platform/engine/components/audio_source_component.hpp"
#include "platform/engine/components/audio_system.hpp"
#include "platform/kit/player/pickup.hpp"
#include "rig.hpp"

namespace kit_test {
namespace {

namespace n = engine::clip_names;

struct GearSound : Rig {
  engine::AudioSourceComponent* source = nullptr;
  void SetUp() override {
    Rig::SetUp();
    source = &body->add_component<engine::AudioSourceComponent>();
    source->play_on_awake = false;
  }
  std::size_t heard(const char* clip) {
    return world.system<engine::AudioSystem>().recording().count(clip);
  }
};

TEST_F(GearSound, ShotsAndReloadsThatHappenAreHeardAndNoOthers) {
  kit::Weapon& w = add_weapon(true, 1, 1);
  w.audio = source;
  w.shotClip = engine::shared_clip(n::kShotLeverRifle);
  w.reloadClip = engine::shared_clip(n::kReloadLever);
  w.magazineSize = 1;
  w.readyTime = 0.f;
  frames();
  w.reload();  // full: nothing moves
  ASSERT_TRUE(w.fire());
  EXPECT_FALSE(w.fire()) << "empty";
  frames();
  EXPECT_EQ(heard(n::kShotLeverRifle), 1u);
  EXPECT_EQ(heard(n::kReloadLever), 0u);
  w.reload();  // the last round goes in
  w.reload();  // the reserve is empty: nothing moves
  frames();
  EXPECT_EQ(heard(n::kReloadLever), 1u);
}

TEST_F(GearSound, APickupChimesOnceThroughThePlayersSource) {
  add_weapon(true, 5, 0);
  auto& pickup = add_box("crate", 2.f).add_component<kit::Pickup>();
  pickup.takeClip = engine::shared_clip(n::kPickup);
  frames();
  pickup.take(*player);
  pickup.take(*player);
  frames();
  EXPECT_EQ(heard(n::kPickup), 1u);
}

}  // namespace
}  // namespace kit_test

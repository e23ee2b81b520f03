// Sounds: every breed's clips are in the engine's library and its own, and
// footsteps sound only while the animal moves.

#include <set>
#include <string>

#include "ai_fixture.hpp"
#include "platform/engine/audio/clip_library.hpp"
#include "platform/engine/components/audio_source_component.hpp"

namespace ai_test {
namespace {

TEST(BreedSounds, EveryBreedHasClipsOfItsOwnInTheLibrary) {
  // Shared by all the breeds, so a clip used twice is caught both between two breeds and within
  // one, such as equal left and right step sounds.
  std::set<std::string_view> taken;
  std::vector<game::Breed> breeds(game::kAnimals.begin(), game::kAnimals.end());
  // The dog is not taken from the animal table, so it is added by hand.
  breeds.push_back(game::kHuntingDog);
  for (const game::Breed& b : breeds) {
    for (std::string_view clip : {b.step_sound_1, b.step_sound_2, b.alert_sound, b.taunt_sound}) {
      EXPECT_TRUE(engine::ClipLibrary::catalog().end() !=
                  std::find_if(engine::ClipLibrary::catalog().begin(),
                               engine::ClipLibrary::catalog().end(),
                               [&](const engine::ClipInfo& c) { return c.name == clip; }))
          << b.name << ": " << clip;
      EXPECT_TRUE(taken.insert(clip).second) << b.name << " shares " << clip;
    }
  }
  // The dog's answers are not part of a breed, so they are checked by making the clips.
  for (std::string_view answer : {game::kDogFollowSound, game::kDogStaySound})
    EXPECT_NE(engine::generate_clip(answer), nullptr) << answer;
}

TEST_F(AiWorld, FootstepsSoundOnlyWhileMoving) {
  player->transform().set_position({0.f, 0.f, -300.f});  // nobody to notice
  game::AI& quiet = animal({0.f, 0.f, 0.f}, "Quiet");
  // Emptied before the enable; this animal gets the same orders as the other and differs only in
  // having no step clips.
  quiet.footSteps.clear();
  game::AI& walker_animal = animal({10.f, 0.f, 0.f}, "Walker");
  for (game::AI* ai : {&quiet, &walker_animal}) ai->scene_object().set_active(true);
  const auto steps_of = [](const game::AI& ai) {
    std::vector<const engine::AudioSourceComponent*> sources;
    for (const auto& c : ai.scene_object().components())
      if (auto* s = dynamic_cast<const engine::AudioSourceComponent*>(c.get()))
        sources.push_back(s);
    // Needs an animal that has been enabled, since front on an empty list is undefined.
    return sources.front();  // the footstep source is added first
  };
  std::size_t heard = 0;
  const auto listen = [&](float seconds) {
    heard = 0;
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      frames();
      // A voice that lasts several frames is added once for each, so only zero against more than
      // zero means anything.
      heard += steps_of(walker_animal)->voice_count() + steps_of(quiet)->voice_count();
    }
  };
  listen(2.f);
  EXPECT_EQ(heard, 0u) << "standing: no steps";
  // Each target lies 20 m ahead, more than the 18 m a run covers in the 3 s that follow, so
  // neither animal arrives and stops early.
  for (game::AI* ai : {&quiet, &walker_animal})
    ai->GoToPosition(ai->transform().position() + glm::vec3(0, 0, 20), true);
  listen(3.f);
  EXPECT_GT(steps_of(walker_animal)->voice_count() + heard, 0u) << "walking: steps";
  EXPECT_EQ(steps_of(quiet)->voice_count(), 0u) << "no clips: silent however it moves";
  // Without this the silence could come from standing still. Walking would cover only 3 m in the 3
  // s, so passing 5 m also shows that it ran.
  EXPECT_GT(glm::distance(quiet.transform().position(), glm::vec3(0, 0, 0)), 5.f) << "it moved";
}

}  // namespace
}  // namespace ai_test

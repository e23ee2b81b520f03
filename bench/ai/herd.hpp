#pragma once
// A level-sized scene for the animal benchmarks: 512 m x 512 m of gentle
// hills with their navigation mesh, the level's player rig, the "NPC Manager"
// and 1,000 animals from the level's animal builder, all of the hostile
// faction 2 so that they go for the player and not for each other.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/audio/audio_output.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/store/int_store.hpp"

namespace game {
class AI;
}

namespace bench_ai {

inline constexpr float kHalf = 256.f;  // metres from the centre to an edge
inline constexpr float kDt = 1.f / 60.f;

float ground_height(float x, float z);

enum class Mood {
  stampede,  // every animal after the player: half hunters, half watchers whose
             // range covers the map, so that sight, search and chase all run
  calm,      // the player far off; three in four stand watch, the rest patrol
};

// Where the headless mixer's voice events go in the benchmarks: counted, as a
// device would take them, instead of the recording the scripts read, which
// keeps every event of a run.
class CountingOutput final : public engine::AudioOutput {
 public:
  void voice_started(const engine::VoiceStarted&) override { ++started; }
  void voice_stopped(const engine::VoiceStopped&) override { ++stopped; }
  std::uint64_t started = 0;
  std::uint64_t stopped = 0;
};

struct Herd {
  engine::MemoryStore store;  // outlives the world
  CountingOutput audio;       // likewise
  std::unique_ptr<engine::World> world;
  engine::SceneObject* player = nullptr;
  std::vector<game::AI*> animals;
  std::vector<glm::vec3> starts;  // where each animal was placed
};

// Builds the scene and runs it until every animal is on the mesh.
std::unique_ptr<Herd> make_herd(Mood mood, int count, std::uint64_t seed);

}  // namespace bench_ai

#pragma once
// Sits on the animal spawner and keeps the level's herd at a bounded size.
// The scene places at most a few herds at once, however large the kill goal;
// the rest of the level's animals wait in `reserve`. Whenever an animal of
// the herd is gone (its kill made, or its body lying dead), the keeper brings
// one of the reserve in: a copy of the same breed, on the shown environment's
// ground, somewhere on the ring away from the player, standing watch or
// patrolling as the one it replaces did. A level of a hundred kills thus
// offers its hundred animals over the hunt rather than all at once, and the
// scene's size no longer follows the level.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"
#include "platform/engine/math/random.hpp"

namespace engine {
struct Heightfield;
}

namespace kit {
class CharacterHealth;
}

namespace game {

// Where the animals stand: a ring around the map's centre, clear of the
// placements (the player's spawn points).
struct HerdRing {
  float inner = 25.f;  // metres from the map's centre
  float outer = 90.f;
  float clear = 30.f;  // metres from every point of `keep_clear`
  std::vector<glm::vec2> keep_clear;
};

// One spot on the ring, drawn until it is clear of the placements: an angle,
// then a radius, per try.
glm::vec2 draw_ring_spot(engine::Random& random, const HerdRing& ring);

class HerdKeeper final : public engine::Behaviour {
 public:
  struct Member {
    engine::Handle<engine::SceneObject> animal;  // empty once gone
    engine::Handle<engine::SceneObject> breed;   // the template it was copied from
    std::string name;                            // the breed's, which its copies carry
    bool patrols = false;
  };

  std::vector<Member> herd;
  std::int32_t reserve = 0;  // animals still to come in this level
  HerdRing ring;
  // A newcomer keeps at least this far from the player, so that none appears
  // in plain view; when no try finds such a spot, the farthest one is taken.
  float minFromPlayer = 45.f;  // m
  // Parallel lists: each environment root and its ground, in world space.
  std::vector<engine::Handle<engine::SceneObject>> environments;
  std::vector<std::shared_ptr<const engine::Heightfield>> terrains;

  const engine::ClassInfo& class_info() const override;

  // The newcomers' places come from their own generator, apart from the
  // world's, so that the rest of the level draws the same whatever they need.
  void seed(std::uint64_t seed) { random_.seed(seed); }
  // Animals of the herd that are out and alive.
  std::int32_t alive() const;

 protected:
  void update() override;

 private:
  void bring_in(Member& member);
  glm::vec2 spot_away_from_player();
  std::size_t shown_environment() const;

  engine::Random random_;
  std::int32_t newcomers_ = 0;  // replacements made, to spread patrollers over the routes
};

}  // namespace game

#pragma once
// The player's footsteps: one step each time the body has walked a stride
// over the ground, alternating two takes of the ground underfoot. The ground
// is that of the environment shown: the first of `grounds` that is active
// picks its pair from `stepClips`.

#include <vector>

#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace engine {
class AudioSourceComponent;
}
namespace kit {
class PlayerMovement;
}

namespace game {

class PlayerFootsteps final : public engine::Behaviour {
 public:
  engine::Handle<engine::AudioSourceComponent> audio;  // plays the steps
  engine::Handle<kit::PlayerMovement> movement;        // steps only while it is grounded
  std::vector<engine::Handle<engine::SceneObject>> grounds;
  std::vector<engine::ClipRef> stepClips;  // two per ground, in the order of `grounds`
  float stride = 0.8f;                     // metres walked between two steps
  float volume = 0.6f;                     // one-shot scale

  // Steps made so far.
  int steps() const { return steps_; }

  const engine::ClassInfo& class_info() const override;

 protected:
  void start() override;
  void update() override;

 private:
  const engine::ClipRef* pair() const;

  glm::vec3 last_{0.f};
  float walked_ = 0.f;
  int steps_ = 0;
};

}  // namespace game

/*
 * Turns the distance the body covers into step sounds. Each frame update measures the move since
 * last_, adds it to walked_ while the body is grounded, and at a full stride plays one of the two
 * clips that pair picks for the active ground.
 */
#include "game/level/player_footsteps.hpp"

#include <cmath>

#include "platform/engine/components/audio_source_component.hpp"
#include "platform/kit/movement/player_movement.hpp"

namespace game {
namespace {

// A jump of the body further than this in one frame is a teleport (a
// placement at the start, a restart), not walking.
constexpr float kTeleport = 3.f;  // metres

}  // namespace

const engine::ClassInfo& PlayerFootsteps::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<PlayerFootsteps>("PlayerFootsteps")
                                            .field("audio", &PlayerFootsteps::audio)
                                            .field("movement", &PlayerFootsteps::movement)
                                            .field("grounds", &PlayerFootsteps::grounds)
                                            .field("stride", &PlayerFootsteps::stride)
                                            .field("volume", &PlayerFootsteps::volume)
                                            .build();
  return info;
}

void PlayerFootsteps::start() {
  // Without this the first frame would measure its move from the world origin.
  last_ = transform().position();
}

const engine::ClipRef* PlayerFootsteps::pair() const {
  // The second condition needs both takes of a ground to exist, so the caller may index 0 and 1 of
  // the result.
  for (std::size_t i = 0; i < grounds.size() && 2 * i + 1 < stepClips.size(); ++i)
    if (const engine::SceneObject* g = grounds[i].get(); g != nullptr && g->active_self())
      return &stepClips[2 * i];
  return nullptr;
}

void PlayerFootsteps::update() {
  const glm::vec3 now = transform().position();
  const glm::vec3 d = now - last_;
  last_ = now;
  const float moved = std::sqrt(d.x * d.x + d.z * d.z);
  const kit::PlayerMovement* m = movement.get();
  // last_ has already moved on, so a jump or teleport is dropped and not added later. With no
  // movement component the body counts as grounded.
  if (moved > kTeleport || (m != nullptr && !m->grounded)) return;
  walked_ += moved;
  if (!(stride > 0.f) || walked_ < stride) return;
  // Keeps the overshoot for the next step: with stride 0.8, a walked_ of 0.9 leaves 0.1. A frame
  // spanning several strides still makes one step.
  walked_ = std::fmod(walked_, stride);
  const engine::ClipRef* clips = pair();
  engine::AudioSourceComponent* source = audio.get();
  if (clips == nullptr || source == nullptr) return;
  source->play_one_shot(clips[steps_ % 2], volume);
  // Advances only when a clip was played, so the two takes keep alternating.
  ++steps_;
}

}  // namespace game

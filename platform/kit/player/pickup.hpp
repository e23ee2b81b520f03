#pragma once
// An ammunition pickup: the player takes it with the use action while aiming
// at it within reach (the player state's aim test); it adds its rounds to one
// weapon's reserve and removes itself. It needs a collider on its own object
// for the aim test to find it.

#include <cstdint>
#include <vector>

#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/world_system.hpp"

namespace kit {

class PlayerState;

class Pickup final : public engine::Behaviour {
 public:
  std::int32_t weaponIndex = 0;  // into the player's weapon inventory
  std::int32_t amount = 5;       // rounds added to that weapon's reserve
  // Played when taken, as a one-shot of the audio source on the player's
  // object (if it has one); empty: silent.
  engine::ClipRef takeClip;

  const engine::ClassInfo& class_info() const override;

  // Adds the rounds and queues this object's removal; a second take in the
  // same frame adds nothing. A missing inventory or an index past its list
  // ends the operation with nothing added.
  void take(PlayerState& player);

  bool taken() const { return taken_; }

 protected:
  void awake() override;
  void on_destroy() override;

 private:
  bool taken_ = false;
};

// The pickups awake in the world, in the order they woke: the few things the
// player's aim test asks before it casts into whatever else is on the view ray.
class PickupList final : public engine::WorldSystem {
 public:
  explicit PickupList(engine::World&) {}
  const std::vector<Pickup*>& pickups() const { return pickups_; }

 private:
  friend class Pickup;
  std::vector<Pickup*> pickups_;
};

}  // namespace kit

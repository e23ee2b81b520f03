#pragma once
// A move trigger: when the player enters its trigger collider, the NPC it is
// set up for is sent to movePosition (GoToPosition(position, runToPos)) and,
// with a lookPosition, turned toward it. Each trigger moves its NPC once: the
// NPC's `followed` flag marks it as taken. leadPlayer is copied into the NPC,
// so the registry's move-followers order leaves a leading NPC where it is.

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace kit {

class MoveTrigger final : public engine::Behaviour {
 public:
  engine::Handle<engine::SceneObject> npcToMove;     // the object carrying the NPC's agent
  engine::Handle<engine::SceneObject> movePosition;  // where it goes
  engine::Handle<engine::SceneObject> lookPosition;  // what it turns to; none leaves it
  bool runToPos = true;
  bool leadPlayer = false;
  float rotationSpeed = 10.f;  // factor of the frame time, as the agent's turns take it
  float turnTimer = 2.f;       // s the turn lasts at most

  const engine::ClassInfo& class_info() const override;

  // What entering does; public for scripts and tests.
  void Activate();

 protected:
  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace kit

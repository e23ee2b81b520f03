#pragma once
// Sits on the holder child of a carcass template, which hangs under its animal
// and names the animal's model (the child its animation state machine is on).
// A copy of the carcass, left where the animal dies, takes that model over when
// it comes out, as it stands and in whatever it was playing, turned as the
// animal was, and tells its state machine the animal is dead; the state
// machine's fall then lays it on its side. So the carcass the player sees is
// the animal's own body. The template itself, still under its animal, takes
// nothing: a carcass takes a model only from another hierarchy than its own.

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace game {

class CarcassBody final : public engine::Behaviour {
 public:
  engine::Handle<engine::SceneObject> Model;  // the animal's model child

  const engine::ClassInfo& class_info() const override;

 protected:
  void on_enable() override;
};

}  // namespace game

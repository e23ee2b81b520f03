#pragma once
// Sits on the level's main camera. While the player aims a weapon with a
// scope, the view narrows to the scope's field of view and the scope overlay
// (a dark ring round the lens, with its cross) covers the HUD's view; letting
// go of the aim, or changing weapon, gives the normal view back.

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace kit {
class PlayerState;
}

namespace game {

class ScopeView final : public engine::Behaviour {
 public:
  engine::Handle<kit::PlayerState> Player;
  engine::Handle<engine::SceneObject> Overlay;    // shown while scoped
  engine::Handle<engine::SceneObject> Crosshair;  // hidden while scoped: the scope has its own
  float scopedFieldOfView = 18.f;                 // degrees, vertical

  const engine::ClassInfo& class_info() const override;

  bool scoped() const { return scoped_; }

 protected:
  void start() override;
  void update() override;

 private:
  float normal_fov_ = 60.f;
  bool scoped_ = false;
};

}  // namespace game

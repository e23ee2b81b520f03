#pragma once
// Photo mode, from the pause panel: a free camera (MoveCamera) takes over
// the view where the player's camera stands, and the panels step aside for a
// small one with a way back. The game stays paused throughout; leaving puts
// the player's camera and the pause panel back as they were.

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace engine {
class Camera;
}

namespace game {

class PhotoMode final : public engine::Behaviour {
 public:
  engine::Handle<engine::SceneObject> photoCamera;  // carries a Camera and MoveCamera; inactive
  engine::Handle<engine::Camera> playerCamera;      // the level's main camera
  engine::Handle<engine::SceneObject> pausePanel;   // stepped aside while taking photos
  engine::Handle<engine::SceneObject> photoPanel;   // shown while taking photos
  bool photoActive = false;

  const engine::ClassInfo& class_info() const override;

  void Enter();
  void Leave();
};

}  // namespace game

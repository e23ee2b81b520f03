#pragma once
// Sits on the level's `Map` widget. Every frame it keeps the widget centred on
// its own position (which the level controller moves between the map's two
// anchors: top right in play, the middle in a pause), and fills the map's
// display: the shown environment's terrain around the player, the player's
// heading, the live animals within range and the pickup that is out.

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace game {

class MiniMap final : public engine::Behaviour {
 public:
  engine::Handle<engine::SceneObject> Player;   // the player's rig
  engine::Handle<engine::SceneObject> Herd;     // the animal spawner; its children are the animals
  engine::Handle<engine::SceneObject> Pickups;  // the pickup spawner
  float range = 60.f;                           // metres from the player to the map's edge

  const engine::ClassInfo& class_info() const override;

 protected:
  void update() override;
};

}  // namespace game

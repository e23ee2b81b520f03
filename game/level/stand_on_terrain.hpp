#pragma once
// Sits on an environment root. The scene is built with every environment's
// terrain in it, so what stands on the ground (placements, the friendly
// group, animals, the pickup spawner) is first set on the highest of them;
// when the level controller activates this root, each listed object comes
// down (or up) onto this environment's own terrain, keeping its height above
// the ground. The player then starts on the ground rather than dropping onto
// it, and standing animals do not hover.

#include <memory>
#include <vector>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace engine {
struct Heightfield;
}

namespace game {

class StandOnTerrain final : public engine::Behaviour {
 public:
  struct Standing {
    engine::Handle<engine::SceneObject> object;
    float above = 0.f;  // metres over the ground beneath it
  };

  std::shared_ptr<const engine::Heightfield> terrain;  // this environment's, in world space
  std::vector<Standing> standing;

  const engine::ClassInfo& class_info() const override;

 protected:
  void on_enable() override;
};

}  // namespace game

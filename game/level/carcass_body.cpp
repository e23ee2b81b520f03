#include "game/level/carcass_body.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/kit/npc/character_health.hpp"

namespace game {

const engine::ClassInfo& CarcassBody::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<CarcassBody>("CarcassBody")
                                            .field("Model", &CarcassBody::Model)
                                            .build();
  return info;
}

// On enable rather than at start: the kill that makes the copy removes the
// animal, model and all, at the end of the same frame.
void CarcassBody::on_enable() {
  engine::SceneObject* model = Model.get();
  if (model == nullptr) return;
  engine::Transform& holder = transform();
  engine::Transform* animal = model->transform().parent();
  if (animal == nullptr || &animal->root() == &holder.root()) return;
  // The holder takes the animal's pose and the model keeps its own under it,
  // so whatever still turns the model in this frame (the agent's model yaw)
  // turns it as before.
  holder.set_position_and_rotation(animal->position(), animal->rotation());
  holder.set_local_scale(animal->lossy_scale());
  model->transform().set_parent(&holder, false);
  kit::play_death(*model);
}

}  // namespace game

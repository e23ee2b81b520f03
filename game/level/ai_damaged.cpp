#include "game/level/ai_damaged.hpp"

#include "game/level/kill_counter.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"
#include "platform/kit/npc/character_health.hpp"

namespace game {

const engine::ClassInfo& Ai_Damaged::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<Ai_Damaged>("Ai_Damaged")
                                            .field("Im_Hit", &Ai_Damaged::Im_Hit)
                                            .field("Damage", &Ai_Damaged::Damage)
                                            .field("My_Health", &Ai_Damaged::My_Health)
                                            .field("Dead_Dear", &Ai_Damaged::Dead_Dear)
                                            .op("Get_Damage", &Ai_Damaged::Get_Damage)
                                            .build();
  return info;
}

void Ai_Damaged::Get_Damage() {
  engine::log_line(" 1");
  Im_Hit = true;
  // Later hits in the frame of the kill (the animal goes at the end of the
  // frame) stop here, so each animal is counted once on this route.
  if (!(My_Health > 0.f)) return;
  engine::log_line(" 2");
  My_Health -= Damage;
  if (My_Health > 0.f) return;
  engine::log_line(" 3");
  engine::SceneObject& carcass = *Dead_Dear;
  carcass.set_active(true);
  world().instantiate(carcass, transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f));
  if (claim_kill()) {
    // The kit's health beside it may still give out in this same hit; it then
    // dies quietly, with no ragdoll and no second report.
    if (kit::CharacterHealth* health = scene_object().get_component<kit::CharacterHealth>()) {
      health->ragdoll = false;
      health->deadModel.reset();
    }
    count_kill();
  }
  world().destroy(scene_object());
}

bool Ai_Damaged::claim_kill() {
  if (kill_claimed_) return false;
  kill_claimed_ = true;
  return true;
}

void Ai_Damaged::awake() {
  kit::CharacterHealth* health = scene_object().get_component<kit::CharacterHealth>();
  if (health == nullptr) return;
  // Set per animal here rather than when the scene is built, because copies
  // carry their template's hook and it must name the copy's own handler.
  health->on_ragdoll_kill = [self = engine::Handle<Ai_Damaged>(this)] {
    Ai_Damaged* handler = self.get();
    if (handler != nullptr && !handler->claim_kill()) return;
    // The hit handler's count is over too: later hits change nothing.
    if (handler != nullptr) handler->My_Health = 0.f;
    count_kill();
  };
}

}  // namespace game

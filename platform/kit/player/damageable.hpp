#pragma once
// Anything a weapon's hit can take hit points from (an NPC's character
// health). The weapon finds it on the object it struck or a parent of it.

namespace engine {
class SceneObject;
}

namespace kit {

class Damageable {
 public:
  virtual ~Damageable() = default;
  // hp taken (negative counts as 0); the attacker may be null (an unknown cause).
  virtual void apply_damage(float hp, engine::SceneObject* attacker) = 0;
};

}  // namespace kit

#pragma once
// Advances the world's animators in the animation phase (phase 8), by the scaled step: see
// AnimatorComponent for why that phase.

#include <cstddef>
#include <vector>

#include "platform/engine/core/world_system.hpp"

namespace engine {

class AnimatorComponent;
class World;

class AnimationSystem final : public WorldSystem {
 public:
  explicit AnimationSystem(World& world) : owner_(world) {}

  void animation_phase() override;
  std::size_t animator_count() const { return animators_.size(); }

 private:
  friend class AnimatorComponent;
  void add(AnimatorComponent& a);
  void remove(AnimatorComponent& a);

  World& owner_;
  std::vector<AnimatorComponent*> animators_;
};

}  // namespace engine

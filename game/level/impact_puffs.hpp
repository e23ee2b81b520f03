#pragma once
// A puff of dust where a shot strikes the ground or the scenery: a few of
// them, built inactive under this object, reused in turn. Each grows and
// rises for `puffSeconds` of game time, then goes out.

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/core/behaviour.hpp"

namespace game {

class ImpactPuffs final : public engine::Behaviour {
 public:
  float puffSeconds = 0.5f;
  float puffSize = 0.7f;  // metres across at the end
  float puffRise = 0.4f;  // metres it drifts up

  const engine::ClassInfo& class_info() const override;

  // A puff at `point` on a surface facing `normal`, in place of the oldest.
  void Spawn(glm::vec3 point, glm::vec3 normal);

 protected:
  void update() override;

 private:
  struct Live {
    float age = -1.f;  // seconds; < 0: out
    glm::vec3 origin{0.f};
  };
  std::vector<Live> live_;
  std::size_t next_ = 0;
};

}  // namespace game

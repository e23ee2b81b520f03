#pragma once
// A small world for the runner's tests: a probe behaviour that shows what
// reached it (input edges by frame, calls, set fields), widgets, a hierarchy
// with an inactive branch, two behaviours of one class, and a second scene.
//
// Scene 0:
//   "Root"   Probe (target -> "Panel", items -> ["Panel", "Label"])
//     "Panel"  inactive
//       "Label"  Text "Hello"
//     "Bar"    Slider 0.5
//   "Twin A" Twin, "Twin B" Twin
//   "Mover"  at (1, 2, 3)
// Scene 1: "Level" with Text "Level".

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/handle.hpp"
#include "platform/engine/core/scene_registry.hpp"

namespace sim_test {

class Probe : public engine::Behaviour {
 public:
  std::int32_t count = 0;
  float speed = 1.5f;
  bool flag = false;
  std::string label = "abc";
  glm::vec3 spot{1.f, 2.f, 3.f};
  engine::Handle<engine::SceneObject> target;
  std::vector<engine::Handle<engine::SceneObject>> items;

  // Frames in which these edges were seen.
  std::vector<std::uint64_t> escape_down, escape_up, pause_down, pause_up, left_down, left_up;
  std::vector<float> horizontal;  // the axis, one sample per frame

  void Bump();               // logs "bump N"
  void Add(std::int32_t n);  // count += n
  void Load(std::int32_t index);
  void Quit(std::int32_t status);
  void Later();  // schedules Bump one second of game time on

  const engine::ClassInfo& class_info() const override;

 protected:
  void update() override;
};

class Twin : public engine::Behaviour {
 public:
  std::int32_t x = 0;
  const engine::ClassInfo& class_info() const override;
};

void register_test_scenes(engine::SceneRegistry& registry);

}  // namespace sim_test

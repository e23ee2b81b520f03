#pragma once
// A world with helpers to place objects carrying colliders, and a behaviour that writes down
// the trigger reports it receives.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/components/collider.hpp"
#include "platform/engine/components/physics_system.hpp"
#include "platform/engine/core/world.hpp"

namespace test {

inline constexpr float kFrame = 1.0f / 60.0f;

// Writes "<tag>:enter:<other object>" or "<tag>:leave:<other object>" for each report.
class TriggerLog : public engine::Behaviour {
 public:
  std::vector<std::string>* lines = nullptr;
  std::string tag;

  const engine::ClassInfo& class_info() const override {
    static const engine::ClassInfo info =
        engine::ClassInfoBuilder<TriggerLog>("TriggerLog").field("tag", &TriggerLog::tag).build();
    return info;
  }

 protected:
  void on_trigger_enter(engine::Collider& other) override { note("enter", other); }
  void on_trigger_exit(engine::Collider& other) override { note("leave", other); }

 private:
  void note(const char* what, engine::Collider& other) {
    if (lines != nullptr) lines->push_back(tag + ":" + what + ":" + other.scene_object().name());
  }
};

class ComponentsTest : public ::testing::Test {
 protected:
  engine::World world{7};

  engine::PhysicsSystem& physics() { return world.system<engine::PhysicsSystem>(); }

  engine::SceneObject& make(const std::string& name, glm::vec3 at, int layer = 0) {
    engine::SceneObject& g = world.create_object(name);
    g.set_layer(layer);
    g.transform().set_position(at);
    return g;
  }

  engine::Collider& box(engine::SceneObject& g, glm::vec3 half = glm::vec3(0.5f),
                        bool trigger = false) {
    // Settings go in before the collider enters the world, as a scene builder does it.
    engine::World::BuildScope scope(world);
    auto& c = g.add_component<engine::Collider>();
    c.shape = engine::BoxShape{half};
    c.is_trigger = trigger;
    return c;
  }

  engine::SceneObject& box_at(const std::string& name, glm::vec3 at, int layer = 0) {
    engine::SceneObject& g = make(name, at, layer);
    box(g);
    return g;
  }

  TriggerLog& log_on(engine::SceneObject& g, const std::string& tag) {
    auto& l = g.add_component<TriggerLog>();
    l.lines = &lines;
    l.tag = tag;
    return l;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.run_frame(kFrame);
  }

  std::vector<std::string> take_lines() {
    std::vector<std::string> out;
    out.swap(lines);
    return out;
  }

  std::vector<std::string> lines;
};

}  // namespace test

#pragma once
// A small world for the movement controller: terrain as a heightfield, boxes
// for walls, ledges and ceilings, and a player rig (InputControl, then
// PlayerMovement) driven through the touch input the way the window and the
// headless runner feed it.

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/components/collider.hpp"
#include "platform/engine/components/physics_system.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/euler.hpp"
#include "platform/engine/physics/heightfield.hpp"
#include "platform/kit/movement/input_control.hpp"
#include "platform/kit/movement/player_movement.hpp"
#include "platform/touch/names.hpp"

namespace movement_test {

inline constexpr float kFrame = 1.f / 60.f;
// The gap the body keeps above the ground, plus room for rounding.
inline constexpr float kRest = 0.03f;

namespace names = touch::names;

class MovementTest : public ::testing::Test {
 protected:
  engine::World world{3};
  engine::SceneObject* body = nullptr;
  kit::InputControl* input = nullptr;
  kit::PlayerMovement* mover = nullptr;

  engine::PhysicsSystem& physics() { return world.system<engine::PhysicsSystem>(); }

  // Terrain of 0.25 m cells over x in [-10, 10], z in [-10, 30]; height(x, z) in metres.
  engine::SceneObject& terrain(const std::function<float(float, float)>& height) {
    auto field = std::make_shared<engine::Heightfield>();
    field->cell_size = 0.25f;
    field->width = 81;
    field->depth = 161;
    field->origin = {-10.f, 0.f, -10.f};
    field->heights.resize(static_cast<std::size_t>(field->width) * field->depth);
    for (int z = 0; z < field->depth; ++z)
      for (int x = 0; x < field->width; ++x)
        field->heights[static_cast<std::size_t>(z) * field->width + x] =
            height(field->origin.x + x * field->cell_size, field->origin.z + z * field->cell_size);
    engine::SceneObject& g = world.create_object("Terrain");
    engine::World::BuildScope scope(world);
    g.add_component<engine::Collider>().shape = engine::HeightfieldShape{field};
    return g;
  }
  engine::SceneObject& flat_ground() {
    return terrain([](float, float) { return 0.f; });
  }
  // Level up to z = 2, then rising at `degrees` toward +z.
  engine::SceneObject& slope(float degrees) {
    const float rise = std::tan(glm::radians(degrees));
    return terrain([rise](float, float z) { return z > 2.f ? (z - 2.f) * rise : 0.f; });
  }

  // A board 20 m long whose top face leaves level ground at z = 2, rising at
  // `degrees` toward +z; returns the board (the ground is left in place).
  engine::SceneObject& board_ramp(float degrees) {
    const float a = glm::radians(degrees);
    const glm::vec3 along{0.f, std::sin(a), std::cos(a)}, normal{0.f, std::cos(a), -std::sin(a)};
    const glm::vec3 center = glm::vec3(0.f, 0.f, 2.f) + along * 10.f - normal * 0.5f;
    return box("Ramp", center, {3.f, 0.5f, 10.f}, {-degrees, 0.f, 0.f});
  }

  // A box by its centre and half sizes, turned by Euler degrees.
  engine::SceneObject& box(const std::string& name, glm::vec3 center, glm::vec3 half,
                           glm::vec3 euler = glm::vec3(0.f)) {
    engine::SceneObject& g = world.create_object(name);
    g.transform().set_position(center);
    g.transform().set_rotation(engine::math::from_euler(euler));
    engine::World::BuildScope scope(world);
    g.add_component<engine::Collider>().shape = engine::BoxShape{half};
    return g;
  }

  // The rig with its feet at `feet`, facing `yaw` degrees; `tune` sets fields
  // before the controller wakes.
  kit::PlayerMovement& player(glm::vec3 feet, float yaw = 0.f,
                              const std::function<void(kit::PlayerMovement&)>& tune = {}) {
    engine::World::BuildScope scope(world);
    body = &world.create_object("Player");
    body->set_tag("Player");
    body->transform().set_position(feet);
    body->transform().set_rotation(engine::math::from_euler(0.f, yaw, 0.f));
    input = &body->add_component<kit::InputControl>();
    mover = &body->add_component<kit::PlayerMovement>();
    if (tune) tune(*mover);
    return *mover;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.run_frame(kFrame);
  }
  void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrame))); }
  // Runs until the body is on the ground, at most `s` seconds; false if it never is.
  bool settle(float s = 3.f) {
    for (int i = 0; i < static_cast<int>(s / kFrame); ++i) {
      world.run_frame(kFrame);
      if (mover->grounded && !mover->jumping) return true;
    }
    return false;
  }

  void axis(std::string_view name, float v) { world.input().touch().set_axis(name, v); }
  void hold(std::string_view name, bool down) { world.input().touch().set_button(name, down); }
  // Down for one frame, then up.
  void press(std::string_view name) {
    hold(name, true);
    frames(1);
    hold(name, false);
  }

  glm::vec3 feet() const { return body->transform().position(); }
};

}  // namespace movement_test

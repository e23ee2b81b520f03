#pragma once
// An animation state machine on a scene object: one Animator run of a controller that many
// objects share. The AnimationSystem advances every active-and-enabled one by the scaled
// step times `speed` in phase 8, after the behaviours, scheduled calls and routines of the
// frame have set their parameters and before the late update reads normalized times (the
// camera rig does). Time scale 0 freezes it.
//
// Disabling keeps the run where it is; enabling goes on from there. Without a controller
// every write is ignored and every read gives 0 or an empty name.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/anim/animator.hpp"
#include "platform/engine/anim/animator_controller.hpp"
#include "platform/engine/core/component.hpp"

namespace engine {

class AnimatorComponent final : public Component {
 public:
  // Playback rate: 2 runs every clip and cross-fade twice as fast; 0 holds it.
  float speed = 1.0f;

  AnimatorComponent() = default;
  explicit AnimatorComponent(std::shared_ptr<const AnimatorController> controller);
  // A copy runs the same controller from its start: a spawned animal does not inherit its
  // template's pose.
  AnimatorComponent(const AnimatorComponent& other);
  AnimatorComponent& operator=(const AnimatorComponent&) = delete;
  ~AnimatorComponent() override = default;

  // Starts a fresh run of `controller` (null removes it).
  void set_controller(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }
  // The run itself, for drawing; nullptr without a controller.
  Animator* animator() { return run_ ? &*run_ : nullptr; }
  const Animator* animator() const { return run_ ? &*run_ : nullptr; }

  void set_integer(std::string_view name, int value);
  int get_integer(std::string_view name) const;
  void set_trigger(std::string_view name);
  void reset_trigger(std::string_view name);
  bool get_trigger(std::string_view name) const;

  // Seconds in the current state over its clip length, counting loops (1.5 is halfway
  // through the second play).
  float normalized_time(int layer = 0) const;
  int current_state(int layer = 0) const;
  const std::string& current_state_name(int layer = 0) const;
  bool is_current_state(std::string_view name, int layer = 0) const;
  bool is_in_transition(int layer = 0) const;

  // Advances by dt scaled seconds times speed; the system calls it once a frame.
  void advance(float dt);

  std::unique_ptr<Component> clone() const override;
  const char* kind_name() const override { return "Animator"; }

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  friend class AnimationSystem;
  bool valid_layer(int layer) const;

  std::shared_ptr<const AnimatorController> controller_;
  // In place, not on the heap: the animation phase walks every animator each frame.
  std::optional<Animator> run_;
  bool listed_ = false;
};

}  // namespace engine

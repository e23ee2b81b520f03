#pragma once
// A running instance of one AnimatorController: parameter values, and per layer the
// current state, the time spent in it and any cross-fade under way. An Animator
// component of a scene object wraps one and calls update once per frame with the
// scaled step, so pausing (time scale 0) freezes it.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/anim/animator_controller.hpp"

namespace engine {

// What a layer shows now, for drawing: the current state and, during a cross-fade, the
// state faded to with its weight.
struct AnimLayerPose {
  int state = 0;
  float normalized_time = 0.0f;
  float clip_time = 0.0f;  // seconds into the clip: wrapped when looping, held at the end if not
  int next_state = -1;     // -1 unless cross-fading
  float next_normalized_time = 0.0f;
  float next_clip_time = 0.0f;
  float blend = 0.0f;  // weight of next_state, 0..1
};

class Animator {
 public:
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  // Unknown names (or a name of the other kind) change nothing and read as 0 / unset;
  // each such name is logged once per animator, so a typo shows up without flooding.
  void set_integer(std::string_view name, int value);
  int get_integer(std::string_view name) const;
  // A trigger stays set until a transition that tests it fires, or until reset.
  void set_trigger(std::string_view name);
  void reset_trigger(std::string_view name);
  bool get_trigger(std::string_view name) const;

  // Advances every layer by dt seconds (>= 0), then lets each layer fire at most one
  // transition: any-state transitions first, then the current state's, in the order
  // they were added. A cross-fade runs to its end before any condition is looked at
  // again, except those of any-state transitions marked to interrupt it. Layers are evaluated in
  // order and share the parameters, so a trigger is consumed by the first transition, on any layer,
  // that uses it. dt 0 changes nothing, not even the parameters' effect: a frozen frame.
  void update(float dt);

  // Parameters back to their initial values, every layer at its default state, time 0.
  void reset();

  int layer_count() const { return static_cast<int>(layers_.size()); }
  // The state being played; during a cross-fade, the state being left.
  int current_state(int layer = 0) const;
  const std::string& current_state_name(int layer = 0) const;
  bool is_current_state(std::string_view name, int layer = 0) const;
  // Seconds in the current state / its clip length. It counts plays, looping or not:
  // 1.5 is halfway through the second loop, or half a clip past the end of a one-shot.
  float normalized_time(int layer = 0) const;
  bool is_in_transition(int layer = 0) const;
  int next_state(int layer = 0) const;  // -1 unless in transition
  AnimLayerPose pose(int layer = 0) const;
  // Where pose() reads this run's own state, for callers that fetch it ahead.
  const void* state_address() const { return layers_.data(); }

  const AnimatorController& controller() const { return *controller_; }

 private:
  struct LayerRun {
    int state = 0;
    double time = 0.0;  // seconds in `state`
    int next = -1;
    double next_time = 0.0;
    double blend_elapsed = 0.0;
    double blend_duration = 0.0;
    // The last look found no transition that may fire, and neither the state
    // nor a parameter has changed since: until the normalized time reaches
    // wake_exit no look would find one either, so they are skipped. wake_exit
    // is the earliest exit time among the transitions whose conditions hold
    // (the rest wait on a parameter): none, and only a change wakes the layer.
    bool settled = false;
    float wake_exit = 0.0f;
  };

  int param_index(std::string_view name, AnimParamKind kind) const;
  void warn_once(std::string_view name, std::string_view what) const;
  bool holds(const AnimCondition& c) const;
  bool can_fire(const AnimTransition& t, int layer) const;
  const AnimTransition* pick(int layer);
  const AnimTransition* pick_interrupting(int layer) const;
  void fire(const AnimTransition& t, LayerRun& run);
  const LayerRun& run(int layer) const;
  float normalized(int layer, int state, double time) const;
  void write_value(int index, int value);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<int> values_;  // ints hold their value, triggers 0 or 1
  std::vector<LayerRun> layers_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine

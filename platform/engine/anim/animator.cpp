/*
 * Runs one state machine per layer over a controller it only reads. The setters change parameter
 * values, update() moves the clocks and fires at most one transition per layer, and pose() reports
 * the states, times and blend weight that result. The layers share the parameter values and are
 * updated in index order, so a trigger used up by one layer is already clear for the layers after
 * it. A layer with nothing to fire is marked settled and skipped until a parameter changes or its
 * clock reaches the noted exit time.
 */
#include "platform/engine/anim/animator.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/engine/log/log.hpp"

namespace engine {

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
  assert(controller_ != nullptr);
  reset();
}

// Puts parameters and layers back to the controller's starting values. Names already warned about
// are kept, so they are not logged again.
void Animator::reset() {
  values_.clear();
  for (const AnimParam& p : controller_->parameters()) values_.push_back(p.initial);
  layers_.assign(controller_->layers().size(), LayerRun{});
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    layers_[i].state = controller_->layers()[i].default_state;
  }
}

// Keyed by name alone: a name reported as a missing int stays silent when it is later used as a
// trigger.
void Animator::warn_once(std::string_view name, std::string_view what) const {
  if (warned_.contains(name)) return;
  warned_.emplace(name);
  log_line("Animator \"" + controller_->name() + "\": no " + std::string(what) +
           " parameter named \"" + std::string(name) + "\"");
}

int Animator::param_index(std::string_view name, AnimParamKind kind) const {
  const int i = controller_->find_parameter(name);
  // A parameter of the wrong kind is treated like a missing one, so setters do nothing and getters
  // return 0 or false.
  if (i < 0 || controller_->parameters()[i].kind != kind) {
    warn_once(name, kind == AnimParamKind::Int ? "int" : "trigger");
    return -1;
  }
  return i;
}

// Only a changed value can let a transition fire that could not before.
void Animator::write_value(int index, int value) {
  if (values_[index] == value) return;
  values_[index] = value;
  // Any layer may have a condition on this value, so all of them must look at their transitions
  // again.
  for (LayerRun& r : layers_) r.settled = false;
}

void Animator::set_integer(std::string_view name, int value) {
  const int i = param_index(name, AnimParamKind::Int);
  if (i >= 0) write_value(i, value);
}

int Animator::get_integer(std::string_view name) const {
  const int i = param_index(name, AnimParamKind::Int);
  return i >= 0 ? values_[i] : 0;
}

// A trigger is a flag, not a count: setting it twice before it is used fires one transition.
void Animator::set_trigger(std::string_view name) {
  const int i = param_index(name, AnimParamKind::Trigger);
  if (i >= 0) write_value(i, 1);
}

void Animator::reset_trigger(std::string_view name) {
  const int i = param_index(name, AnimParamKind::Trigger);
  if (i >= 0) write_value(i, 0);
}

bool Animator::get_trigger(std::string_view name) const {
  const int i = param_index(name, AnimParamKind::Trigger);
  return i >= 0 && values_[i] != 0;
}

bool Animator::holds(const AnimCondition& c) const {
  const int v = values_[c.parameter];
  switch (c.compare) {
    case AnimCompare::Equals:
      return v == c.value;
    case AnimCompare::NotEquals:
      return v != c.value;
    case AnimCompare::Greater:
      return v > c.value;
    case AnimCompare::Less:
      return v < c.value;
    case AnimCompare::TriggerSet:
      return v != 0;
  }
  return false;
}

bool Animator::can_fire(const AnimTransition& t, int layer) const {
  const LayerRun& r = layers_[layer];
  if (t.from == kAnyState && t.to == r.state && !t.can_transition_to_self) return false;
  // Normalized time is not wrapped for looping clips. An exit time of 0.9 on a 2 s clip is met
  // from about 1.8 s and stays met in later loops.
  if (t.exit_time && normalized(layer, r.state, r.time) < *t.exit_time) return false;
  for (const AnimCondition& c : t.conditions) {
    if (!holds(c)) return false;
  }
  return true;
}

// The first transition that can fire wins, any-state ones before those of the current state, each
// in list order. When none can, the layer is put to sleep.
const AnimTransition* Animator::pick(int layer) {
  const AnimLayerDef& def = controller_->layers()[layer];
  LayerRun& r = layers_[layer];
  // Nothing fired: every transition was looked at. One whose conditions fail
  // waits on a parameter, and one that would restart its own state waits on a
  // change of state: both wake the layer. The rest wait only on the clock:
  // the first of them may fire once the normalized time reaches its exit time.
  float wake = std::numeric_limits<float>::infinity();
  const auto note = [&](const AnimTransition& t) {
    if (!t.exit_time || *t.exit_time >= wake) return;
    if (t.from == kAnyState && t.to == r.state && !t.can_transition_to_self) return;
    for (const AnimCondition& c : t.conditions)
      if (!holds(c)) return;
    wake = *t.exit_time;
  };
  for (const AnimTransition& t : def.any_state_transitions) {
    if (can_fire(t, layer)) return &t;
    note(t);
  }
  for (const AnimTransition& t : def.states[r.state].transitions) {
    if (can_fire(t, layer)) return &t;
    note(t);
  }
  // With two transitions held back only by exit times 0.5 and 0.9, wake is 0.5, so on a 2 s clip
  // the layer sleeps until 1 s. Infinity means that no transition waits on the clock alone.
  r.settled = true;
  r.wake_exit = wake;
  return nullptr;
}

const AnimTransition* Animator::pick_interrupting(int layer) const {
  const AnimLayerDef& def = controller_->layers()[layer];
  if (!def.has_interrupting) return nullptr;
  const LayerRun& r = layers_[layer];
  for (const AnimTransition& t : def.any_state_transitions) {
    // A transition to the state already being blended in is skipped; otherwise it would restart
    // the blend on each update while its conditions hold. Exit times play no part in interrupting.
    if (!t.interrupts || t.to == r.next) continue;
    bool hold = true;
    for (const AnimCondition& c : t.conditions) hold = hold && holds(c);
    if (hold) return &t;
  }
  return nullptr;
}

// Uses up only the triggers this transition tests. The caller must have ended any running blend,
// because the instant branch leaves run.next as it finds it.
void Animator::fire(const AnimTransition& t, LayerRun& run) {
  for (const AnimCondition& c : t.conditions) {
    if (c.compare == AnimCompare::TriggerSet) write_value(c.parameter, 0);
  }
  run.settled = false;
  if (t.duration <= 0.0f) {
    run.state = t.to;
    run.time = 0.0;
    return;
  }
  // The old state stays current, and its clock keeps running, until the blend ends in update().
  run.next = t.to;
  run.next_time = 0.0;
  run.blend_elapsed = 0.0;
  run.blend_duration = t.duration;
}

void Animator::update(float dt) {
  assert(dt >= 0.0f && std::isfinite(dt));
  // A zero step evaluates nothing, so triggers stay set for the next real step. Written this way,
  // the test also turns away NaN where asserts are compiled out.
  if (!(dt > 0.0f)) return;
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    LayerRun& r = layers_[i];
    r.time += dt;
    if (r.next >= 0) {
      r.next_time += dt;
      r.blend_elapsed += dt;
      if (r.blend_elapsed < r.blend_duration) {
        const AnimTransition* cut = pick_interrupting(static_cast<int>(i));
        if (cut == nullptr) continue;
        // Leave from the state that shows more, so the pose jumps the least.
        if (2.0 * r.blend_elapsed >= r.blend_duration) {
          // In a 0.4 s blend, a cut at 0.1 s leaves from the old state and one at 0.3 s from the
          // incoming state, which keeps the time it has played.
          r.state = r.next;
          r.time = r.next_time;
        }
        // Has to come before fire(): a cut with no duration does not touch next, and the old blend
        // would carry on.
        r.next = -1;
        fire(*cut, r);
        continue;
      }
      // The blend is over. The incoming state keeps the time it gathered while blending, and its
      // own transitions are tried in this same update.
      r.state = r.next;
      r.time = r.next_time;
      r.next = -1;
      r.settled = false;
    }
    // Uses the same normalized value and comparison as can_fire(), so the layer wakes on the very
    // update in which the exit time is met.
    if (r.settled && (r.wake_exit == std::numeric_limits<float>::infinity() ||
                      normalized(static_cast<int>(i), r.state, r.time) < r.wake_exit))
      continue;
    if (const AnimTransition* t = pick(static_cast<int>(i))) fire(*t, r);
  }
}

const Animator::LayerRun& Animator::run(int layer) const {
  assert(layer >= 0 && layer < static_cast<int>(layers_.size()));
  return layers_[layer];
}

float Animator::normalized(int layer, int state, double time) const {
  return static_cast<float>(time / controller_->layers()[layer].states[state].clip_length);
}

int Animator::current_state(int layer) const {
  return run(layer).state;
}

const std::string& Animator::current_state_name(int layer) const {
  return controller_->layers()[layer].states[run(layer).state].name;
}

bool Animator::is_current_state(std::string_view name, int layer) const {
  return current_state_name(layer) == name;
}

float Animator::normalized_time(int layer) const {
  const LayerRun& r = run(layer);
  return normalized(layer, r.state, r.time);
}

bool Animator::is_in_transition(int layer) const {
  return run(layer).next >= 0;
}

int Animator::next_state(int layer) const {
  return run(layer).next;
}

namespace {

// At 5 s into a 2 s clip, a looping state gives 1 s and any other holds the end at 2 s.
float clip_time_of(const AnimStateDef& state, double time) {
  const double len = state.clip_length;
  const double t = state.loop ? std::fmod(time, len) : std::min(time, len);
  return static_cast<float>(t);
}

}  // namespace

AnimLayerPose Animator::pose(int layer) const {
  const LayerRun& r = run(layer);
  const auto& states = controller_->layers()[layer].states;
  AnimLayerPose p;
  p.state = r.state;
  p.normalized_time = normalized(layer, r.state, r.time);
  p.clip_time = clip_time_of(states[r.state], r.time);
  if (r.next >= 0) {
    p.next_state = r.next;
    p.next_normalized_time = normalized(layer, r.next, r.next_time);
    p.next_clip_time = clip_time_of(states[r.next], r.next_time);
    // No division by zero here: fire() sets next only for a duration above zero.
    p.blend = static_cast<float>(r.blend_elapsed / r.blend_duration);
  }
  return p;
}

}  // namespace engine

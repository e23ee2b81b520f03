/*
 * Builds the state machine definition by appending to vectors and handing back positions, so
 * parameters, layers and states are referred to by index from then on. Nothing is ever removed or
 * reordered, which keeps those indices valid. Transitions are checked against what already exists,
 * so the parameters and states they use must be added first. The order in which transitions are
 * added is kept, since it is also their evaluation order. The checks are asserts: with NDEBUG
 * defined, the caller alone upholds these rules.
 */
#include "platform/engine/anim/animator_controller.hpp"

#include <cassert>
#include <utility>

namespace engine {

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

int AnimatorController::add_parameter(std::string name, AnimParamKind kind, int initial) {
  assert(!name.empty());
  // Must come before the move below, which takes the name's contents. An int and a trigger cannot
  // share a name either, because the lookup ignores the kind.
  assert(find_parameter(name) < 0 && "parameter names are unique");
  // A trigger's entry is forced to 0, whatever initial value was passed.
  parameters_.push_back({std::move(name), kind, kind == AnimParamKind::Int ? initial : 0});
  return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorController::add_int(std::string name, int initial) {
  return add_parameter(std::move(name), AnimParamKind::Int, initial);
}

int AnimatorController::add_trigger(std::string name) {
  return add_parameter(std::move(name), AnimParamKind::Trigger, 0);
}

int AnimatorController::add_layer(std::string name) {
  AnimLayerDef layer;
  layer.name = std::move(name);
  layers_.push_back(std::move(layer));
  return static_cast<int>(layers_.size()) - 1;
}

int AnimatorController::add_state(int layer, std::string name, float clip_length, bool loop) {
  assert(layer >= 0 && layer < static_cast<int>(layers_.size()));
  assert(clip_length > 0.0f && "a clip lasts some time");
  assert(find_state(layer, name) < 0 && "state names are unique within a layer");
  AnimStateDef state;
  state.name = std::move(name);
  state.clip_length = clip_length;
  state.loop = loop;
  // Bound by reference so that the push reaches the layer itself; a copy would be dropped on
  // return.
  auto& states = layers_[layer].states;
  states.push_back(std::move(state));
  return static_cast<int>(states.size()) - 1;
}

// The state must already have been added. Without this call the default stays 0, the first state
// of the layer.
void AnimatorController::set_default_state(int layer, int state) {
  assert(layer >= 0 && layer < static_cast<int>(layers_.size()));
  assert(state >= 0 && state < static_cast<int>(layers_[layer].states.size()));
  layers_[layer].default_state = state;
}

void AnimatorController::add_transition(int layer, AnimTransition t) {
  assert(layer >= 0 && layer < static_cast<int>(layers_.size()));
  AnimLayerDef& def = layers_[layer];
  [[maybe_unused]] const int state_count = static_cast<int>(def.states.size());
  assert(t.to >= 0 && t.to < state_count);
  assert(t.from == kAnyState || (t.from >= 0 && t.from < state_count));
  assert(t.duration >= 0.0f);
  // Without either, an any-state transition would refire on every update.
  assert((t.exit_time.has_value() || !t.conditions.empty()) && "a transition needs a cause");
  for ([[maybe_unused]] const AnimCondition& c : t.conditions) {
    assert(c.parameter >= 0 && c.parameter < static_cast<int>(parameters_.size()));
    // Compares two yes/no answers, so both mismatches fail: an int tested with TriggerSet (true
    // against false) and a trigger tested with Equals (false against true).
    assert((c.compare == AnimCompare::TriggerSet) ==
               (parameters_[c.parameter].kind == AnimParamKind::Trigger) &&
           "triggers are tested with TriggerSet, ints with comparisons");
  }
  assert((!t.interrupts || (t.from == kAnyState && !t.exit_time.has_value())) &&
         "only any-state transitions without exit time cut cross-fades");
  if (t.from == kAnyState) {
    // Once one any-state transition interrupts, the flag stays set for the layer. It is read from
    // t before the next line moves t away.
    def.has_interrupting = def.has_interrupting || t.interrupts;
    def.any_state_transitions.push_back(std::move(t));
  } else {
    def.states[t.from].transitions.push_back(std::move(t));
  }
}

int AnimatorController::find_parameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::find_state(int layer, std::string_view name) const {
  // The parameter hides the method of the same name, hence this->. That method also checks the
  // index.
  const auto& states = this->layer(layer).states;
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const AnimLayerDef& AnimatorController::layer(int index) const {
  assert(index >= 0 && index < static_cast<int>(layers_.size()));
  return layers_[index];
}

}  // namespace engine

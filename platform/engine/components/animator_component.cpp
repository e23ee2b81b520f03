/*
 * Wraps an optional animator run so that callers need not check for a controller, and keeps the
 * list of runs to advance. Enabling a component puts it on the system's list and disabling takes
 * it off. Once a frame the system passes the clock's step to each listed component, which scales
 * it by its own speed before updating its run.
 */
#include "platform/engine/components/animator_component.hpp"

#include <algorithm>

#include "platform/engine/components/animation_system.hpp"
#include "platform/engine/core/prefetch.hpp"
#include "platform/engine/core/world.hpp"

namespace engine {

// --- AnimatorComponent ---------------------------------------------------------------------

AnimatorComponent::AnimatorComponent(std::shared_ptr<const AnimatorController> controller) {
  set_controller(std::move(controller));
}

AnimatorComponent::AnimatorComponent(const AnimatorComponent& other)
    : Component(other), speed(other.speed) {
  // The listed flag is not copied, so the copy stays off the system's list until it is enabled
  // itself.
  set_controller(other.controller_);
}

std::unique_ptr<Component> AnimatorComponent::clone() const {
  return std::make_unique<AnimatorComponent>(*this);
}

void AnimatorComponent::set_controller(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // The old run goes first, so a null controller leaves none and even setting the same controller
  // again restarts it.
  run_.reset();
  if (controller_ != nullptr) run_.emplace(controller_);
}

// Guards the per-layer reads: without a run, or with a layer outside 0 to layer_count() - 1, they
// return their neutral value.
bool AnimatorComponent::valid_layer(int layer) const {
  return run_.has_value() && layer >= 0 && layer < run_->layer_count();
}

void AnimatorComponent::set_integer(std::string_view name, int value) {
  if (run_.has_value()) run_->set_integer(name, value);
}
int AnimatorComponent::get_integer(std::string_view name) const {
  return run_.has_value() ? run_->get_integer(name) : 0;
}
void AnimatorComponent::set_trigger(std::string_view name) {
  if (run_.has_value()) run_->set_trigger(name);
}
void AnimatorComponent::reset_trigger(std::string_view name) {
  if (run_.has_value()) run_->reset_trigger(name);
}
bool AnimatorComponent::get_trigger(std::string_view name) const {
  return run_.has_value() && run_->get_trigger(name);
}

float AnimatorComponent::normalized_time(int layer) const {
  return valid_layer(layer) ? run_->normalized_time(layer) : 0.0f;
}
int AnimatorComponent::current_state(int layer) const {
  return valid_layer(layer) ? run_->current_state(layer) : 0;
}
const std::string& AnimatorComponent::current_state_name(int layer) const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  return valid_layer(layer) ? run_->current_state_name(layer) : none;
}
bool AnimatorComponent::is_current_state(std::string_view name, int layer) const {
  return valid_layer(layer) && run_->is_current_state(name, layer);
}
bool AnimatorComponent::is_in_transition(int layer) const {
  return valid_layer(layer) && run_->is_in_transition(layer);
}

void AnimatorComponent::advance(float dt) {
  const float step = dt * speed;
  // A zero or negative speed holds the run; it never plays backwards.
  if (run_.has_value() && step > 0.0f) run_->update(step);
}

void AnimatorComponent::on_enable() {
  world().system<AnimationSystem>().add(*this);
}

void AnimatorComponent::on_disable() {
  // Looks the system up without requiring it, so disabling also works when the world has none.
  if (AnimationSystem* s = world().find_system<AnimationSystem>()) s->remove(*this);
}

// --- AnimationSystem -----------------------------------------------------------------------

void AnimationSystem::add(AnimatorComponent& a) {
  // The flag keeps a component from being listed twice, and so advanced twice in a frame, without
  // searching the list.
  if (a.listed_) return;
  a.listed_ = true;
  animators_.push_back(&a);
}

void AnimationSystem::remove(AnimatorComponent& a) {
  if (!a.listed_) return;
  a.listed_ = false;
  std::erase(animators_, &a);
}

void AnimationSystem::animation_phase() {
  const float dt = owner_.clock().dt();
  // Written as a negation so that a NaN step is turned away too.
  if (!(dt > 0.0f)) return;
  // A few animators ahead are fetched while this one runs: they lie all over memory.
  constexpr std::size_t kAhead = 8;
  // The count is taken once, so the list must not shrink during the walk.
  const std::size_t n = animators_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // With 10 animators only the first two steps fetch ahead, for entries 8 and 9.
    if (i + kAhead < n) prefetch_lines(animators_[i + kAhead], 3);
    animators_[i]->advance(dt);
  }
}

}  // namespace engine

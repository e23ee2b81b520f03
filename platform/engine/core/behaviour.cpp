/*
 * Forwards delayed calls and routines to the world's scheduler and routine runner, both timed by
 * game time.
 */
#include "platform/engine/core/behaviour.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"

namespace engine {

// The due time is absolute: a delay of 1.5 at game time 12.0 gives 13.5, and time scale 0 holds it
// off.
void Behaviour::schedule_method(Scheduler::Method method, Label label, float delay) {
  World& w = world();
  w.scheduler().schedule(*this, method, label, w.clock().game_time() + static_cast<double>(delay));
}

void Behaviour::cancel_invoke(Label label) {
  world().scheduler().cancel(*this, label);
}
void Behaviour::cancel_all_invokes() {
  world().scheduler().cancel_all(*this);
}
bool Behaviour::is_invoking(Label label) const {
  return world().scheduler().pending(*this, label);
}

RoutineId Behaviour::start_routine(Label name, Routine routine) {
  // Only the object's activity is tested, so a disabled behaviour on an active object can still
  // start one.
  if (!scene_object().active_in_hierarchy()) {
    log_line(std::string("routine ") + std::string(name.view()) + " not started: \"" +
             scene_object().name() + "\" is inactive");
    return {};
  }
  World& w = world();
  return w.routines().start(*this, name, std::move(routine), w.clock().game_time());
}

void Behaviour::stop_routine(Label name) {
  world().routines().stop_named(*this, name);
}
// Goes by id alone, without passing this behaviour.
void Behaviour::stop_routine(RoutineId id) {
  world().routines().stop(id);
}
void Behaviour::stop_all_routines() {
  world().routines().stop_all(*this);
}
bool Behaviour::routine_running(RoutineId id) const {
  return world().routines().running(id);
}

}  // namespace engine

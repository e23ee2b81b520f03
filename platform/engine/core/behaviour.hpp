#pragma once
// Base of every game behaviour. A behaviour class derives from this directly
// and nothing derives from it in turn. Public fields are tuning values and
// scene references with their defaults set in the class; working state is
// private. Each class lists its public fields and operations in class_info().

#include <cstdint>
#include <memory>

#include "platform/engine/core/class_info.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/label.hpp"
#include "platform/engine/core/routine.hpp"
#include "platform/engine/core/scheduler.hpp"

namespace engine {

class Collider;
class World;

class Behaviour : public Component {
 public:
  ~Behaviour() override = default;

  virtual const ClassInfo& class_info() const = 0;
  std::unique_ptr<Component> clone() const final { return class_info().clone(*this); }
  const char* kind_name() const final { return class_info().name.data(); }

  bool started() const { return started_; }

  // Scheduled calls: run `method` (one of this behaviour's own operations)
  // after `delay` seconds of game time. The label is the operation's name.
  template <class T>
  void invoke(void (T::*method)(), Label label, float delay) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    schedule_method(static_cast<Scheduler::Method>(method), label, delay);
  }
  void cancel_invoke(Label label);
  void cancel_all_invokes();
  bool is_invoking(Label label) const;

  // Routines: run at once to the first wait; stopped when this behaviour's
  // object stops being active, or by name.
  RoutineId start_routine(Label name, Routine routine);
  void stop_routine(Label name);
  void stop_routine(RoutineId id);
  void stop_all_routines();
  bool routine_running(RoutineId id) const;

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other) {}

  // Once, before the first update, in the frame after it was first enabled.
  virtual void start() {}
  // Phase 4: every frame while active and enabled.
  virtual void update() { empty_update_ = true; }
  // Phase 10: after navigation, animation and audio, for cameras that follow what moved.
  virtual void late_update() { empty_late_update_ = true; }
  // Phase 3: a trigger collider on this object was entered or left.
  virtual void on_trigger_enter(Collider&) {}
  virtual void on_trigger_exit(Collider&) {}

 private:
  friend class World;
  void schedule_method(Scheduler::Method method, Label label, float delay);
  bool started_ = false;
  bool start_queued_ = false;
  // Set by the empty updates above: the world stops calling a behaviour's class
  // that has none of its own, so the many parts without one cost a frame nothing.
  bool empty_update_ = false;
  bool empty_late_update_ = false;
  std::uint64_t creation_seq_ = 0;
};

}  // namespace engine

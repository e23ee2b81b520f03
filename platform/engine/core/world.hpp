#pragma once
// The world: every scene object, the frame loop and the services behaviours
// reach (clock, random, input, saved store, systems). One thread, one loop.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/clock.hpp"
#include "platform/engine/core/input.hpp"
#include "platform/engine/core/object_table.hpp"
#include "platform/engine/core/phase_times.hpp"
#include "platform/engine/core/routine_runner.hpp"
#include "platform/engine/core/scene_object.hpp"
#include "platform/engine/core/scene_registry.hpp"
#include "platform/engine/core/scheduler.hpp"
#include "platform/engine/core/transform_watch.hpp"
#include "platform/engine/core/world_system.hpp"
#include "platform/engine/math/random.hpp"
#include "platform/engine/store/int_store.hpp"

namespace engine {

class Collider;

// What the transcript and the inspector watch. Every callback is optional.
struct WorldObservers {
  std::function<void(const SceneObject&, bool active)> active;
  std::function<void(const SceneObject&, std::string_view operation)> call;
  std::function<void(int build_index)> scene;
};

class World {
 public:
  explicit World(std::uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- Frame -------------------------------------------------------------
  // One frame in the fixed phase order (see world.cpp, run_frame).
  void run_frame(float unscaled_dt);
  // Adds each following frame's time in each phase to `into` (not owned; it must outlive
  // the timing or be replaced first); null stops timing.
  void time_phases(PhaseTimes* into) { phase_times_ = into; }

  // ---- Scenes ------------------------------------------------------------
  SceneRegistry& scenes() { return scenes_; }
  int current_scene() const { return current_scene_; }
  // Takes effect at the end of the current frame.
  void load_scene(int build_index);
  // Loads at once; for start-up, outside any frame.
  void load_scene_now(int build_index);
  std::optional<int> pending_load() const { return pending_load_; }

  // ---- Objects -----------------------------------------------------------
  SceneObject& create_object(std::string name, Transform* parent = nullptr);
  // Copies an object with its children and components; references inside the
  // copied hierarchy point at the copies.
  SceneObject& instantiate(const SceneObject& original, glm::vec3 position, glm::quat rotation,
                           Transform* parent = nullptr);
  // Queued: the object (with its children) disappears at the end of the frame. It takes
  // the object itself, which the caller holds for the length of its call; across frames
  // callers keep handles, and *handle ends the operation when the target is gone. A
  // handle parameter would protect no one more: a handle made from a pointer kept past
  // the object's end reads the freed object to find its id.
  void destroy(SceneObject& object);
  void destroy(Component& component);
  // Marks the object's root to survive scene loads.
  void dont_destroy_on_load(SceneObject& object);

  // Active objects only, in creation order.
  SceneObject* find(std::string_view name) const;
  SceneObject* find_with_tag(std::string_view tag) const;
  // Any object, active or not, in creation order.
  SceneObject* find_any(std::string_view name) const;
  // Every object with this tag (any but the default "Untagged", which reads as none),
  // active or not, in creation order, until it is freed at the end of the frame of its
  // destruction. Kept as tags are set and objects are copied and freed, so that a look
  // for the few tagged objects does not pass over every object.
  std::span<SceneObject* const> objects_tagged(std::string_view tag) const;
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

  // Live behaviours (not queued for destruction) of one class, in creation order.
  std::vector<Behaviour*> behaviours_of(std::string_view class_name) const;
  // Live components (behaviours included) whose kind is `kind`, active or not.
  std::size_t count_components(std::string_view kind) const;
  template <class T>
  T* find_object_of_type() const {
    for (Behaviour* b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b);
          t != nullptr && !b->destroyed_ && b->is_active_and_enabled())
        return t;
    return nullptr;
  }
  const std::vector<Behaviour*>& all_behaviours() const { return behaviours_; }

  // Runs any deferred lifecycle calls at scope end; scene builders and copies
  // use it so fields are set before awake and on_enable run.
  class BuildScope {
   public:
    explicit BuildScope(World& w) : w_(w) { ++w_.lifecycle_suspended_; }
    ~BuildScope() {
      if (--w_.lifecycle_suspended_ == 0) w_.flush_deferred();
    }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& w_;
  };

  // ---- Services ----------------------------------------------------------
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  IntStore& store() { return *store_; }
  // The world does not own an outside store; it must outlive the world.
  void set_store(IntStore* store) { store_ = store != nullptr ? store : &default_store_; }

  // By a slot of the system's type, so that the many look-ups a frame (every
  // animal's, each frame) cost an index and not a search by type.
  template <class S>
  S& system() {
    const std::size_t slot = system_slot<S>();
    if (slot < system_by_slot_.size() && system_by_slot_[slot] != nullptr)
      return static_cast<S&>(*system_by_slot_[slot]);
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    systems_.emplace_back(std::type_index(typeid(S)), std::move(owned));
    if (slot >= system_by_slot_.size()) system_by_slot_.resize(slot + 1, nullptr);
    system_by_slot_[slot] = &ref;
    return ref;
  }
  template <class S>
  S* find_system() const {
    const std::size_t slot = system_slot<S>();
    return slot < system_by_slot_.size() ? static_cast<S*>(system_by_slot_[slot]) : nullptr;
  }

  WorldObservers& observers() { return observers_; }

  // The application asks to end, with a process exit status.
  void request_quit(int status) { quit_status_ = status; }
  std::optional<int> quit_requested() const { return quit_status_; }

  // ---- Engine-internal entry points --------------------------------------
  Object* lookup(ObjectId id) const { return table_.get(id); }
  // Objects removed from the table so far: a handle's object found at one count is
  // the same live object while the count stands.
  std::uint64_t object_removals() const { return table_.removals(); }
  // Asks for what lookup(id) will read, for passes over many ids; a hint only.
  void prefetch_lookup(ObjectId id) const { table_.prefetch(id); }
  // Which transforms changed, for readers that keep poses of their own.
  TransformWatch& transform_watch() { return transform_watch_; }
  RoutineRunner& routines() { return routines_; }
  Scheduler& scheduler() { return scheduler_; }
  // Calls f, catching the engine error: one log line, then the frame goes on.
  template <class F>
  void guarded(const Object* who, std::string_view where, F&& f) {
    try {
      f();
    } catch (const MissingReference& e) {
      report_missing(who, where, e.what());
    }
  }
  // A press of a UI button or a script call: the operation by name.
  bool call_operation(Behaviour& target, std::string_view operation, double arg = 0.0);
  // Phase 3: reports a trigger enter or leave to the behaviours on `target`.
  void send_trigger(SceneObject& target, Collider& other, bool enter);
  void report_missing(const Object* who, std::string_view where, const char* what);

 private:
  friend class SceneObject;
  friend class Component;
  friend class Transform;

  void register_object(Object& o);
  void component_added(Component& c);
  void activate_component(Component& c);
  void deactivate_component(Component& c, bool object_going_inactive);
  void refresh_active(SceneObject& g);
  void flush_deferred();
  void queue_start(Behaviour& b);
  // Clears b's dormant mark: it has just been enabled or started.
  void wake_behaviour(const Behaviour& b);
  void destroy_now(SceneObject& g);
  void destroy_component_now(Component& c);
  // Into and out of tagged_, under the object's tag as it is now.
  void index_tag(SceneObject& g);
  static bool created_before(const SceneObject* a, const SceneObject* b);
  void unindex_tag(SceneObject& g);
  void process_destroy_queue();
  // Takes the behaviours marked destroyed off the update list (see behaviours_dirty_).
  void drop_destroyed_behaviours();
  void do_scene_load(int build_index);
  SceneObject& clone_tree(const SceneObject& src, Transform* parent,
                          std::vector<std::pair<ObjectId, ObjectId>>& map);

  // Phases.
  void phase_start();
  void phase_physics();
  void phase_update();
  void phase_scheduled_calls();
  void phase_routines();
  void phase_navigation();
  void phase_animation();
  void phase_audio();
  void phase_late_update();
  void phase_end_of_frame();

  // Before the objects and systems: it outlives both.
  TransformWatch transform_watch_;
  ObjectTable table_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  // The registered objects by tag, each list in creation order; "Untagged" is left out.
  std::map<std::string, std::vector<SceneObject*>, std::less<>> tagged_;
  std::vector<Behaviour*> behaviours_;
  // Beside each behaviour: which of its updates are found empty, and whether it was not
  // enabled and started when last looked at (dormant: an animal's carcass waiting
  // inactive for its death, say), so the phases skip it without touching the behaviour
  // itself. The dormant mark is cleared as the behaviour is enabled or started.
  static constexpr std::uint8_t kQuietUpdate = 1, kQuietLateUpdate = 2, kDormant = 4;
  std::vector<std::uint8_t> behaviour_quiet_;
  std::vector<Behaviour*> start_queue_;
  std::vector<Behaviour*> start_scratch_;
  std::vector<Component*> deferred_;
  std::vector<SceneObject*> destroy_queue_;
  std::vector<Component*> component_destroy_queue_;
  int lifecycle_suspended_ = 0;
  PhaseTimes* phase_times_ = nullptr;
  std::uint64_t next_seq_ = 1;
  bool behaviours_dirty_ = false;

  SceneRegistry scenes_;
  int current_scene_ = -1;
  std::optional<int> pending_load_;

  Clock clock_;
  Random random_;
  Input input_;
  MemoryStore default_store_;
  IntStore* store_ = &default_store_;
  Scheduler scheduler_;
  RoutineRunner routines_;
  std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;
  // The same systems by the slot of their type (null where a type has none here).
  std::vector<WorldSystem*> system_by_slot_;
  static std::size_t next_system_slot();
  template <class S>
  static std::size_t system_slot() {
    static const std::size_t slot = next_system_slot();
    return slot;
  }
  WorldObservers observers_;
  std::optional<int> quit_status_;
};

}  // namespace engine

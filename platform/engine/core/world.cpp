/*
 * Runs one world frame by frame and carries its objects from creation to freeing. Creating,
 * copying or reactivating objects leads through activate_component, which sends awake and
 * on_enable and queues start for the next start phase. The update phases then walk a list of
 * behaviours in creation order, with a byte of skip marks beside each one. Destruction is queued
 * and worked off at the end of the frame, where a pending scene load also runs, so code called by
 * a phase can go on using an object it has just destroyed. Calls into behaviours pass through
 * guarded, which turns a missing reference into one log line.
 */
#include "platform/engine/core/world.hpp"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <string>

#include "platform/engine/core/prefetch.hpp"
#include "platform/engine/log/log.hpp"

namespace engine {

Object* lookup_object(const World* world, ObjectId id) {
  return world->lookup(id);
}

std::uint64_t object_removals(const World* world) {
  return world->object_removals();
}

// The counter is shared by all worlds in the process, and system_slot draws from it once per
// system type. A world's slot table can therefore have gaps: if it creates only the type with slot
// 1, the table grows to two entries and entry 0 stays null.
std::size_t World::next_system_slot() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1);
}

World::World(std::uint64_t seed)
    : random_(seed), routines_([this](const Behaviour* b, Label name, const char* what) {
        std::string where = "routine ";
        where += name.view();
        report_missing(b, where, what);
      }) {}

// Routines and scheduled calls are dropped while the behaviours they belong to still exist; the
// objects are freed after them.
World::~World() {
  routines_.stop_everything();
  scheduler_.clear();
  // Objects go without lifecycle calls: the program is ending.
  objects_.clear();
}

// ---------------------------------------------------------------------------
// The frame. This is the one place that fixes the order of the phases.
void World::run_frame(float unscaled_dt) {
  using P = PhaseTimes;
  PhaseStopwatch watch(phase_times_);  // times each phase while asked to (time_phases)
  clock_.advance(unscaled_dt);  // 1. advance the clock ...
  input_.begin_frame();         //    ... and sample input (down / up this frame, held)
  watch.lap(P::clock_and_input);
  phase_start();  // 2. start on behaviours enabled since the last frame
  watch.lap(P::start);
  phase_physics();  // 3. kinematic bodies, spin, trigger enter and leave
  watch.lap(P::physics);
  phase_update();  // 4. per-frame update, in creation order
  watch.lap(P::update);
  phase_scheduled_calls();  // 5. scheduled calls due by game time
  watch.lap(P::scheduled_calls);
  phase_routines();  // 6. routines: frame waits, then due timed waits
  watch.lap(P::routines);
  phase_navigation();  // 7. navigation agents advance by the scaled step
  watch.lap(P::navigation);
  phase_animation();  // 8. animators advance by the scaled step
  watch.lap(P::animation);
  phase_audio();  // 9. sources and listener to the mixer, by the unscaled step
  watch.lap(P::audio);
  phase_late_update();  // 10. late update (the camera rig)
  watch.lap(P::late_update);
  phase_end_of_frame();  // 11. commit the store, destroy queued objects, load a scene
  watch.lap(P::end_of_frame);
}

// Swapping the queue into a scratch list lets start() enable further behaviours: those land in the
// empty start_queue_ and wait for the next frame. The queue is in the order of enabling, hence the
// sort by creation.
void World::phase_start() {
  start_scratch_.clear();
  std::swap(start_scratch_, start_queue_);
  std::stable_sort(
      start_scratch_.begin(), start_scratch_.end(),
      [](const Behaviour* a, const Behaviour* b) { return a->creation_seq_ < b->creation_seq_; });
  for (Behaviour* b : start_scratch_) {
    // Cleared before the test below, so that a behaviour disabled before its start can be queued
    // again when it is next enabled.
    b->start_queued_ = false;
    if (b->started_ || !b->enable_called_) continue;
    // Set before the call: a start() that ends in a missing reference is not tried again, and the
    // behaviour still gets its updates.
    b->started_ = true;
    wake_behaviour(*b);
    guarded(b, "start", [b] { b->start(); });
  }
}

// Systems by index: a behaviour called from a phase (a trigger report) may
// create a system, which moves the list.
void World::phase_physics() {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->physics_phase();
}

// How far ahead the behaviour phases fetch the behaviours they will call.
constexpr std::size_t kAhead = 8;

void World::phase_update() {
  // Behaviours added during the phase wait for their start next frame.
  const std::size_t n = behaviours_.size();
  // Either mark is enough to skip. Testing the byte first means that a skipped behaviour's own
  // memory is not read, and the prefetch below follows the same rule.
  constexpr std::uint8_t kSkip = kQuietUpdate | kDormant;
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kAhead < n && !(behaviour_quiet_[i + kAhead] & kSkip))
      prefetch_lines(behaviours_[i + kAhead], 2);
    if (behaviour_quiet_[i] & kSkip) continue;
    Behaviour* b = behaviours_[i];
    if (!(b->enable_called_ && b->started_)) {
      // The mark is set here, when a behaviour is found not ready, and not at the moment it is
      // disabled. From then on it is passed over until wake_behaviour clears the mark, so any new
      // way to enable or start a behaviour has to call that too.
      behaviour_quiet_[i] |= kDormant;
      continue;
    }
    guarded(b, "update", [b] { b->update(); });
    // Looked at after the call, so one call is made before the behaviour is skipped.
    // wake_behaviour clears only kDormant, so this mark outlasts disabling and enabling again.
    if (b->empty_update_) behaviour_quiet_[i] |= kQuietUpdate;
  }
}

void World::phase_scheduled_calls() {
  scheduler_.run_phase(clock_.game_time(), [this](Behaviour& b, Scheduler::Method m, Label label) {
    if (observers_.call) observers_.call(b.scene_object(), label.view());
    guarded(&b, label.view(), [&] { (b.*m)(); });
  });
}

void World::phase_routines() {
  routines_.run_phase(clock_.game_time());
}

void World::phase_navigation() {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->navigation_phase();
}

void World::phase_animation() {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->animation_phase();
}

void World::phase_audio() {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->audio_phase();
}

// Works as phase_update does, with its own quiet bit, so a behaviour with an empty update can
// still get its late update. The dormant bit is common to both: set in one phase, it also holds in
// the other.
void World::phase_late_update() {
  const std::size_t n = behaviours_.size();
  constexpr std::uint8_t kSkip = kQuietLateUpdate | kDormant;
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kAhead < n && !(behaviour_quiet_[i + kAhead] & kSkip))
      prefetch_lines(behaviours_[i + kAhead], 2);
    if (behaviour_quiet_[i] & kSkip) continue;
    Behaviour* b = behaviours_[i];
    if (!(b->enable_called_ && b->started_)) {
      behaviour_quiet_[i] |= kDormant;
      continue;
    }
    guarded(b, "late update", [b] { b->late_update(); });
    if (b->empty_late_update_) behaviour_quiet_[i] |= kQuietLateUpdate;
  }
}

void World::phase_end_of_frame() {
  store_->commit();
  process_destroy_queue();
  if (pending_load_) {
    const int index = *pending_load_;
    // Emptied before the load runs, so that a load_scene call made by an awake or on_enable during
    // the load is kept for the end of the next frame.
    pending_load_.reset();
    do_scene_load(index);
  }
}

// ---------------------------------------------------------------------------
// Errors

void World::report_missing(const Object* who, std::string_view where, const char* what) {
  // A null `who` fails both casts and is reported as "engine". For a component on an object named
  // Gate that fails in its start, the line reads: missing reference in, the component's kind, on
  // "Gate" (start):, then the error's text.
  std::string line = "missing reference in ";
  if (const auto* c = dynamic_cast<const Component*>(who)) {
    line += c->kind_name();
    line += " on \"" + c->scene_object().name() + "\"";
  } else if (const auto* g = dynamic_cast<const SceneObject*>(who)) {
    line += "\"" + g->name() + "\"";
  } else {
    line += "engine";
  }
  line += " (";
  line += where;
  line += "): ";
  line += what;
  log_line(line);
}

// False means only that the class has no operation of this name. An operation that stops at a
// missing reference still returns true, since guarded has caught and logged the error.
bool World::call_operation(Behaviour& target, std::string_view operation, double arg) {
  const OperationInfo* op = target.class_info().operation(operation);
  if (op == nullptr) return false;
  if (observers_.call) observers_.call(target.scene_object(), operation);
  guarded(&target, operation, [&] { op->invoke(target, arg); });
  return true;
}

void World::send_trigger(SceneObject& target, Collider& other, bool enter) {
  // Index loop: a handler may add components.
  for (std::size_t i = 0; i < target.components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(target.components_[i].get());
    // The test is for enabled, not for started, so a behaviour enabled after this frame's start
    // phase can get a trigger call before its start().
    if (b == nullptr || !b->enable_called_) continue;
    if (enter)
      guarded(b, "trigger enter", [&] { b->on_trigger_enter(other); });
    else
      guarded(b, "trigger leave", [&] { b->on_trigger_exit(other); });
  }
}

// ---------------------------------------------------------------------------
// Objects and lifecycle

void World::register_object(Object& o) {
  o.world_ = this;
  o.id_ = table_.add(&o);
}

// Objects are appended as they are created, which is what gives find and find_any their creation
// order. The list holds pointers, so the returned reference stays good when the list grows.
SceneObject& World::create_object(std::string name, Transform* parent) {
  auto owned = std::make_unique<SceneObject>(std::move(name));
  SceneObject& g = *owned;
  register_object(g);
  g.creation_seq_ = next_seq_++;
  objects_.push_back(std::move(owned));
  if (parent != nullptr) g.transform().set_parent(parent, false);
  return g;
}

// Sequence numbers only rise, so appending keeps behaviours_ sorted, as the binary search in
// wake_behaviour needs. The two lists must grow and shrink together, since a behaviour and its
// marks share an index.
void World::component_added(Component& c) {
  register_object(c);
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    b->creation_seq_ = next_seq_++;
    behaviours_.push_back(b);
    behaviour_quiet_.push_back(0);
  }
  if (lifecycle_suspended_ > 0) {
    deferred_.push_back(&c);
    return;
  }
  activate_component(c);
}

// Runs when the outermost BuildScope closes. The list is swapped out first, so components deferred
// by a scope opened inside an awake go into a fresh list, which that scope flushes itself.
void World::flush_deferred() {
  // Index loop: awake may create more objects, which run at once.
  std::vector<Component*> batch;
  batch.swap(deferred_);
  for (Component* c : batch)
    if (!c->destroyed_) activate_component(*c);
}

// Sends awake once in a component's life and on_enable once per enabling. The flags make repeated
// calls harmless: a component already awake and enabled passes through with nothing sent.
void World::activate_component(Component& c) {
  SceneObject& g = c.scene_object();
  if (!g.active_in_hierarchy_ || c.destroyed_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    guarded(&c, "awake", [&c] { c.awake(); });
    if (!g.active_in_hierarchy_) return;  // awake turned its object off
  }
  // enabled_ is read after awake has run, so a component that turns itself off in awake gets no
  // on_enable.
  if (c.enabled_ && !c.enable_called_) {
    // Set before the call so that a deactivation from inside on_enable sends the matching
    // on_disable. That clears the flag again, and the test below then leaves start unqueued.
    c.enable_called_ = true;
    guarded(&c, "on enable", [&c] { c.on_enable(); });
    if (auto* b = dynamic_cast<Behaviour*>(&c); b != nullptr && c.enable_called_) {
      queue_start(*b);
      wake_behaviour(*b);
    }
  }
}

void World::deactivate_component(Component& c, bool object_going_inactive) {
  // Routines stop when the object goes inactive or the component is destroyed, but go on when only
  // the component is disabled. This stands above the early return because a behaviour that is not
  // enabled may have routines too.
  if (object_going_inactive)
    if (auto* b = dynamic_cast<Behaviour*>(&c)) routines_.stop_all(*b);
  if (!c.enable_called_) return;
  c.enable_called_ = false;
  guarded(&c, "on disable", [&c] { c.on_disable(); });
}

// Finds the behaviour's index by its sequence number and clears one bit there: marks of 5 (quiet
// update and dormant) become 1. It is needed at enabling for a behaviour that has started before,
// and at start for one marked dormant while it waited.
void World::wake_behaviour(const Behaviour& b) {
  // The list is in creation order (compaction keeps it so).
  const auto it = std::lower_bound(
      behaviours_.begin(), behaviours_.end(), b.creation_seq_,
      [](const Behaviour* x, std::uint64_t seq) { return x->creation_seq_ < seq; });
  if (it != behaviours_.end() && *it == &b)
    behaviour_quiet_[static_cast<std::size_t>(it - behaviours_.begin())] &= ~kDormant;
}

void World::queue_start(Behaviour& b) {
  if (b.started_ || b.start_queued_) return;
  b.start_queued_ = true;
  start_queue_.push_back(&b);
}

// Recomputes whether an object is active from its own switch and its parent's state, then passes a
// change down the tree. An unchanged object ends the walk, since the state of everything below
// depends on it.
void World::refresh_active(SceneObject& g) {
  const Transform* parent = g.transform_.parent();
  const bool now =
      g.active_self_ && (parent == nullptr || parent->scene_object().active_in_hierarchy_);
  if (now == g.active_in_hierarchy_) return;
  // Stored before any component is touched, because activate_component and the children's own
  // refresh read it.
  g.active_in_hierarchy_ = now;
  if (now) {
    if (lifecycle_suspended_ > 0) {
      // A component may already be on the deferred list. Being listed twice does no harm, as its
      // flags let awake and on_enable through only once.
      for (auto& c : g.components_) deferred_.push_back(c.get());
    } else {
      for (std::size_t i = 0; i < g.components_.size(); ++i) activate_component(*g.components_[i]);
    }
  } else {
    for (std::size_t i = 0; i < g.components_.size(); ++i)
      deactivate_component(*g.components_[i], true);
  }
  for (std::size_t i = 0; i < g.transform_.children_.size(); ++i)
    if (SceneObject* child = g.transform_.children_[i].get()) refresh_active(*child);
}

// The flag takes effect at once: the find functions skip the object from here on, although it goes
// on running until the queue is processed.
void World::destroy(SceneObject& object) {
  if (object.destroy_queued_) return;
  object.destroy_queued_ = true;
  destroy_queue_.push_back(&object);
}

void World::destroy(Component& component) {
  if (component.destroyed_) return;
  if (std::find(component_destroy_queue_.begin(), component_destroy_queue_.end(), &component) !=
      component_destroy_queue_.end())
    return;
  component_destroy_queue_.push_back(&component);
}

// Handlers run in the order on_disable, on_destroy, and a component that never had its awake gets
// no on_destroy. The memory stays until the caller frees it; here the component only leaves the
// lists and the id table.
void World::destroy_component_now(Component& c) {
  if (c.destroyed_) return;
  deactivate_component(c, true);
  if (c.awoken_) guarded(&c, "on destroy", [&c] { c.on_destroy(); });
  c.destroyed_ = true;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    // Stopped a second time, because on_disable or on_destroy may have started new routines.
    routines_.stop_all(*b);
    if (b->start_queued_) std::erase(start_queue_, b);
    behaviours_dirty_ = true;
  }
  std::erase(deferred_, &c);
  table_.remove(c.id());
}

void World::destroy_now(SceneObject& g) {
  // Children first, so a parent's on_destroy still finds its own components.
  while (!g.transform_.children_.empty()) {
    SceneObject* child = g.transform_.children_.back().get();
    // Taken off the list before the recursion, so the loop moves on even past a null entry and
    // also picks up children that a handler adds meanwhile.
    g.transform_.children_.pop_back();
    if (child != nullptr) destroy_now(*child);
  }
  for (auto& c : g.components_) destroy_component_now(*c);
  if (Transform* parent = g.transform_.parent()) {
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), Handle<SceneObject>(&g)),
                   siblings.end());
  }
  // Set for children as well, which were never queued themselves, so that searches made by later
  // handlers pass over them.
  g.destroy_queued_ = true;
  unindex_tag(g);
  table_.remove(g.id());
  // A null world marks the object as finished. process_destroy_queue reads it both to skip queued
  // objects that already went with their parent and to choose which objects to free.
  g.world_ = nullptr;
}

// Closes the gaps in place and keeps the order: with the middle one of three behaviours destroyed,
// the third moves from index 2 to 1 together with its marks. It reads destroyed_ through the
// pointers, so it must run before the behaviours are freed.
void World::drop_destroyed_behaviours() {
  if (!behaviours_dirty_) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    if (behaviours_[i]->destroyed_) continue;
    behaviours_[kept] = behaviours_[i];
    behaviour_quiet_[kept] = behaviour_quiet_[i];
    ++kept;
  }
  behaviours_.resize(kept);
  behaviour_quiet_.resize(kept);
  behaviours_dirty_ = false;
}

// Each round swaps the queues into local lists, so handlers can queue more without disturbing the
// loops. Destroyed objects stay allocated until all rounds are done, which keeps the owner and
// queue pointers used here valid.
void World::process_destroy_queue() {
  if (destroy_queue_.empty() && component_destroy_queue_.empty()) return;
  // Destroy handlers may queue more; keep going until the queues are empty.
  while (!destroy_queue_.empty() || !component_destroy_queue_.empty()) {
    std::vector<Component*> comps;
    comps.swap(component_destroy_queue_);
    for (Component* c : comps) destroy_component_now(*c);
    // The behaviours among them leave the update list before they are freed just below: the
    // list is read through its pointers.
    drop_destroyed_behaviours();
    for (Component* c : comps) {
      auto& list = c->owner_->components_;
      list.erase(
          std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
          list.end());
    }
    std::vector<SceneObject*> objs;
    objs.swap(destroy_queue_);
    for (SceneObject* g : objs)
      if (g->world_ != nullptr) destroy_now(*g);
  }
  drop_destroyed_behaviours();  // before the destroyed objects (and their behaviours) go
  std::erase_if(objects_, [](const auto& g) { return g->world_ == nullptr; });
  scheduler_.purge_gone();
}

void World::dont_destroy_on_load(SceneObject& object) {
  // The mark goes on the root because a scene load looks only at roots; the whole tree below it
  // survives as well.
  object.transform_.root().scene_object().persistent_ = true;
}

SceneObject* World::find(std::string_view name) const {
  for (const auto& g : objects_)
    if (g->active_in_hierarchy_ && !g->destroy_queued_ && g->name_ == name) return g.get();
  return nullptr;
}

SceneObject* World::find_any(std::string_view name) const {
  for (const auto& g : objects_)
    if (!g->destroy_queued_ && g->name_ == name) return g.get();
  return nullptr;
}

SceneObject* World::find_with_tag(std::string_view tag) const {
  const auto active = [](const SceneObject& g) {
    return g.active_in_hierarchy_ && !g.destroy_queued_;
  };
  // The index lists objects in creation order, so the first active one is the answer. Untagged
  // objects are not indexed and need the pass over all objects below.
  if (tag != kUntagged) {
    for (SceneObject* g : objects_tagged(tag))
      if (active(*g)) return g;
    return nullptr;
  }
  for (const auto& g : objects_)
    if (active(*g) && g->tag_ == tag) return g.get();
  return nullptr;
}

// The span looks straight into the index. Tagging, copying or freeing an object with this tag can
// move or change the list, so don't hold the span across such calls.
std::span<SceneObject* const> World::objects_tagged(std::string_view tag) const {
  const auto it = tagged_.find(tag);
  if (it == tagged_.end()) return {};
  return it->second;
}

bool World::created_before(const SceneObject* a, const SceneObject* b) {
  return a->creation_seq_ < b->creation_seq_;
}

void World::index_tag(SceneObject& g) {
  if (g.tag_ == kUntagged) return;
  auto it = tagged_.find(std::string_view(g.tag_));
  if (it == tagged_.end()) it = tagged_.emplace(g.tag_, std::vector<SceneObject*>{}).first;
  // Nearly always the newest object: the list grows at its end.
  std::vector<SceneObject*>& list = it->second;
  // An older object that is tagged late goes to its place by creation: number 5 added to a list of
  // 3 and 9 lands between them. Nothing here checks for an object already listed, so index each
  // one once per tag.
  list.insert(std::upper_bound(list.begin(), list.end(), &g, created_before), &g);
}

// Looks under the tag the object has now, so a change of tag must call this before the new tag is
// written and index_tag after it.
void World::unindex_tag(SceneObject& g) {
  if (g.tag_ == kUntagged) return;
  const auto it = tagged_.find(std::string_view(g.tag_));
  if (it == tagged_.end()) return;
  std::vector<SceneObject*>& list = it->second;
  const auto at = std::lower_bound(list.begin(), list.end(), &g, created_before);
  if (at != list.end() && *at == &g) list.erase(at);
}

std::vector<Behaviour*> World::behaviours_of(std::string_view class_name) const {
  std::vector<Behaviour*> out;
  for (Behaviour* b : behaviours_)
    if (!b->destroyed_ && !b->scene_object().destroy_queued_ && b->class_info().name == class_name)
      out.push_back(b);
  return out;
}

std::size_t World::count_components(std::string_view kind) const {
  std::size_t n = 0;
  for (const auto& g : objects_) {
    if (g->destroy_queued_) continue;
    for (const auto& c : g->components_)
      if (!c->destroyed_ && kind == c->kind_name()) ++n;
  }
  return n;
}

// ---------------------------------------------------------------------------
// Copies

SceneObject& World::clone_tree(const SceneObject& src, Transform* parent,
                               std::vector<std::pair<ObjectId, ObjectId>>& map) {
  // Created without a parent and linked by hand below, after the pose is copied. The map pairs
  // each source id with its copy's id, for objects and components alike, and instantiate uses it
  // to redirect references.
  SceneObject& g = create_object(src.name_, nullptr);
  map.emplace_back(src.id(), g.id());
  g.tag_ = src.tag_;
  index_tag(g);
  g.layer_ = src.layer_;
  g.active_self_ = src.active_self_;
  g.active_in_hierarchy_ = src.active_self_;
  g.transform_.local_position_ = src.transform_.local_position_;
  g.transform_.local_rotation_ = src.transform_.local_rotation_;
  g.transform_.local_scale_ = src.transform_.local_scale_;
  g.transform_.touch();
  if (parent != nullptr) {
    g.transform_.parent_ = Handle<SceneObject>(&parent->scene_object());
    parent->children_.push_back(Handle<SceneObject>(&g));
    // Settled before the children are copied, since each child works out its own state from its
    // parent's.
    g.active_in_hierarchy_ = g.active_self_ && parent->scene_object().active_in_hierarchy_;
  }
  for (const auto& c : src.components_) {
    if (c->destroyed_) continue;
    std::unique_ptr<Component> copy = c->clone();
    // Taken before the move, which leaves `copy` null.
    Component& ref = *copy;
    g.attach(std::move(copy));
    map.emplace_back(c->id(), ref.id());
  }
  for (const auto& child : src.transform_.children_)
    if (const SceneObject* s = child.get()) clone_tree(*s, &g.transform_, map);
  return g;
}

SceneObject& World::instantiate(const SceneObject& original, glm::vec3 position, glm::quat rotation,
                                Transform* parent) {
  std::vector<std::pair<ObjectId, ObjectId>> map;
  // Holds back awake and on_enable until this function returns, or until an outer scope closes, so
  // they see the final pose and the redirected references.
  BuildScope scope(*this);
  SceneObject& root = clone_tree(original, parent, map);
  root.transform_.set_position_and_rotation(position, rotation);
  // Ids outside the copied tree come back unchanged. With pairs 10 to 50 and 11 to 51, a reference
  // to 11 becomes 51, while one to 7 still points at the shared object 7.
  const RemapFn remap = [&map](ObjectId id) {
    for (const auto& [from, to] : map)
      if (from == id) return to;
    return id;
  };
  std::vector<Component*> copies;
  root.get_components_in_children<Component>(copies, true);
  for (Component* c : copies)
    if (auto* b = dynamic_cast<Behaviour*>(c))
      for (const FieldInfo& f : b->class_info().fields)
        if (f.remap) f.remap(*b, remap);
  return root;
}

// ---------------------------------------------------------------------------
// Scenes

void World::load_scene(int build_index) {
  // A second request before the end of the frame replaces the first.
  pending_load_ = build_index;
}

void World::load_scene_now(int build_index) {
  pending_load_.reset();
  do_scene_load(build_index);
}

void World::do_scene_load(int build_index) {
  const SceneEntry* scene = scenes_.find(build_index);
  // An unknown index is caught before anything is destroyed, so the current scene carries on
  // untouched.
  if (scene == nullptr) {
    log_line("scene " + std::to_string(build_index) + " is not in the build; staying in scene " +
             std::to_string(current_scene_));
    return;
  }
  // Only roots are queued, as destroy_now takes their children along. The queue is then worked off
  // at once, so the old scene's objects are gone before the systems are told and the new scene is
  // built.
  for (const auto& g : objects_)
    if (g->transform_.parent() == nullptr && !g->persistent_) destroy(*g);
  process_destroy_queue();
  for (auto& entry : systems_) entry.second->scene_unloaded();
  current_scene_ = build_index;
  clock_.scene_loaded();
  {
    // The inner block ends the scope before the observer is called, so the new objects have
    // normally had awake and on_enable by then. Their start waits for the next start phase.
    BuildScope scope(*this);
    scene->build(*this);
  }
  if (observers_.scene) observers_.scene(build_index);
}

}  // namespace engine

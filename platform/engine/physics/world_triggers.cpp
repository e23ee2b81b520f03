// Trigger enter and leave reports of PhysicsWorld.

#include <algorithm>
#include <tuple>

#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/physics/world_state.hpp"

namespace engine {
namespace {

// Rebuilding the broadphase tree costs about as much as a few hundred queries, so it waits
// for a batch of inserts (a scene being built) rather than following every one.
constexpr std::size_t kInsertsBeforeOptimize = 64;

bool event_order(const TriggerEvent& a, const TriggerEvent& b) {
  return std::tie(a.kind, a.trigger, a.other) < std::tie(b.kind, b.trigger, b.other);
}

}  // namespace

void PhysicsWorld::step_triggers(std::vector<TriggerEvent>& events) {
  PhysicsWorldState& s = *state_;
  events.clear();
  if (s.inserts_since_optimize >= kInsertsBeforeOptimize) {
    s.broadphase.optimize();
    s.inserts_since_optimize = 0;
  }
  events.insert(events.end(), s.pending_leaves.begin(), s.pending_leaves.end());
  s.pending_leaves.clear();

  for (std::uint32_t index = 0; index < s.slots.size(); ++index) {
    ColliderSlot& trigger = s.slots[index];
    if (!trigger.live || !trigger.is_trigger) continue;
    const ColliderId trigger_id = trigger.id(index);

    std::vector<ColliderId>& inside = s.scratch_ids;
    inside.clear();
    if (trigger.enabled) {
      const auto accept = [&s, &trigger](const ColliderSlot& other, ColliderId other_id) {
        return !(trigger.is_static && other.is_static) && !s.ignores(trigger, other_id);
      };
      collect_contacts(s, *trigger.object, accept, inside);
      std::sort(inside.begin(), inside.end());
    }

    // Both lists are ordered by id: one merge finds who left and who came in.
    std::vector<HeldCollider>& now = s.scratch_held;
    now.clear();
    auto was = trigger.held.begin();
    auto is = inside.begin();
    while (was != trigger.held.end() || is != inside.end()) {
      if (is == inside.end() || (was != trigger.held.end() && was->id < *is)) {
        // An ignored pair goes quiet: it drops out without a leave.
        if (!s.ignores(trigger, was->id)) {
          events.push_back(
              {TriggerEventKind::leave, trigger_id, was->id, trigger.user_data, was->user_data});
        }
        ++was;
      } else if (was == trigger.held.end() || *is < was->id) {
        const std::uint64_t other_data = s.slots[is->index].user_data;
        events.push_back({TriggerEventKind::enter, trigger_id, *is, trigger.user_data, other_data});
        now.push_back({*is, other_data});
        ++is;
      } else {
        now.push_back(*was);
        ++was;
        ++is;
      }
    }
    trigger.held.swap(now);
  }
  std::sort(events.begin(), events.end(), event_order);
}

}  // namespace engine

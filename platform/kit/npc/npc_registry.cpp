/*
 * Keeps the list of NPC agents and answers which target is closest to an asking agent. A search
 * first brings the cached factions up to date, then scans a short list directly or gathers
 * candidates from per-faction grids, and finally weighs the best NPC against the player and writes
 * the winner into the asker. The grids are rebuilt lazily: adding, removing, a faction change or a
 * moved agent makes them stale, and the next search that uses them pays for the rebuild. npcs_ and
 * agents_ run in parallel, so an index means the same entry in both.
 */
#include "platform/kit/npc/npc_registry.hpp"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/engine/core/world.hpp"
#include "platform/kit/movement/player_movement.hpp"
#include "platform/kit/npc/npc_agent.hpp"

namespace kit {
namespace {
constexpr float kProneSneakFactor = 0.75f;  // on top of sneakRangeMod
constexpr float kPlayerEyeShare = 0.25f;    // of the body capsule's height
// Fewer entries than this are scanned directly; a grid does not pay for itself.
constexpr std::size_t kGridFrom = 48;
}  // namespace

// The table is a function-local static, built on the first call and shared by all instances.
const engine::ClassInfo& NpcRegistry::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<NpcRegistry>("NpcRegistry")
                                            .field("playerObj", &NpcRegistry::playerObj)
                                            .field("cellSize", &NpcRegistry::cellSize)
                                            .field("Npcs", &NpcRegistry::npcs_)
                                            .build();
  return info;
}

// A duplicate must match in both lists. The raw pointer alone would not do, because a new agent
// can sit at the address of one whose entry is gone but still listed.
void NpcRegistry::add(NpcAgent& agent) {
  engine::Behaviour& b = agent.npc_behaviour();
  for (std::size_t i = 0; i < npcs_.size(); ++i)
    if (agents_[i] == &agent && npcs_[i].get() == &b) return;
  npcs_.emplace_back(&b);
  agents_.push_back(&agent);
  factions_.clear();  // read again, with the new entry's, at the next search
  // A search gathers at most every listed NPC: with room for all of them, a herd that bunches
  // up more than ever before does not grow the list mid-play.
  if (gathered_.capacity() < agents_.capacity()) gathered_.reserve(agents_.capacity());
  grid_dirty_ = true;
}

// Erases the same index from both lists to keep them parallel. Later entries shift down by one, so
// the cached factions and the grids, which go by index, are invalidated.
void NpcRegistry::remove(NpcAgent& agent) {
  const engine::Behaviour* b = &agent.npc_behaviour();
  for (std::size_t i = 0; i < npcs_.size(); ++i) {
    if (npcs_[i].get() != b) continue;
    npcs_.erase(npcs_.begin() + static_cast<std::ptrdiff_t>(i));
    agents_.erase(agents_.begin() + static_cast<std::ptrdiff_t>(i));
    factions_.clear();
    grid_dirty_ = true;
    return;
  }
}

// The handle is tested before the raw pointer is given out, since agents_[i] may dangle once the
// object is gone.
NpcAgent* NpcRegistry::live(std::size_t i) const {
  return npcs_[i].get() != nullptr ? agents_[i] : nullptr;
}

NpcAgent* NpcRegistry::npc(std::size_t i) const {
  return i < npcs_.size() ? live(i) : nullptr;
}

// The tag lookup runs only while playerObj is empty, and its result is kept for later searches.
// Returns nullptr when no player is found.
engine::SceneObject* NpcRegistry::player_body() {
  if (playerObj.empty())
    if (engine::SceneObject* p = world().find_with_tag("Player")) playerObj = p;
  return playerObj.get();
}

void NpcRegistry::on_destroy() {
  if (watch_reader_ >= 0) world().transform_watch().remove_reader(watch_reader_, world());
  watch_reader_ = -2;
}

// An agent's object and its parents: their changes can move the agent.
void NpcRegistry::mark_path(engine::Transform& t) {
  // Without a reader there is nothing to mark; grid_stale then goes by the global change count.
  if (watch_reader_ < 0) return;
  for (engine::Transform* p = &t; p != nullptr; p = p->parent())
    engine::TransformWatch::mark_interest(watch_reader_, *p);
}

void NpcRegistry::refresh_grid() {
  if (grid_stale()) rebuild_grid();
}

bool NpcRegistry::grid_stale() {
  engine::TransformWatch& watch = world().transform_watch();
  // The first check registers the reader and forces a rebuild, because only a rebuild with a
  // reader in place marks the agents' paths.
  if (watch_reader_ == -2) {
    watch_reader_ = watch.add_reader(true);
    grid_dirty_ = true;
  }
  if (watch_reader_ < 0) {
    // No reader free: any change anywhere counts.
    const std::uint64_t changes = engine::Transform::change_count();
    // The count is stored at the check itself; a true result leads straight to a rebuild in
    // refresh_grid.
    const bool changed = changes != grid_changes_;
    grid_changes_ = changes;
    return grid_dirty_ || changed;
  }
  const engine::TransformWatch::Taken taken = watch.take(watch_reader_, world());
  if (grid_dirty_ || taken.overflowed) return true;
  for (const engine::ObjectId id : *taken.objects)
    if (auto* g = dynamic_cast<engine::SceneObject*>(world().lookup(id)))
      if (moved_since_build(*g)) return true;
  return false;
}

// Whether a listed agent at or below `changed` is no longer where the grid
// has it. Below an agent nothing else counts (its model, its sounds).
bool NpcRegistry::moved_since_build(engine::SceneObject& changed) {
  // Walks down from the changed object with an explicit stack, reusing one member vector. An
  // ancestor's move shifts the agents below it, so the walk goes on until it meets listed agents,
  // and it enters only children marked as lying on an agent's path.
  walk_scratch_.clear();
  walk_scratch_.push_back(&changed);
  while (!walk_scratch_.empty()) {
    engine::SceneObject& g = *walk_scratch_.back();
    walk_scratch_.pop_back();
    const std::uint32_t slot = g.id().index;
    if (slot < entry_of_slot_.size() && entry_of_slot_[slot] != 0) {
      const std::size_t e = entry_of_slot_[slot] - 1;
      const engine::Behaviour* b = npcs_[e].get();
      // Confirms that the entry still belongs to this very object, as the lookup goes by slot
      // index alone.
      if (b != nullptr && &b->scene_object() == &g) {
        if (g.transform().position() != grid_positions_[e]) return true;
        mark_path(g.transform());  // a new parent, say
        continue;
      }
    }
    const engine::Transform& t = g.transform();
    for (std::size_t i = 0; i < t.child_count(); ++i) {
      engine::Transform& child = t.child(static_cast<std::ptrdiff_t>(i));
      if (engine::TransformWatch::interested(watch_reader_, child))
        walk_scratch_.push_back(&child.scene_object());
    }
  }
  return false;
}

// add and remove clear factions_, so a size mismatch reveals a changed list even when no faction
// changed. Gone entries read as 0, which puts them in none of the grids.
void NpcRegistry::refresh_factions() {
  if (factions_.size() == npcs_.size() && factions_changes_ == Faction::change_count()) return;
  factions_changes_ = Faction::change_count();
  grid_dirty_ = true;  // the grids go by faction
  factions_.resize(npcs_.size());
  for (std::size_t i = 0; i < npcs_.size(); ++i) {
    const NpcAgent* a = live(i);
    factions_[i] = a != nullptr ? a->npc_faction() : 0;
  }
}

void NpcRegistry::rebuild_grid() {
  grid_positions_.resize(npcs_.size());
  grid_valid_.resize(npcs_.size());
  // Indices may have shifted since the last build, so old slot entries are wiped before the new
  // ones are written as index + 1, with 0 meaning no agent.
  std::fill(entry_of_slot_.begin(), entry_of_slot_.end(), 0u);
  for (std::size_t i = 0; i < npcs_.size(); ++i) {
    const engine::Behaviour* b = npcs_[i].get();
    grid_valid_[i] = b != nullptr;
    if (b == nullptr) continue;
    grid_positions_[i] = b->transform().position();
    const std::uint32_t slot = b->scene_object().id().index;
    if (slot >= entry_of_slot_.size()) entry_of_slot_.resize(slot + 1, 0u);
    mark_path(b->scene_object().transform());
    entry_of_slot_[slot] = static_cast<std::uint32_t>(i + 1);
  }
  refresh_factions();
  faction_valid_.resize(npcs_.size());
  // Each grid gets the full position array with a mask for its faction, so gathered values are
  // registry indices and need no translation. Faction f lives in grids_[f - 1].
  for (std::int32_t f = 1; f <= kFactions; ++f) {
    for (std::size_t i = 0; i < npcs_.size(); ++i)
      faction_valid_[i] = grid_valid_[i] && factions_[i] == f;
    grids_[f - 1].build(grid_positions_, faction_valid_, cellSize);
  }
  // Cleared last, because refresh_factions above may set the flag again.
  grid_dirty_ = false;
}

// Steps 1 to 4 below follow the order in the header. Apart from the registry's own caches, nothing
// is written until a winner is known, and then only into self.
TargetChoice NpcRegistry::FindClosestTarget(engine::SceneObject& self_object, NpcAgent& self,
                                            glm::vec3 position, float attackRangeAmt,
                                            std::int32_t factionNum) {
  // 1. The nearest hostile NPC strictly within range; ties to the earlier entry.
  NpcAgent* best = nullptr;
  std::size_t best_index = std::numeric_limits<std::size_t>::max();
  float best_distance = attackRangeAmt;
  auto consider = [&](std::size_t i) {
    // The faction first, as kept at hand (current: see refresh_factions): in a
    // crowd of one side it turns most entries away without fetching the agent.
    if (!factions_hostile(factionNum, factions_[i])) return;
    NpcAgent* other = live(i);
    if (other == nullptr || other == &self) return;
    engine::Behaviour& b = other->npc_behaviour();
    if (&b.scene_object() == &self_object || !b.is_active_and_enabled()) return;
    const float d = glm::distance(b.transform().position(), position);
    // Written as a negated comparison so that a NaN distance is turned away too.
    if (!(d < attackRangeAmt)) return;
    // The index decides ties explicitly because gathered entries arrive by faction and cell, not
    // in list order. The direct scan and the grid path thus choose the same NPC.
    if (best != nullptr && (d > best_distance || (d == best_distance && i > best_index))) return;
    best = other;
    best_index = i;
    best_distance = d;
  };
  const bool any_faction = factionNum >= 1 && factionNum <= 3;
  if (any_faction && attackRangeAmt > 0.f) {
    // Must run before consider, which reads factions_, and before refresh_grid, which has to see
    // the dirty flag this may set.
    refresh_factions();
    if (npcs_.size() < kGridFrom) {
      for (std::size_t i = 0; i < npcs_.size(); ++i) consider(i);
    } else {
      refresh_grid();
      gathered_.clear();
      for (std::int32_t f = 1; f <= kFactions; ++f)
        if (factions_hostile(factionNum, f))
          grids_[f - 1].gather(position, attackRangeAmt, gathered_);
      for (std::uint32_t i : gathered_) consider(i);
    }
  }

  const NpcTraits mine = self.npc_traits();
  TargetChoice choice;

  // 2 and 3. The player, for a faction other than 1.
  if (factionNum != 1) {
    engine::SceneObject* body = player_body();
    const PlayerMovement* walker =
        body != nullptr ? body->get_component<PlayerMovement>() : nullptr;
    if (walker != nullptr) {
      // With a range of 40 m and a sneakRangeMod of 0.5, a crouched player is noticed within 20 m
      // and a prone one within 15 m. Once heardPlayer is set, stance no longer matters.
      float player_range = attackRangeAmt;
      if (!mine.heardPlayer) {
        if (walker->crouched)
          player_range *= mine.sneakRangeMod;
        else if (walker->prone)
          player_range *= mine.sneakRangeMod * kProneSneakFactor;
      }
      const float d = glm::distance(body->transform().position(), position);
      // The player must be strictly nearer than the best NPC, so a tie goes to the NPC. This holds
      // for hunters as well: with a hostile NPC at 10 m and the player at 15 m, a hunter gets
      // neither and the choice stays none.
      const float bound = best != nullptr ? best_distance : attackRangeAmt;
      if (d < player_range && d < bound) {
        self.set_target_player(*body, kPlayerEyeShare * walker->capsuleHeight);
        choice.kind = TargetChoice::Kind::player;
        choice.distance = d;
        return choice;
      }
    }
  }

  // 4. The candidate, for a non-hunter.
  if (best != nullptr && !mine.huntPlayer) {
    const float eye = best->npc_traits().eyeHeight;
    const engine::Transform& t = best->npc_behaviour().transform();
    self.set_target_npc(*best, eye);
    // Eye height is measured along the target's own up axis, so the point stays at its eyes when
    // it is tilted.
    self.set_last_visible_target_position(t.position() + t.up() * eye);
    choice.kind = TargetChoice::Kind::npc;
    choice.npc = best;
    choice.distance = best_distance;
  }
  return choice;
}

void NpcRegistry::MoveFollowers(glm::vec3 point) {
  bool answered = false;
  for (std::size_t i = 0; i < npcs_.size(); ++i) {
    NpcAgent* a = live(i);
    if (a == nullptr) continue;
    const NpcTraits t = a->npc_traits();
    // This order clears followPlayer, so unless that is set again, a later order reaches the same
    // NPC only through orderedMove.
    if (t.factionNum != 1 || t.leadPlayer || !(t.followPlayer || t.orderedMove)) continue;
    a->GoToPosition(point, true);
    a->set_follow_player(false);
    if (!answered) {
      a->play_move_answer();
      answered = true;
    }
  }
}

// Looks the object up by name on each call and gives nullptr when the object has no registry
// component.
NpcRegistry* find_npc_registry(const engine::World& world) {
  engine::SceneObject* g = world.find(NpcRegistry::kObjectName);
  return g != nullptr ? g->get_component<NpcRegistry>() : nullptr;
}

}  // namespace kit

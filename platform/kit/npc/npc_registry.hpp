#pragma once
// The NPC registry, on the scene object named "NPC Manager": the list of NPC
// agents (each enters itself on its first frame), the closest-target search
// the agents ask when nothing holds their attention, and the move-followers
// order.
//
// Entries whose object is gone stay in the list until they are removed; every
// search and order passes over them.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"
#include "platform/kit/npc/npc_grid.hpp"

namespace engine {
class World;
}

namespace kit {

class NpcAgent;

// What the closest-target search decided (and already wrote into the asker).
struct TargetChoice {
  enum class Kind : std::uint8_t { none, player, npc };
  Kind kind = Kind::none;
  NpcAgent* npc = nullptr;  // the chosen NPC for Kind::npc; valid during the call only
  float distance = 0.f;     // m from the asker's position to the chosen one
};

class NpcRegistry final : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "NPC Manager";

  // The player's body (the object with the movement controller). Filled from
  // the object tagged "Player" when it is empty at a search.
  engine::Handle<engine::SceneObject> playerObj;
  // Side of one cell of the search's grid, metres. Searches are exact for any
  // value; it only sets how many entries one search looks at.
  float cellSize = 16.f;

  const engine::ClassInfo& class_info() const override;

  // Appends the agent (an agent already listed is not added twice).
  void add(NpcAgent& agent);
  // Takes the agent out of the list; later entries keep their order.
  void remove(NpcAgent& agent);
  std::size_t count() const { return npcs_.size(); }
  // The i-th entry's agent, or nullptr when its object is gone.
  NpcAgent* npc(std::size_t i) const;

  // The closest-target search for `self` at `position`:
  //  1. candidates: listed NPCs other than `self` whose faction is hostile to
  //     `factionNum`, strictly nearer than `attackRangeAmt`; the nearest wins,
  //     ties go to the earlier entry; gone and disabled entries are passed over;
  //  2. the player's range is attackRangeAmt, while `self` has not heard the
  //     player x sneakRangeMod crouched, x sneakRangeMod x 0.75 prone
  //     (crouched decides when both are set);
  //  3. for a faction other than 1, a player strictly nearer than both the
  //     player's range and the nearest candidate (attackRangeAmt when none)
  //     becomes the target, with eye height a quarter of the body capsule;
  //  4. otherwise a found candidate becomes the target of a non-hunter, with
  //     its eye height and its aim point as the last visible position;
  //  5. otherwise nothing changes.
  TargetChoice FindClosestTarget(engine::SceneObject& self_object, NpcAgent& self,
                                 glm::vec3 position, float attackRangeAmt, std::int32_t factionNum);

  // Sends every friendly NPC that follows the player or is under an order,
  // and does not lead the player, to `point` (GoToPosition(point, true)),
  // clears its followPlayer, and has the first such NPC answer.
  void MoveFollowers(glm::vec3 point);

 protected:
  void on_destroy() override;

 private:
  NpcAgent* live(std::size_t i) const;
  engine::SceneObject* player_body();
  void refresh_grid();
  bool grid_stale();
  bool moved_since_build(engine::SceneObject& changed);
  void mark_path(engine::Transform& t);
  void rebuild_grid();
  void refresh_factions();

  // The list, in the order agents entered; agents_[i] is read only while
  // npcs_[i] is alive.
  std::vector<engine::Handle<engine::Behaviour>> npcs_;
  std::vector<NpcAgent*> agents_;
  // The grids hold the entries' positions at their build, one grid for each faction
  // a search can be hostile to (1 to 3), so that a search in a herd of one side
  // gathers only its foes. They are rebuilt before a search when the list or a
  // faction changed or a listed agent moved since (the world's transform watch says
  // which objects changed), so they are never stale.
  static constexpr std::int32_t kFactions = 3;
  NpcGrid grids_[kFactions];
  std::vector<bool> faction_valid_;  // build scratch: entries of one faction
  bool grid_dirty_ = true;
  int watch_reader_ = -2;               // -2 not asked yet, -1 none free
  std::uint64_t grid_changes_ = ~0ull;  // without a watch reader: change count at the build
  std::vector<glm::vec3> grid_positions_;
  std::vector<bool> grid_valid_;
  std::vector<std::uint32_t> entry_of_slot_;  // object slot index -> entry index + 1
  std::vector<engine::SceneObject*> walk_scratch_;
  std::vector<std::uint32_t> gathered_;
  // Every entry's faction (0 for one that was gone), read again before a
  // search once the list or any Faction changed since: factions seldom
  // change, and a search in a crowd would otherwise fetch every agent in range.
  std::vector<std::int32_t> factions_;
  std::uint64_t factions_changes_ = 0;  // Faction's change count when read
};

// The registry on the active object named "NPC Manager", or nullptr.
NpcRegistry* find_npc_registry(const engine::World& world);

}  // namespace kit

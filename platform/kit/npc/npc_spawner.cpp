/*
 * Copies a template NPC into the world, configures the copy and sends it on its way, on request or
 * on a repeating timer. Spawn does the whole job, and SpawnTick calls it while live_count is below
 * maxNpcs. spawned_ holds handles to the copies, so an NPC stops counting when remove is called
 * for it or when its object is gone.
 */
#include "platform/kit/npc/npc_spawner.hpp"

#include <algorithm>

#include "platform/engine/core/world.hpp"
#include "platform/kit/npc/npc_agent.hpp"
#include "platform/kit/npc/waypoint_group.hpp"

namespace kit {

const engine::ClassInfo& NpcSpawner::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<NpcSpawner>("NpcSpawner")
                                            .field("NPCPrefab", &NpcSpawner::NPCPrefab)
                                            .field("huntPlayer", &NpcSpawner::huntPlayer)
                                            .field("waypointGroup", &NpcSpawner::waypointGroup)
                                            .field("firstWaypoint", &NpcSpawner::firstWaypoint)
                                            .field("playerObj", &NpcSpawner::playerObj)
                                            .field("maxNpcs", &NpcSpawner::maxNpcs)
                                            .field("spawnDelay", &NpcSpawner::spawnDelay)
                                            .op("SpawnNPC", &NpcSpawner::SpawnNPC)
                                            .build();
  return info;
}

// Searches by tag only while playerObj is empty, then keeps what it found.
engine::SceneObject* NpcSpawner::player_body() {
  if (playerObj.empty())
    if (engine::SceneObject* p = world().find_with_tag("Player")) playerObj = p;
  return playerObj.get();
}

engine::SceneObject* NpcSpawner::Spawn() {
  const engine::SceneObject* original = NPCPrefab.get();
  // Testing the template for an agent up front is what lets the copy's agent be used below without
  // a null check.
  if (original == nullptr || find_npc_agent(*original) == nullptr) return nullptr;
  engine::SceneObject* copy = nullptr;
  NpcAgent* agent = nullptr;
  {
    // Fields are set before the copy's enable runs, so that the agent sees
    // itself spawned and leaves its start-up to this spawner.
    engine::World::BuildScope scope(world());
    const engine::Transform& t = transform();
    copy = &world().instantiate(*original, t.position(), t.rotation());
    agent = find_npc_agent(*copy);
    agent->set_spawner(this);
    agent->set_spawned(true);
    if (huntPlayer) agent->set_hunt_player(true);
    agent->set_patrol_route(waypointGroup.get(), firstWaypoint);
    agent->set_stand_watch(false);
    agent->set_walk_on_patrol(false);
    // Activation comes last, after the agent is fully configured.
    copy->set_active(true);
  }
  spawned_.emplace_back(copy);
  agent->npc_behaviour().start_routine("SpawnNPC", agent->SpawnNPC());
  // A hunter with no player to find gets no move order at all; the waypoint branch is not a
  // fallback for it.
  if (huntPlayer) {
    if (engine::SceneObject* body = player_body())
      agent->GoToPosition(body->transform().position(), true);
  } else if (const WaypointGroup* group = waypointGroup.get()) {
    // The index counts from zero here, one past the waypoint the agent starts at.
    if (const engine::Transform* w = group->waypoint(firstWaypoint))
      agent->GoToPosition(w->position(), true);
  }
  return copy;
}

void NpcSpawner::remove(NpcAgent& agent) {
  const engine::SceneObject* g = &agent.npc_behaviour().scene_object();
  // Also drops handles whose objects are already gone, so the list does not keep them past the
  // next removal.
  std::erase_if(spawned_, [g](const engine::Handle<engine::SceneObject>& h) {
    return h.get() == nullptr || h.get() == g;
  });
}

std::int32_t NpcSpawner::live_count() const {
  std::int32_t n = 0;
  for (const auto& h : spawned_)
    if (h.get() != nullptr) ++n;
  return n;
}

void NpcSpawner::on_enable() {
  // The first automatic spawn comes after one full spawnDelay. With maxNpcs at 0 no timer starts,
  // so raising it later takes effect at the next enable.
  if (maxNpcs > 0) invoke(&NpcSpawner::SpawnTick, "SpawnTick", std::max(spawnDelay, 0.f));
}

void NpcSpawner::on_disable() {
  cancel_invoke("SpawnTick");
}

void NpcSpawner::SpawnTick() {
  if (live_count() < maxNpcs) Spawn();
  // Rearms even when the cap was reached: with maxNpcs at 3 and three alive, ticks pass without
  // spawning until one dies.
  if (maxNpcs > 0) invoke(&NpcSpawner::SpawnTick, "SpawnTick", std::max(spawnDelay, 0.f));
}

}  // namespace kit

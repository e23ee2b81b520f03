#include "game/level/items_spawner.hpp"

#include "platform/engine/core/world.hpp"

namespace game {

const engine::ClassInfo& ItemsSpawner::class_info() const {
  static const engine::ClassInfo info =
      engine::ClassInfoBuilder<ItemsSpawner>("ItemsSpawner")
          .field("NPCTemplate", &ItemsSpawner::NPCTemplate)
          .field("spawnDelay", &ItemsSpawner::spawnDelay)
          .field("unlimitedSpawning", &ItemsSpawner::unlimitedSpawning)
          .field("maxActiveNpcs", &ItemsSpawner::maxActiveNpcs)
          .field("NpcsToSpawn", &ItemsSpawner::NpcsToSpawn)
          .field("spawnedNpcAmt", &ItemsSpawner::spawnedNpcAmt)
          .build();
  return info;
}

void ItemsSpawner::start() {
  spawnTime = -1024.f;
  timeLeft = 0.f;
}

void ItemsSpawner::update() {
  if (!unlimitedSpawning) return;
  if (NPCInstance.alive()) return;  // at most one copy out at a time
  // Game time counts from the program's start, not the scene's, and stands
  // still at time scale 0: a creation not yet due waits through a pause.
  const float now = static_cast<float>(world().clock().game_time());
  if (!(spawnTime + spawnDelay < now)) return;
  Spawn(NPCTemplate);
}

void ItemsSpawner::Spawn(const engine::Handle<engine::SceneObject>& item) {
  // An empty (or removed) template makes nothing; the rule asks again next frame.
  const engine::SceneObject* original = item.get();
  if (original == nullptr) return;
  const engine::Transform& here = transform();
  engine::SceneObject& copy = world().instantiate(*original, here.position(), here.rotation());
  // Templates wait inactive in the scene so that they are never taken
  // themselves; the copy is the live item.
  copy.set_active(true);
  NPCInstance = &copy;
  spawnTime = static_cast<float>(world().clock().game_time());
  spawnedNpcAmt += 1;
}

}  // namespace game

#pragma once
// Keeps one pickup item at the spawner's place: a copy of the template is made,
// and once it is gone (taken) the next one follows when spawnDelay seconds of
// scaled game time have passed since the previous creation.

#include <cstdint>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace game {

class ItemsSpawner final : public engine::Behaviour {
 public:
  engine::Handle<engine::SceneObject> NPCTemplate;  // written by the level controller at start-up
  float spawnDelay = 30.f;                          // seconds from one creation to the next
  bool unlimitedSpawning = true;                    // spawning runs only while set
  std::int32_t maxActiveNpcs = 3;                   // not consulted by the spawn rule
  std::int32_t NpcsToSpawn = 5;                     // not consulted by the spawn rule
  std::int32_t spawnedNpcAmt = 0;                   // copies made so far

  const engine::ClassInfo& class_info() const override;

  // The copy made last while it is out (not yet taken), else nullptr: the map shows it.
  engine::SceneObject* current_item() const { return NPCInstance.get(); }

 protected:
  void start() override;
  void update() override;

 private:
  void Spawn(const engine::Handle<engine::SceneObject>& item);

  // Game time of the latest creation; far in the past at start so the first
  // copy is due in the first frame.
  float spawnTime = 0.f;
  engine::Handle<engine::SceneObject> NPCInstance;  // the copy made last
  float timeLeft = 0.f;                             // not used by the spawn rule
};

}  // namespace game

#pragma once
// A service that lives beside the world's objects (physics, navigation,
// audio) and takes part in fixed phases of the frame. Systems are created on
// first use through World::system<S>() and run in the order they were created.

namespace engine {

class SceneObject;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Phase 3: move kinematic bodies, integrate spin, report triggers.
  virtual void physics_phase() {}
  // Phase 7: navigation agents advance by the scaled step.
  virtual void navigation_phase() {}
  // After the old scene's objects are gone and before the new scene is built.
  virtual void scene_unloaded() {}
};

}  // namespace engine

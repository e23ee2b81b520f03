#pragma once
// A service that lives beside the world's objects (physics, navigation,
// audio) and takes part in fixed phases of the frame. Systems are created on
// first use through World::system<S>(). Each phase below belongs to one kind of
// system, so which system a scene happened to touch first never decides the
// order in which they run: the phases do.

namespace engine {

class SceneObject;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Phase 3: move kinematic bodies, integrate spin, report triggers.
  virtual void physics_phase() {}
  // Phase 7: navigation agents advance by the scaled step.
  virtual void navigation_phase() {}
  // Phase 8: animators advance by the scaled step, after everything that sets
  // their parameters and before the late update reads their times.
  virtual void animation_phase() {}
  // Phase 9: sources and the listener go to the mixer, which advances by the
  // unscaled step.
  virtual void audio_phase() {}
  // After the old scene's objects are gone and before the new scene is built.
  virtual void scene_unloaded() {}
};

}  // namespace engine

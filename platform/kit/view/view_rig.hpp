#pragma once
// What the kit's components need from the camera rig on the main camera,
// without the kit knowing the game: the rig implements this, and the kit
// finds it through find_view_rig(). Each call is made as things happen (a
// teleport, entering water), so the rig keeps no pointer back into the kit.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/handle.hpp"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace kit {

class BodyModel;

class ViewRig {
 public:
  // The view shows the player from outside.
  virtual bool third_person_view() const = 0;
  // The player was moved to a new place at game time `now` (s): the rig
  // stops smoothing its follow for a moment instead of flying across.
  virtual void player_teleported(float now) = 0;
  virtual void set_view_underwater(bool underwater) = 0;
  // The visible player model, and whether it holds the view on the body's
  // facing (which blocks the idle orbit).
  virtual void set_body_model(engine::Handle<engine::SceneObject> model,
                              engine::Handle<BodyModel> component) = 0;
  virtual void set_constant_looking(bool on) = 0;

 protected:
  ~ViewRig() = default;
};

// The rig on the scene's main camera, or nullptr.
ViewRig* find_view_rig(engine::World& world);

// A component's lasting reference to the rig: found on the main camera the
// first time and kept while it lives, so the search does not walk the scene
// every frame, and a free camera that takes over as main (photo mode) does
// not hide the player's rig.
class ViewRigRef {
 public:
  ViewRig* get(engine::World& world);

 private:
  engine::Handle<engine::Component> rig_;
};

}  // namespace kit

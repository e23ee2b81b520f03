#pragma once
// Sits on an animal and moves its model's joints with its pace: the legs
// swing in a diagonal gait whose cadence follows the ground speed (a stride a
// cycle), wider at a run, with the knees bending on the forward swing; the
// head nods with the steps and breathes when standing. The speed is read from
// how far the animal moved since the last frame, so it follows whatever moves
// the animal.

#include <cstddef>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace game {

class AnimalGait;

// A pose that plays over an animal's gait. The gait tells it when the animal
// goes out of view or comes back, so that the pose of an unseen animal (most
// of them at any time) learns it from its own first bytes, not from the gait.
class GaitPose : public engine::Behaviour {
 protected:
  GaitPose() = default;
  // A copy is linked to no gait until it starts.
  GaitPose(const GaitPose& other) : engine::Behaviour(other) {}

  // Whether the gait's word below stands: set while this pose is the one the
  // gait hands its turns to; otherwise the pose asks the gait itself.
  bool gait_linked_ = false;
  bool gait_unseen_ = false;  // the linked gait's animal is out of the camera's view
  bool gait_far_ = false;     // the linked gait shows its far form: it turns no joints
  // Whether the gait's word says the pose has nothing to do this frame.
  bool gait_says_wait() const { return gait_linked_ && gait_unseen_; }
  // Called after the gait changed any of the three above, for a pose that keeps
  // that word elsewhere too.
  virtual void gait_word_changed() {}

  // Tells the linked gait that this pose now runs (started, active and enabled) or no
  // longer does, so that the gait knows whether to leave its turns waiting without
  // fetching the pose every frame. A pose calls it as it is enabled and disabled.
  void tell_gait_running(AnimalGait* gait, bool running);
  // Tells the gait that this pose turned its legs or knees this frame, so that they
  // no longer stand as the gait last left them.
  static void tell_gait_legs_turned(AnimalGait& gait);

 private:
  friend class AnimalGait;
  void set_gait_word(bool linked, bool unseen, bool far) {
    gait_linked_ = linked;
    gait_unseen_ = unseen;
    gait_far_ = far;
    gait_word_changed();
  }
};

class AnimalGait final : public engine::Behaviour {
 public:
  std::vector<engine::Handle<engine::SceneObject>>
      Hips;  // front left, front right, hind left, hind right
  std::vector<engine::Handle<engine::SceneObject>> Knees;  // in the same order
  engine::Handle<engine::SceneObject> Neck;
  // Beyond detailDistance from the main camera the jointed model gives way to
  // its far form and the joints rest; a few metres of slack keep it from
  // flickering at the edge. Fewer, larger parts far off keep drawing cheap.
  engine::Handle<engine::SceneObject> Detail;
  engine::Handle<engine::SceneObject> Far;
  float detailDistance = 45.f;  // metres
  float stride = 1.2f;          // metres covered by one cycle of the legs
  float walkSwing = 18.f;       // degrees either way at a walk
  float runSwing = 34.f;        // degrees either way at a run
  float runSpeed = 5.f;         // metres per second at which the swing is widest

  const engine::ClassInfo& class_info() const override;

  float phase() const { return phase_; }
  bool detailed() const { return detailed_; }
  // Whether the camera may see the animal this frame (always, with no camera):
  // the joints of one it cannot see are left as they are.
  bool seen() const { return seen_; }
  float speed() const { return speed_; }

  // A pose that plays over the gait (a strike, the fall) may take the joints'
  // turns of this frame's pace when it poses the animal, after the animators
  // have advanced and its own turns are known, and write each joint once.
  // While that pose is started, active and enabled the gait leaves its turns
  // waiting for it; otherwise it writes them in update. The joints are drawn
  // only, so nothing between the two reads them.
  void hand_turns_to(GaitPose& pose);
  static constexpr std::size_t kLegs = 4, kJoints = 2 * kLegs + 1;
  struct JointTurns {
    std::size_t count = 0;
    engine::Transform* joint[kJoints];
    glm::quat turn[kJoints];
  };
  // Adds this frame's turns to `out` and leaves them to the caller; false (and
  // nothing added) when none are waiting.
  bool take_turns(JointTurns& out);

 protected:
  void start() override;
  void update() override;
  void on_destroy() override;

 private:
  friend class GaitPose;  // tells the gait whether it runs and when it turned the legs
  void turns(JointTurns& out);

  glm::vec3 last_{0.f};
  glm::quat neck_rest_{1.f, 0.f, 0.f, 0.f};
  float phase_ = 0.f;  // radians, advancing with the distance walked
  float speed_ = 0.f;  // metres per second, smoothed
  float breath_ = 0.f;
  bool detailed_ = true;
  bool seen_ = true;
  bool started_look_ = false;   // the first update sets both forms
  bool turns_waiting_ = false;  // this frame's joint turns are not written yet
  // The hips and knees stand at rest as this gait last wrote them, and nothing has
  // turned them since: an animal standing still leaves them be, frame after frame.
  bool legs_at_rest_ = false;
  // The pose that takes the turns while active and enabled. A copy of the
  // gait starts without one: the copy's pose links itself when it starts.
  struct PoseLink {
    engine::Handle<GaitPose> pose;
    bool runs = false;  // that pose is started, active and enabled (it says when that changes)
    PoseLink() = default;
    PoseLink(const PoseLink&) {}
    PoseLink& operator=(const PoseLink&) {
      pose.reset();
      runs = false;
      return *this;
    }
  } link_;
};

}  // namespace game

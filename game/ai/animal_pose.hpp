#pragma once
// Poses a four-legged model from its animation state machine: the state shown
// (Idle, Walk, Run, Attack, Death) and its clip time nod the head at rest and
// in each gait and lunge it in a strike, blended through cross-fades; in a
// strike the legs reach and brace too, over the gait that swings them with
// the animal's pace the rest of the time. In Death the legs give way, the head
// drops and the body tips over onto its flank, where the held end of the clip
// leaves it, in the far form as well. Posed once a frame by the world's
// AnimalPosing, after the animators have advanced, so the pose drawn is the
// one of this frame.

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/level/animal_gait.hpp"
#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"
#include "platform/engine/core/world_system.hpp"

namespace engine {
class Animator;
class AnimatorComponent;
}  // namespace engine

namespace game {

class AnimalPose final : public GaitPose {
 public:
  engine::Handle<engine::AnimatorComponent> animator;  // on the model
  // Front left, front right, back left, back right; each turns about its top.
  std::vector<engine::Handle<engine::SceneObject>> legs;
  engine::Handle<engine::SceneObject> head;
  // The animal's gait, which knows whether the camera may see it: the joints
  // of an animal out of view are posed again when it comes into view.
  engine::Handle<AnimalGait> gait;
  float walkSwing = 22.f;    // degrees each way at a walk
  float runSwing = 40.f;     // degrees each way at a run
  float idleNod = 4.f;       // degrees of the head's slow idle nod
  float attackLunge = 35.f;  // degrees the head pitches down at the height of a strike
  // The fall. Each body root (the jointed model's and the far form's) rolls 90
  // degrees about the long axis and comes to rest with its origin at
  // lyingOffset, metres in its parent, lying on the flank.
  std::vector<engine::Handle<engine::SceneObject>> body;
  std::vector<engine::Handle<engine::SceneObject>> knees;  // in the order of legs
  glm::vec3 lyingOffset{0.f};
  float foldDrop = 0.1f;    // metres the body sinks as the legs give way, before it tips
  float deathFold = 30.f;   // degrees the legs fold, the knees half as much again
  float deathDroop = 40.f;  // degrees the head drops

  const engine::ClassInfo& class_info() const override;

 protected:
  void start() override;
  void on_enable() override;
  void on_disable() override;

 private:
  friend class AnimalPosing;
  void pose_frame();
  // Fetches what pose_frame will read, as found the last time. The pass calls both
  // only for poses whose gait does not say to wait.
  void prefetch_ahead() const;
  void hint(const void* p);
  struct Pose {
    float leg = 0.f;   // swing of the front-left leg, degrees
    float head = 0.f;  // pitch of the head, degrees (down is positive)
    float rear = 0.f;  // rear legs brace during a strike, degrees
    float fold = 0.f;  // 0..1: the legs giving way in the fall
    float fall = 0.f;  // 0..1: standing to lying on the flank
  };
  Pose pose_of(int state, float clip_time, float clip_length) const;
  bool lay_down(const Pose& p);  // false when the body roots already lie so
  // Whether the far form stands in for the model and the animal is not dying, so
  // that this frame's pose writes nothing (the gait's word says far).
  bool far_form_holds();
  // The animator, when it has a run, with the lines its state lies on hinted.
  const engine::AnimatorComponent* hinted_animator();
  // In the Death state or fading into it.
  bool dying(const engine::Animator& run) const;
  struct JointWrites;
  // This frame's turns of the model's joints, added to `out`; true when they turn
  // legs or knees.
  bool pose_joints(JointWrites& out);

  std::vector<glm::quat> leg_rest_;
  // Angles last written, so that a part that holds still is not written again.
  float written_[5] = {0.f, 0.f, 0.f, 0.f, 0.f};
  // The controller's states by index, looked up once: -1 when it has none of that name.
  int walk_ = -1, run_ = -1, attack_ = -1, death_ = -1;
  float laid_fold_ = 0.f, laid_fall_ = 0.f;  // last written to the body roots
  glm::quat head_rest_{1.f, 0.f, 0.f, 0.f};
  void gait_word_changed() override;
  // In the world's AnimalPosing, at place `at` of its list; a copy is not, until it
  // is enabled.
  struct Listed {
    bool on = false;
    std::uint32_t at = 0;
    Listed() = default;
    Listed(const Listed&) {}
    Listed& operator=(const Listed&) {
      on = false;
      return *this;
    }
  } listed_;
  // Where the last pose read and wrote (its gait, animator, head and joints):
  // fetched a few animals ahead. Only hints for the prefetch, never followed:
  // every read goes through the handles.
  static constexpr std::size_t kHints = 24;
  std::size_t hint_count_ = 0;
  const void* hints_[kHints] = {};
};

// The animals' poses, all in one pass at the end of the animation phase (the
// animators have advanced; nothing after it in the frame moves what a pose
// reads), a few animals' objects fetched ahead of the one being posed: they
// lie all over memory. Enabled and started poses only, as a late update would.
class AnimalPosing final : public engine::WorldSystem {
 public:
  explicit AnimalPosing(engine::World& world);
  void animation_phase() override;
  std::size_t pose_count() const { return poses_.size(); }

 private:
  friend class AnimalPose;
  void add(AnimalPose& p);
  void remove(AnimalPose& p);

  void set_waiting(const AnimalPose& p);

  engine::World& world_;
  std::vector<AnimalPose*> poses_;
  // Place for place with poses_: 1 while the pose's gait says its animal is out of
  // view, so that the pass skips it without fetching it (most are, at any time).
  std::vector<std::uint8_t> waiting_;
  std::vector<AnimalPose*> visit_;  // this frame's poses to pose, in list order
};

}  // namespace game

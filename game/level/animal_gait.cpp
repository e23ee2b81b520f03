#include "game/level/animal_gait.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/engine/core/prefetch.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/angles.hpp"
#include "platform/engine/math/euler.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/engine/render/render_state.hpp"

namespace game {

const engine::ClassInfo& AnimalGait::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<AnimalGait>("AnimalGait")
                                            .field("Hips", &AnimalGait::Hips)
                                            .field("Knees", &AnimalGait::Knees)
                                            .field("Neck", &AnimalGait::Neck)
                                            .field("Detail", &AnimalGait::Detail)
                                            .field("Far", &AnimalGait::Far)
                                            .field("detailDistance", &AnimalGait::detailDistance)
                                            .field("stride", &AnimalGait::stride)
                                            .field("walkSwing", &AnimalGait::walkSwing)
                                            .field("runSwing", &AnimalGait::runSwing)
                                            .field("runSpeed", &AnimalGait::runSpeed)
                                            .build();
  return info;
}

void AnimalGait::start() {
  last_ = transform().position();
  if (engine::SceneObject* n = Neck.get()) neck_rest_ = n->transform().local_rotation();
}

void AnimalGait::hand_turns_to(GaitPose& pose) {
  if (GaitPose* before = link_.pose.get(); before != nullptr && before != &pose)
    before->set_gait_word(false, before->gait_unseen_, before->gait_far_);
  link_.pose = &pose;
  pose.set_gait_word(true, !seen_, !detailed_);
  // A pose links itself as it starts: from this frame's update on it is started.
  link_.runs = pose.is_active_and_enabled();
}

void GaitPose::tell_gait_running(AnimalGait* gait, bool running) {
  if (gait != nullptr && gait->link_.pose.get() == this) gait->link_.runs = running;
}

void GaitPose::tell_gait_legs_turned(AnimalGait& gait) {
  gait.legs_at_rest_ = false;
}

void AnimalGait::on_destroy() {
  if (GaitPose* p = link_.pose.get()) p->set_gait_word(false, false, false);
  link_.runs = false;
}

void AnimalGait::update() {
  turns_waiting_ = false;
  const float dt = world().clock().dt();
  const glm::vec3 now = transform().position();
  bool seen = true;  // with no camera the joints are always posed
  engine::RenderState& screen = world().system<engine::RenderState>();
  if (engine::Camera* cam = screen.main_camera()) {
    constexpr float kSlack = 4.f;  // metres
    const engine::RenderState::CameraPose view = screen.camera_pose(*cam);
    const float d = glm::distance(view.eye, now);
    seen = cam->may_see(view.eye, view.forward, now, d);
    const bool want = detailed_ ? d < detailDistance + kSlack : d < detailDistance - kSlack;
    if (want != detailed_ || !started_look_) {
      detailed_ = want;
      started_look_ = true;
      if (engine::SceneObject* m = Detail.get()) m->set_active(detailed_);
      if (engine::SceneObject* f = Far.get()) f->set_active(!detailed_);
      if (GaitPose* p = link_.pose.get()) p->set_gait_word(p->gait_linked_, !seen_, !detailed_);
    }
  }
  if (seen != seen_) {
    seen_ = seen;
    if (GaitPose* p = link_.pose.get()) p->set_gait_word(p->gait_linked_, !seen, !detailed_);
  }
  const glm::vec3 moved = now - last_;
  last_ = now;
  if (dt <= 0.f) return;  // paused: hold the pose
  const float ground = std::sqrt(moved.x * moved.x + moved.z * moved.z);
  // A placement or a warp is not a step: ignore jumps beyond a sprint.
  const float measured = ground / dt > 30.f ? 0.f : ground / dt;
  speed_ += (measured - speed_) * std::min(1.f, 8.f * dt);
  phase_ = engine::math::fmod_near(
      phase_ + glm::two_pi<float>() * speed_ * dt / std::max(stride, 0.1f), glm::two_pi<float>());
  breath_ = engine::math::fmod_near(breath_ + dt * 1.6f, glm::two_pi<float>());
  // Nothing jointed is drawn far off, and the joints of an animal out of view
  // wait: the pose is worked out afresh from the phase whenever it is seen.
  if (!detailed_ || !seen) return;
  if (link_.runs) {
    turns_waiting_ = true;
    return;
  }
  JointTurns t;
  turns(t);
  for (std::size_t i = 0; i < t.count; ++i) t.joint[i]->set_local_rotation(t.turn[i]);
}

bool AnimalGait::take_turns(JointTurns& out) {
  if (!turns_waiting_) return false;
  turns_waiting_ = false;
  turns(out);
  return true;
}

void AnimalGait::turns(JointTurns& out) {
  // The joints are looked up and fetched first and the turns worked out
  // after, so that their fetches from memory overlap with each other and with
  // the sums.
  engine::Transform* joint[kJoints] = {};
  for (std::size_t i = 0; i < kLegs && i < Hips.size(); ++i) {
    if (engine::SceneObject* hip = Hips[i].get()) joint[i] = &hip->transform();
    if (i < Knees.size())
      if (engine::SceneObject* knee = Knees[i].get()) joint[kLegs + i] = &knee->transform();
  }
  if (engine::SceneObject* n = Neck.get()) joint[2 * kLegs] = &n->transform();
  for (engine::Transform* j : joint)
    if (j != nullptr) engine::prefetch_lines_for_write(j);

  const float pace = std::clamp(speed_ / std::max(runSpeed, 0.1f), 0.f, 1.f);
  const float moving = std::clamp(speed_ / 0.3f, 0.f, 1.f);
  // A swing too small to see is none: the smoothed speed of an animal that
  // stopped dies away over a second or so, and from then on its legs stand at
  // rest and need no writing until it moves again.
  constexpr float kStill = 0.05f;  // degrees
  float swing = moving * (walkSwing + (runSwing - walkSwing) * pace);
  if (std::abs(swing) < kStill) swing = 0.f;
  const bool legs_written = !(swing == 0.f && legs_at_rest_);
  legs_at_rest_ = swing == 0.f;
  // Diagonal pairs move together: front left with hind right, half a cycle
  // from the other pair. So two sines and cosines serve the four legs, and
  // the two legs of a pair share the hip's turn; their knees bend by opposite
  // angles (front and hind knees fold opposite ways), mirrored turns.
  const float a[2] = {phase_, phase_ + glm::pi<float>()};
  glm::quat hip[2], knee[2];
  for (std::size_t k = 0; k < 2; ++k) {
    const float s = std::sin(a[k]), c = std::cos(a[k]);
    hip[k] = engine::math::pitch_turn(swing * s);
    // The knee folds while the foot comes forward (the swing's rising half);
    // this is the front knee's turn.
    knee[k] = engine::math::pitch_turn(1.4f * swing * std::max(0.f, c));
  }
  constexpr std::size_t kPair[kLegs] = {0, 1, 1, 0};
  // In the order they were always written: each hip, then its knee, then the neck.
  for (std::size_t i = 0; legs_written && i < kLegs; ++i) {
    const std::size_t k = kPair[i];
    if (joint[i] != nullptr) {
      out.joint[out.count] = joint[i];
      out.turn[out.count++] = hip[k];
    }
    if (joint[kLegs + i] != nullptr) {
      const glm::quat& q = knee[k];
      out.joint[out.count] = joint[kLegs + i];
      out.turn[out.count++] = i < 2 ? q : glm::quat(q.w, -q.x, q.y, q.z);
    }
  }
  if (joint[2 * kLegs] != nullptr) {
    const float nod =
        moving * 4.f * std::sin(2.f * phase_) + (1.f - moving) * 2.f * std::sin(breath_);
    out.joint[out.count] = joint[2 * kLegs];
    out.turn[out.count++] = neck_rest_ * engine::math::pitch_turn(nod);
  }
}

}  // namespace game

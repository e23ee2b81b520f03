#include "game/ai/animal_pose.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/engine/anim/quadruped_controller.hpp"
#include "platform/engine/components/animation_system.hpp"
#include "platform/engine/components/animator_component.hpp"
#include "platform/engine/core/prefetch.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/euler.hpp"
#include "platform/engine/math/rotation.hpp"

namespace game {

const engine::ClassInfo& AnimalPose::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<AnimalPose>("AnimalPose")
                                            .field("animator", &AnimalPose::animator)
                                            .field("legs", &AnimalPose::legs)
                                            .field("head", &AnimalPose::head)
                                            .field("gait", &AnimalPose::gait)
                                            .field("walkSwing", &AnimalPose::walkSwing)
                                            .field("runSwing", &AnimalPose::runSwing)
                                            .field("idleNod", &AnimalPose::idleNod)
                                            .field("attackLunge", &AnimalPose::attackLunge)
                                            .field("body", &AnimalPose::body)
                                            .field("knees", &AnimalPose::knees)
                                            .field("lyingOffset", &AnimalPose::lyingOffset)
                                            .field("foldDrop", &AnimalPose::foldDrop)
                                            .field("deathFold", &AnimalPose::deathFold)
                                            .field("deathDroop", &AnimalPose::deathDroop)
                                            .build();
  return info;
}

void AnimalPose::start() {
  leg_rest_.clear();
  for (const auto& leg : legs)
    leg_rest_.push_back(leg.alive() ? leg->transform().local_rotation() : glm::quat(1, 0, 0, 0));
  if (head.alive()) head_rest_ = head->transform().local_rotation();
  if (AnimalGait* g = gait.get()) g->hand_turns_to(*this);
  namespace q = engine::quadruped_anim;
  if (const engine::AnimatorComponent* a = animator.get(); a != nullptr && a->controller()) {
    const auto& states = a->controller()->layers().at(0).states;
    for (std::size_t i = 0; i < states.size(); ++i) {
      const int id = static_cast<int>(i);
      if (states[i].name == q::kWalk) walk_ = id;
      if (states[i].name == q::kRun) run_ = id;
      if (states[i].name == q::kAttack) attack_ = id;
      if (states[i].name == q::kDeath) death_ = id;
    }
  }
}

AnimalPose::Pose AnimalPose::pose_of(int state, float clip_time, float clip_length) const {
  const float phase = clip_length > 0.f ? clip_time / clip_length : 0.f;  // 0..1 of one cycle
  const float wave = std::sin(glm::two_pi<float>() * phase);
  Pose p;
  if (state == walk_) {
    p.leg = walkSwing * wave;
    p.head = 0.25f * walkSwing * std::sin(glm::two_pi<float>() * 2.f * phase);
  } else if (state == run_) {
    p.leg = runSwing * wave;
    p.head = 0.3f * runSwing * std::sin(glm::two_pi<float>() * 2.f * phase);
  } else if (state == attack_) {
    // The head drops and drives forward in the first half, then recovers.
    const float strike = std::sin(glm::pi<float>() * std::fmin(phase, 1.f));
    p.head = attackLunge * strike;
    p.leg = -0.5f * runSwing * strike;  // front legs reach forward
    p.rear = 0.3f * runSwing * strike;  // rear legs push back
  } else if (state == death_) {
    // The legs give way over the first 0.3 of the clip; from 0.15 the body
    // tips, slowly at first and fastest as it lands, at 0.75; then it lies.
    const float s = std::fmin(phase, 1.f);
    const float give = std::fmin(s / 0.3f, 1.f);
    p.fold = give * give * (3.f - 2.f * give);
    const float tip = std::clamp((s - 0.15f) / 0.6f, 0.f, 1.f);
    p.fall = tip * tip;
    p.head = deathDroop * p.fold;
  } else {
    p.head = idleNod * wave;
  }
  return p;
}

bool AnimalPose::lay_down(const Pose& p) {
  if (p.fold == laid_fold_ && p.fall == laid_fall_) return false;
  laid_fold_ = p.fold;
  laid_fall_ = p.fall;
  const glm::quat roll = engine::math::angle_axis(90.f * p.fall, {0.f, 0.f, 1.f});
  const glm::vec3 at =
      (1.f - p.fall) * glm::vec3(0.f, -foldDrop * p.fold, 0.f) + p.fall * lyingOffset;
  for (const auto& b : body)
    if (engine::SceneObject* root = b.get(); root != nullptr) {
      root->transform().set_local_rotation(roll);
      root->transform().set_local_position(at);
    }
  return true;
}

// The joint turns of one pose, each joint once: a later turn of a
// joint already listed takes its place. Written together at the end.
struct AnimalPose::JointWrites {
  static constexpr std::size_t kMax = 32;
  std::size_t count = 0;
  engine::Transform* joint[kMax];
  glm::quat turn[kMax];

  void put(engine::Transform& t, const glm::quat& q) {
    for (std::size_t i = 0; i < count; ++i)
      if (joint[i] == &t) {
        turn[i] = q;
        return;
      }
    if (count == kMax) {  // more joints than any model has: no list, written at once
      t.set_local_rotation(q);
      return;
    }
    joint[count] = &t;
    turn[count++] = q;
  }
  void write() const {
    for (std::size_t i = 0; i < count; ++i) joint[i]->set_local_rotation(turn[i]);
  }
};

void AnimalPose::on_enable() {
  world().system<AnimalPosing>().add(*this);
  // Enabled again after its start: it takes the gait's turns once more. (The first
  // enable comes before the start, which links the gait.)
  if (started()) tell_gait_running(gait.get(), true);
}

void AnimalPose::on_disable() {
  if (AnimalPosing* s = world().find_system<AnimalPosing>()) s->remove(*this);
  tell_gait_running(gait.get(), false);
}

void AnimalPose::gait_word_changed() {
  if (!listed_.on) return;
  if (AnimalPosing* s = world().find_system<AnimalPosing>()) s->set_waiting(*this);
}

void AnimalPose::prefetch_ahead() const {
  // One line each: a joint's pose and flags share its object's first line.
  for (std::size_t i = 0; i < hint_count_; ++i) engine::prefetch_lines(hints_[i]);
}

void AnimalPose::pose_frame() {
  // Those the gait says are out of view never get here (AnimalPosing passes
  // over them); far off, only whether the animal is dying is asked.
  if (gait_linked_ && gait_far_ && far_form_holds()) return;
  AnimalGait* g = gait.get();
  if (g != nullptr && !g->seen()) return;
  hint_count_ = 0;
  // The gait's turns of this frame, when it left them to this pose: the legs
  // this pose turns too are then written once, with this pose's turn.
  JointWrites out;
  AnimalGait::JointTurns paced;
  if (g != nullptr) {
    hint(g);
    hint(reinterpret_cast<const char*>(g) + engine::kCacheLine);
    if (!g->Hips.empty()) hint(g->Hips.data());
    if (!g->Knees.empty()) hint(g->Knees.data());
    if (g->take_turns(paced))
      for (std::size_t i = 0; i < paced.count; ++i) out.put(*paced.joint[i], paced.turn[i]);
  }
  if (pose_joints(out) && g != nullptr) tell_gait_legs_turned(*g);
  for (std::size_t i = 0; i < out.count; ++i) hint(&out.joint[i]->scene_object());
  out.write();
}

AnimalPosing::AnimalPosing(engine::World& world) : world_(world) {
  // The animators advance in the same phase, first: their system is made
  // before this one, so it comes first in the phase.
  world.system<engine::AnimationSystem>();
}

void AnimalPosing::add(AnimalPose& p) {
  if (p.listed_.on) return;
  p.listed_.on = true;
  p.listed_.at = static_cast<std::uint32_t>(poses_.size());
  poses_.push_back(&p);
  waiting_.push_back(p.gait_says_wait() ? 1 : 0);
}

void AnimalPosing::remove(AnimalPose& p) {
  if (!p.listed_.on) return;
  p.listed_.on = false;
  // In list order still: the ones after it move up a place.
  const std::size_t at = p.listed_.at;
  poses_.erase(poses_.begin() + static_cast<std::ptrdiff_t>(at));
  waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(at));
  for (std::size_t i = at; i < poses_.size(); ++i)
    poses_[i]->listed_.at = static_cast<std::uint32_t>(i);
}

void AnimalPosing::set_waiting(const AnimalPose& p) {
  waiting_[p.listed_.at] = p.gait_says_wait() ? 1 : 0;
}

void AnimalPosing::animation_phase() {
  // Poses are posed while paused too: a pause holds the clips, and the pose
  // drawn is still the clips'.
  visit_.clear();
  for (std::size_t i = 0; i < poses_.size(); ++i)
    if (waiting_[i] == 0) visit_.push_back(poses_[i]);
  constexpr std::size_t kObjectsAhead = 8, kPartsAhead = 4;
  constexpr int kPoseLines = static_cast<int>((sizeof(AnimalPose) + 63) / 64);
  const std::size_t n = visit_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kObjectsAhead < n) engine::prefetch_lines(visit_[i + kObjectsAhead], kPoseLines);
    if (i + kPartsAhead < n) visit_[i + kPartsAhead]->prefetch_ahead();
    AnimalPose* p = visit_[i];
    if (!p->started()) continue;
    world_.guarded(p, "pose", [p] { p->pose_frame(); });
  }
}

bool AnimalPose::far_form_holds() {
  // As pose_joints has it, with only what it reads to get there: far off, the
  // gait has no turns waiting, and nothing is written unless the animal dies.
  engine::SceneObject* head_part = head.get();
  if (head_part == nullptr || head_part->active_in_hierarchy()) return false;
  hint_count_ = 0;
  hint(head_part);
  const engine::AnimatorComponent* a = hinted_animator();
  return a == nullptr || !dying(*a->animator());
}

void AnimalPose::hint(const void* p) {
  if (hint_count_ < kHints) hints_[hint_count_++] = p;
}

const engine::AnimatorComponent* AnimalPose::hinted_animator() {
  const engine::AnimatorComponent* a = animator.get();
  if (a == nullptr || a->animator() == nullptr) return nullptr;
  // The run's state lies a line or two into the component.
  for (std::size_t line = 0; line < 3; ++line)
    hint(reinterpret_cast<const char*>(a) + line * engine::kCacheLine);
  hint(a->animator()->state_address());
  return a;
}

bool AnimalPose::dying(const engine::Animator& run) const {
  return death_ >= 0 && (run.current_state(0) == death_ || run.next_state(0) == death_);
}

bool AnimalPose::pose_joints(JointWrites& out) {
  const engine::AnimatorComponent* a = hinted_animator();
  if (a == nullptr) return false;
  const engine::Animator& run = *a->animator();
  hint(a->controller());  // each breed's tuning has a controller of its own
  // Nothing jointed is drawn while the far form stands in for the model; a
  // dying one is still laid down.
  engine::SceneObject* head_part = head.get();
  if (head_part != nullptr) hint(head_part);
  const bool far = head_part != nullptr && !head_part->active_in_hierarchy();
  if (far && !dying(run)) return false;
  const engine::AnimLayerPose lp = run.pose(0);
  const auto& layers = a->controller()->layers();
  const auto& states = layers.at(0).states;
  hint(layers.data());
  hint(&states.at(static_cast<std::size_t>(lp.state)));
  Pose p =
      pose_of(lp.state, lp.clip_time, states.at(static_cast<std::size_t>(lp.state)).clip_length);
  if (lp.next_state >= 0) {
    const Pose n = pose_of(lp.next_state, lp.next_clip_time,
                           states.at(static_cast<std::size_t>(lp.next_state)).clip_length);
    p.leg += (n.leg - p.leg) * lp.blend;
    p.head += (n.head - p.head) * lp.blend;
    p.rear += (n.rear - p.rear) * lp.blend;
    p.fold += (n.fold - p.fold) * lp.blend;
    p.fall += (n.fall - p.fall) * lp.blend;
  }
  const bool dying = p.fold > 0.f || p.fall > 0.f;
  // Once down, the joints are written again only if the gait may have moved them.
  const bool falling = dying && (lay_down(p) || gait.alive());
  if (far) return false;
  // Diagonal pairs move together, as in a trot: front left with back right.
  // The legs are the gait's to swing with the animal's pace, except in a
  // strike (or the fade into or out of one) and in the fall, which this pose
  // plays over it. Fallen, they lie splayed, each at its own angle.
  const bool striking = lp.state == attack_ || lp.next_state == attack_;
  const bool legs_turned = striking || falling;
  if (legs_turned) {
    constexpr float kLimp[4] = {1.f, 0.5f, -0.6f, -1.f};
    const float fold = deathFold * p.fold;
    const float swing[4] = {p.leg + kLimp[0] * fold, -p.leg + kLimp[1] * fold,
                            -p.leg - p.rear + kLimp[2] * fold, p.leg - p.rear + kLimp[3] * fold};
    for (std::size_t i = 0; i < legs.size() && i < leg_rest_.size() && i < 4; ++i)
      if (engine::SceneObject* leg = legs[i].get(); leg != nullptr) {
        out.put(leg->transform(), leg_rest_[i] * engine::math::pitch_turn(swing[i]));
        written_[i] = swing[i];
      }
    // The knees fold with the legs: the front ones back, the hind ones forward.
    for (std::size_t i = 0; falling && i < knees.size() && i < 4; ++i)
      if (engine::SceneObject* knee = knees[i].get(); knee != nullptr)
        out.put(knee->transform(), engine::math::pitch_turn((i < 2 ? 1.5f : -1.5f) * fold));
  }
  if (head_part != nullptr && p.head != written_[4]) {
    out.put(head_part->transform(), head_rest_ * engine::math::pitch_turn(p.head));
    written_[4] = p.head;
  }
  return legs_turned;
}

}  // namespace game

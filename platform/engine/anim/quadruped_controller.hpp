#pragma once
// The standard state machine of a four-legged animal: Idle, Walk, Run and Attack,
// driven by the int "AnimState" (0 idle, 1 walk, 2 run, 3 attack) and the trigger
// "Attack", which are the animal agent's; and Death, driven by the int "Dead", which
// only the character kit's side writes (the health's death, a carcass taking the body).
//
// - Idle, Walk and Run cross-fade into one another as AnimState changes.
// - The trigger starts Attack from any state, restarting one already playing;
//   AnimState 3 alone also leaves a gait for Attack.
// - Attack plays once. After its clip has ended it fades to the gait AnimState names
//   (0, 1 or 2); while AnimState stays 3 it holds its last pose.
// - "Dead" other than 0 cuts whatever plays, a strike or a cross-fade too, for Death:
//   the fall onto the side, played once and then held. Nothing leaves Death, whatever
//   AnimState and the trigger say.

#include <memory>

#include "platform/engine/anim/animator_controller.hpp"

namespace engine {

struct QuadrupedAnimTuning {
  float idle_length = 2.0f;  // seconds of one idle loop
  float walk_length = 1.0f;  // seconds of one stride cycle
  float run_length = 0.6f;
  float attack_length = 0.7f;  // seconds of the strike, played once
  float gait_blend = 0.15f;    // cross-fade between gaits and out of Attack, seconds
  float attack_blend = 0.0f;   // into Attack; 0 lands the strike on the very update
  float death_length = 1.0f;   // seconds of the fall, played once and held at its end
  float death_blend = 0.1f;    // into Death from whatever plays, seconds
};

namespace quadruped_anim {
inline constexpr const char* kAnimState = "AnimState";
inline constexpr const char* kAttackTrigger = "Attack";
inline constexpr const char* kIdle = "Idle";
inline constexpr const char* kWalk = "Walk";
inline constexpr const char* kRun = "Run";
inline constexpr const char* kAttack = "Attack";
inline constexpr const char* kDead = "Dead";  // int: 0 alive, 1 dead
inline constexpr const char* kDeath = "Death";
// AnimState values.
inline constexpr int kIdleValue = 0;
inline constexpr int kWalkValue = 1;
inline constexpr int kRunValue = 2;
inline constexpr int kAttackValue = 3;
}  // namespace quadruped_anim

std::shared_ptr<const AnimatorController> make_quadruped_controller(
    const QuadrupedAnimTuning& tuning = {});

}  // namespace engine

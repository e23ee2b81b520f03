/*
 * Assembles the controller in dependency order: parameters and states first, because the
 * transitions are written with the indices those calls return. The any-state transitions come
 * next, Death ahead of Attack, as the earlier one wins when both could fire. A loop over the three
 * gaits then generates the transitions among them and to and from Attack. The result is returned
 * as pointer to const, so callers can share it but not alter it.
 */
#include "platform/engine/anim/quadruped_controller.hpp"

#include <array>

namespace engine {

std::shared_ptr<const AnimatorController> make_quadruped_controller(
    const QuadrupedAnimTuning& tuning) {
  namespace q = quadruped_anim;
  auto c = std::make_shared<AnimatorController>("quadruped");
  const int anim_state = c->add_int(q::kAnimState, q::kIdleValue);
  const int attack_trigger = c->add_trigger(q::kAttackTrigger);
  const int dead = c->add_int(q::kDead, 0);
  const int layer = c->add_layer("Base");

  // Added first because no default is set explicitly: state 0 is where the layer starts, and that
  // matches the initial AnimState of kIdleValue.
  const int idle = c->add_state(layer, q::kIdle, tuning.idle_length, true);
  const int walk = c->add_state(layer, q::kWalk, tuning.walk_length, true);
  const int run = c->add_state(layer, q::kRun, tuning.run_length, true);
  const int attack = c->add_state(layer, q::kAttack, tuning.attack_length, false);
  const int death = c->add_state(layer, q::kDeath, tuning.death_length, false);

  auto when_state = [&](int value) {
    return AnimCondition{anim_state, AnimCompare::Equals, value};
  };

  // First, so that it wins over a strike asked for in the same frame. Death has no
  // transitions of its own and this one does not restart it: it holds.
  c->add_transition(layer, {.from = kAnyState,
                            .to = death,
                            .duration = tuning.death_blend,
                            .interrupts = true,
                            .conditions = {{dead, AnimCompare::NotEquals, 0}}});
  // The trigger is tested first: the common frame, with no strike asked for, stops there.
  c->add_transition(layer, {.from = kAnyState,
                            .to = attack,
                            .duration = tuning.attack_blend,
                            .can_transition_to_self = true,
                            .conditions = {{attack_trigger, AnimCompare::TriggerSet, 0},
                                           {dead, AnimCompare::Equals, 0}}});

  struct Gait {
    int state;
    int value;
  };
  // Pairs each gait's state index with the AnimState value that asks for it. Attack is left out,
  // since its way in and its way out follow different rules.
  const std::array<Gait, 3> gaits{
      {{idle, q::kIdleValue}, {walk, q::kWalkValue}, {run, q::kRunValue}}};
  // Yields 12 transitions: 3 x 2 between gaits, 3 into Attack and 3 out of it. Those leaving one
  // state each test AnimState for a different value, so at most one can hold and their relative
  // order does not matter.
  for (const Gait& from : gaits) {
    for (const Gait& to : gaits) {
      if (from.state == to.state) continue;
      c->add_transition(layer, {.from = from.state,
                                .to = to.state,
                                .duration = tuning.gait_blend,
                                .conditions = {when_state(to.value)}});
    }
    c->add_transition(layer, {.from = from.state,
                              .to = attack,
                              .duration = tuning.attack_blend,
                              .conditions = {when_state(q::kAttackValue)}});
    // With an attack_length of 0.7, this may fire from 0.7 s into the strike. While AnimState is 3
    // none of the three ways out holds, so Attack stays.
    c->add_transition(layer, {.from = attack,
                              .to = from.state,
                              .duration = tuning.gait_blend,
                              .exit_time = 1.0f,
                              .conditions = {when_state(from.value)}});
  }
  return c;
}

}  // namespace engine

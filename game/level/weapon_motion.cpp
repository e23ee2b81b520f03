/*
 * Animates a held weapon from its magazine count alone: a fall since the last frame restarts the
 * shot clock, a rise the reload clock. Kick, flash, action and reload movement are then computed
 * from those two clocks and the rest poses saved in start, so no pose depends on the one before.
 */
#include "game/level/weapon_motion.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/engine/core/world.hpp"
#include "platform/engine/math/euler.hpp"
#include "platform/kit/player/weapon.hpp"

namespace game {

const engine::ClassInfo& WeaponMotion::class_info() const {
  using W = WeaponMotion;
  static const engine::ClassInfo info = engine::ClassInfoBuilder<W>("WeaponMotion")
                                            .field("Model", &W::Model)
                                            .field("Flash", &W::Flash)
                                            .field("Bolt", &W::Bolt)
                                            .field("Action", &W::Action)
                                            .field("kickBack", &W::kickBack)
                                            .field("kickPitch", &W::kickPitch)
                                            .field("recoverSeconds", &W::recoverSeconds)
                                            .field("flashSeconds", &W::flashSeconds)
                                            .field("reloadSeconds", &W::reloadSeconds)
                                            .field("actionTravel", &W::actionTravel)
                                            .field("actionTurn", &W::actionTurn)
                                            .build();
  return info;
}

void WeaponMotion::start() {
  // The poses as built are the zero of the motions; update adds its offsets to them.
  if (engine::SceneObject* m = Model.get()) {
    rest_position_ = m->transform().local_position();
    rest_rotation_ = m->transform().local_rotation();
  }
  if (engine::SceneObject* a = Action.get()) {
    action_rest_ = a->transform().local_position();
    action_rest_rotation_ = a->transform().local_rotation();
  }
  // Seeds the comparison, so the rounds already loaded do not read as a reload in the first frame.
  if (const auto* w = scene_object().get_component<kit::Weapon>()) magazine_ = w->magazine;
}

void WeaponMotion::update() {
  const auto* weapon = scene_object().get_component<kit::Weapon>();
  if (weapon == nullptr) return;
  // A round fewer is a shot; more is a reload. Time stops with the game.
  if (magazine_ >= 0 && weapon->magazine < magazine_) since_shot_ = 0.f;
  // A negative magazine_ means no count has been seen yet, and then neither clock restarts.
  if (magazine_ >= 0 && weapon->magazine > magazine_) since_reload_ = 0.f;
  // Stored after both comparisons, which need the previous count. Several rounds gone in one frame
  // make one kick.
  magazine_ = weapon->magazine;
  const float dt = world().clock().dt();
  since_shot_ += dt;
  since_reload_ += dt;

  // The clocks have already advanced by dt, so in the frame of a shot the flash shows only if dt
  // is below flashSeconds.
  if (engine::SceneObject* f = Flash.get()) f->set_active(since_shot_ < flashSeconds);
  // Shown only while at least one round is loaded.
  if (engine::SceneObject* b = Bolt.get()) b->set_active(weapon->magazine > 0);

  // Kick: at once, then an ease back over the recovery.
  const float kick =
      since_shot_ < recoverSeconds ? std::pow(1.f - since_shot_ / recoverSeconds, 2.f) : 0.f;
  // Reload: down and rolled in, then back, one smooth hump.
  const float reload = since_reload_ < reloadSeconds
                           ? std::sin(glm::pi<float>() * since_reload_ / reloadSeconds)
                           : 0.f;
  if (engine::SceneObject* m = Model.get()) {
    // Halfway through the recovery the kick is 0.5 squared, a quarter of kickBack. Halfway through
    // a reload the hump is 1, so the model sits 0.12 lower. A shot and a reload that overlap
    // simply add up.
    m->transform().set_local_position(rest_position_ +
                                      glm::vec3(0.f, -0.12f * reload, -kickBack * kick));
    // Applied on the right of the rest rotation, so the turn is about the model's own axes.
    m->transform().set_local_rotation(
        rest_rotation_ *
        engine::math::from_euler(-kickPitch * kick + 15.f * reload, 0.f, 30.f * reload));
  }
  // The action works once per shot: back and home again within the recovery.
  if (engine::SceneObject* a = Action.get()) {
    // Half a sine wave over twice recoverSeconds: furthest back at recoverSeconds, home at double
    // that. With 0.2 the peak comes at 0.2 s and the end at 0.4 s. A new shot restarts the stroke.
    const float work = since_shot_ < 2.f * recoverSeconds
                           ? std::sin(glm::pi<float>() * since_shot_ / (2.f * recoverSeconds))
                           : 0.f;
    // Travel and turn share one factor, so the action turns as it slides and both reach rest
    // together.
    a->transform().set_local_position(action_rest_ + glm::vec3(0.f, 0.f, -actionTravel * work));
    a->transform().set_local_rotation(action_rest_rotation_ *
                                      engine::math::from_euler(actionTurn * work));
  }
}

}  // namespace game

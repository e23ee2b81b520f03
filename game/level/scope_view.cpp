/*
 * Switches the camera between normal and scoped view by comparing the wanted state with scoped_
 * each frame. Field of view, overlay and crosshair change together, and only when that state
 * flips.
 */
#include "game/level/scope_view.hpp"

#include "platform/engine/render/render_components.hpp"
#include "platform/kit/player/player_state.hpp"
#include "platform/kit/player/weapon.hpp"
#include "platform/kit/player/weapon_inventory.hpp"

namespace game {

const engine::ClassInfo& ScopeView::class_info() const {
  static const engine::ClassInfo info =
      engine::ClassInfoBuilder<ScopeView>("ScopeView")
          .field("Player", &ScopeView::Player)
          .field("Overlay", &ScopeView::Overlay)
          .field("Crosshair", &ScopeView::Crosshair)
          .field("scopedFieldOfView", &ScopeView::scopedFieldOfView)
          .build();
  return info;
}

void ScopeView::start() {
  // Taken once, before any scoping, as the value to return to.
  if (const auto* cam = scene_object().get_component<engine::Camera>())
    normal_fov_ = cam->field_of_view;
}

void ScopeView::update() {
  const kit::PlayerState* player = Player.get();
  const kit::WeaponInventory* held = player != nullptr ? player->inventory() : nullptr;
  const kit::Weapon* weapon = held != nullptr ? held->current() : nullptr;
  // Death, a lost player or an empty hand turns this false as surely as releasing the aim, so the
  // scope cannot stay up.
  const bool want = player != nullptr && player->zoomed && !player->dead() && weapon != nullptr &&
                    weapon->scopeForcesFirstPerson;
  // Between flips nothing is written, so a change made elsewhere to the camera or the widgets is
  // not overwritten every frame.
  if (want == scoped_) return;
  scoped_ = want;
  if (auto* cam = scene_object().get_component<engine::Camera>())
    cam->field_of_view = scoped_ ? scopedFieldOfView : normal_fov_;
  if (engine::SceneObject* o = Overlay.get()) o->set_active(scoped_);
  if (engine::SceneObject* c = Crosshair.get()) c->set_active(!scoped_);
}

}  // namespace game

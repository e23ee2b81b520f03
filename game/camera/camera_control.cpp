/*
 * Gathers, once at start, the objects and components the camera works with and keeps them as
 * references. The search fans out from playerObj: its player state names the weapon object, body
 * and weapon object supply their components, and the view pivot is reached as this object's
 * parent. Later steps use what earlier ones stored, so their order matters. The player object, the
 * player state and the weapon object are checked and required; the other lookups may find nothing
 * and the set-up goes on. The body model is handed in through set_body_model, apart from this
 * search.
 */
#include "game/camera/camera_control.hpp"

#include "platform/engine/components/animator_component.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/angles.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/engine/render/render_state.hpp"
#include "platform/kit/movement/input_control.hpp"
#include "platform/kit/movement/player_movement.hpp"
#include "platform/kit/player/player_state.hpp"
#include "platform/kit/player/weapon.hpp"
#include "platform/kit/player/weapon_inventory.hpp"
#include "platform/kit/view/aiming.hpp"
#include "platform/kit/view/body_model.hpp"
#include "platform/kit/view/gun_sway.hpp"
#include "platform/kit/view/mouse_look.hpp"
#include "platform/kit/view/view_animation.hpp"
#include "platform/kit/view/world_recenter.hpp"

namespace game {

// The strings are the names by which members are reached, so renaming one breaks whatever looks it
// up by that name. Some members registered with field, among them weaponObj and
// MouseLookComponent, are overwritten by set_up, so a value given to them before start does not
// last.
const engine::ClassInfo& CameraControl::class_info() const {
  using C = CameraControl;
  // Declaration order; working state reads by name but cannot be set.
  static const engine::ClassInfo info =
      engine::ClassInfoBuilder<C>("CameraControl")
          .field("playerObj", &C::playerObj)
          .field("weaponObj", &C::weaponObj)
          .state("myTransform", &C::myTransform)
          .field("FPSWalkerComponent", &C::FPSWalkerComponent)
          .state("AimingComponent", &C::AimingComponent)
          .field("MouseLookComponent", &C::MouseLookComponent)
          .state("RecenterComponent", &C::RecenterComponent)
          .field("PlayerStateComponent", &C::PlayerStateComponent)
          .state("InputComponent", &C::InputComponent)
          .field("SwayComponent", &C::SwayComponent)
          .field("ViewAnimsComponent", &C::ViewAnimsComponent)
          .state("AnimatorComponent", &C::AnimatorComponent)
          .state("PlayerInventoryComponent", &C::PlayerInventoryComponent)
          .state("CurrentWeaponComponent", &C::CurrentWeaponComponent)
          .field("BodyModelObj", &C::BodyModelObj)
          .field("BodyModelComponent", &C::BodyModelComponent)
          .field("constantLooking", &C::constantLooking)
          .field("CameraAnglesAnim", &C::CameraAnglesAnim)
          .state("tempCamAngles", &C::tempCamAngles)
          .state("deltaAmt", &C::deltaAmt)
          .state("returnSpeedAmt", &C::returnSpeedAmt)
          .state("landState", &C::landState)
          .state("landStartTime", &C::landStartTime)
          .static_field("landTime", &C::landTime)
          .static_field("landAmt", &C::landAmt)
          .state("landValue", &C::landValue)
          .state("gunDown", &C::gunDown)
          .field("allowThirdPerson", &C::allowThirdPerson)
          .field("allowFirstPerson", &C::allowFirstPerson)
          .field("thirdPersonActive", &C::thirdPersonActive)
          .state("dampVel", &C::dampVel)
          .field("camSmoothSpeed", &C::camSmoothSpeed)
          .field("lerpSpeedAmt", &C::lerpSpeedAmt)
          .state("playerObjTransform", &C::playerObjTransform)
          .field("mainCameraTransform", &C::mainCameraTransform)
          .field("movingTime", &C::movingTime)
          .field("targetPos", &C::targetPos)
          .state("targetPos2", &C::targetPos2)
          .field("camPos", &C::camPos)
          .field("tempLerpPos", &C::tempLerpPos)
          .state("rollAmt", &C::rollAmt)
          .state("lookRollAmt", &C::lookRollAmt)
          .field("offset", &C::offset)
          .state("offsetAmt", &C::offsetAmt)
          .field("minZoom", &C::minZoom)
          .field("maxZoom", &C::maxZoom)
          .state("vertical", &C::vertical)
          .state("horizontal", &C::horizontal)
          .field("verticalMin", &C::verticalMin)
          .field("verticalMax", &C::verticalMax)
          .state("angleState", &C::angleState)
          .state("tpState", &C::tpState)
          .field("tpPressTime", &C::tpPressTime)
          .state("tpPressState", &C::tpPressState)
          .field("rotating", &C::rotating)
          .state("idleRotating", &C::idleRotating)
          .state("rotated", &C::rotated)
          .field("zoomDistance", &C::zoomDistance)
          .state("previousZoomDist", &C::previousZoomDist)
          .state("zoomState", &C::zoomState)
          .field("sphereSizeTpCol", &C::sphereSizeTpCol)
          .field("rayTestPadding", &C::rayTestPadding)
          .state("smoothedDistance", &C::smoothedDistance)
          .state("targetDistance", &C::targetDistance)
          .field("currentDistance", &C::currentDistance)
          .state("direction", &C::direction)
          .state("camRotation", &C::camRotation)
          .state("tpSwitching", &C::tpSwitching)
          .state("tpScopeState", &C::tpScopeState)
          .field("fpZoomHeadHeight", &C::fpZoomHeadHeight)
          .field("tpModeSwitchZoomDist", &C::tpModeSwitchZoomDist)
          .state("distanceVelocity", &C::distanceVelocity)
          .state("dampVelocity", &C::dampVelocity)
          .state("dampOrg", &C::dampOrg)
          .state("stancePos", &C::stancePos)
          .state("stancePosAmt", &C::stancePosAmt)
          .field("viewUnderwater", &C::viewUnderwater)
          .field("clipMask", &C::clipMask)
          .build();
  return info;
}

// Replaces object and component together, so both should belong to the same model. set_up touches
// neither, which lets this be called before or after start.
void CameraControl::set_body_model(ObjectRef model, Ref<kit::BodyModel> component) {
  BodyModelObj = model;
  BodyModelComponent = component;
}

void CameraControl::start() {
  set_up();
}

// Each step stores what it finds; a missing object ends the set-up there, as
// any missing reference does, and the frame's update stops at its first use.
void CameraControl::set_up() {
  // How far the set-up gets decides what is usable. With playerObj empty, only myTransform is
  // stored. With the weapon object empty, the player's transform, the player state and the look
  // are in place, while sway, movement, aiming, view animation, inventory, input and the orbit
  // values stay as they were. A missing main camera ends nothing and leaves mainCameraTransform as
  // it was.
  engine::World& w = world();
  // 1. Transforms: this object, the player's body, the main camera.
  myTransform = &scene_object();
  engine::SceneObject& player = playerObj.checked();
  playerObjTransform = &player;
  if (engine::Camera* main = w.system<engine::RenderState>().main_camera())
    mainCameraTransform = &main->scene_object();
  // 2. The player state, and the weapon object it names.
  PlayerStateComponent = player.get_component<kit::PlayerState>();
  // Replaces whatever weapon object was set before, even when the player state names none. It has
  // to come before steps 4 and 7, which look for their components on this object.
  weaponObj = PlayerStateComponent.checked().weaponObj;
  // 3. The look on the view pivot, this object's parent.
  engine::Transform* pivot = transform().parent();
  // An object without a parent has no pivot; the look is then left empty instead of ending the
  // set-up. Step 6 treats the pivot the same way.
  MouseLookComponent =
      pivot != nullptr ? pivot->scene_object().get_component<kit::MouseLook>() : nullptr;
  // 4. The sway on the weapon object.
  engine::SceneObject& weapons = weaponObj.checked();
  // Stored without a check, like movement, aiming, inventory and input below: a missing component
  // leaves an empty reference and the search continues, so the trouble shows only where the
  // reference is used.
  SwayComponent = weapons.get_component<kit::GunSway>();
  // 5. Movement and aiming on the body.
  FPSWalkerComponent = player.get_component<kit::PlayerMovement>();
  AimingComponent = player.get_component<kit::Aiming>();
  // 6. The walking animation on the pivot.
  ViewAnimsComponent =
      pivot != nullptr ? pivot->scene_object().get_component<kit::ViewAnimation>() : nullptr;
  // 7. The inventory on the weapon object; the input state on the body.
  PlayerInventoryComponent = weapons.get_component<kit::WeaponInventory>();
  InputComponent = player.get_component<kit::InputControl>();
  // 8. The recenter, where the body has one.
  if (auto* recenter = player.get_component<kit::WorldRecenter>()) RecenterComponent = recenter;
  // 9. This object's own animation state machine.
  AnimatorComponent = scene_object().get_component<engine::AnimatorComponent>();
  // 10. The orbit starts closed, on the scene's offset.
  zoomDistance = 0.f;
  // Both distances are set to 0 whatever the scene gave them, so that the current distance starts
  // equal to the wanted one and the orbit has no gap to close.
  currentDistance = 0.f;
  // The working offset starts equal to the scene's, while offset itself is left unchanged as the
  // value to start from.
  offsetAmt = offset;
}

}  // namespace game

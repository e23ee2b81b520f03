#pragma once
// The player's camera rig. One behaviour on the level's main camera, whose
// parent is the view pivot. Every frame, in late update (after the kit's
// components have moved and turned the body), it places and turns the view
// from the kit's state: in first person at the smoothed eye point with bob,
// roll and the animation's angles; in third person on an orbit behind the
// player that keeps clear of walls. It also hands the landing dip to the
// aiming component, which lowers the weapon.
//
// Field names are the ones the kit and the animals read. Times are game-time
// stamps in seconds, angles degrees, distances metres.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"
#include "platform/kit/view/view_rig.hpp"

namespace engine {
class AnimatorComponent;
}

namespace kit {
class Aiming;
class BodyModel;
class GunSway;
class InputControl;
class MouseLook;
class PlayerMovement;
class PlayerState;
class ViewAnimation;
class Weapon;
class WeaponInventory;
class WorldRecenter;
}  // namespace kit

namespace game {

class CameraControl final : public engine::Behaviour, public kit::ViewRig {
 public:
  template <class T>
  using Ref = engine::Handle<T>;
  using ObjectRef = engine::Handle<engine::SceneObject>;

  ObjectRef playerObj;  // the player's body: movement, state, input, aiming
  ObjectRef weaponObj;  // from the player state at set-up: sway and inventory

 private:
  ObjectRef myTransform;  // this object

 public:
  Ref<kit::PlayerMovement> FPSWalkerComponent;

 private:
  Ref<kit::Aiming> AimingComponent;

 public:
  Ref<kit::MouseLook> MouseLookComponent;  // on the view pivot

 private:
  Ref<kit::WorldRecenter> RecenterComponent;  // may stay empty

 public:
  Ref<kit::PlayerState> PlayerStateComponent;

 private:
  Ref<kit::InputControl> InputComponent;

 public:
  Ref<kit::GunSway> SwayComponent;
  Ref<kit::ViewAnimation> ViewAnimsComponent;  // on the view pivot

 private:
  Ref<engine::AnimatorComponent> AnimatorComponent;  // on this object
  Ref<kit::WeaponInventory> PlayerInventoryComponent;
  Ref<kit::Weapon> CurrentWeaponComponent;

 public:
  ObjectRef BodyModelObj;                  // filled by the body model
  Ref<kit::BodyModel> BodyModelComponent;  // filled by the body model; may stay empty
  bool constantLooking = false;            // written by the body model each frame
  glm::vec3 CameraAnglesAnim{0.f};         // degrees per 1/75 s, from the camera's clips

 private:
  glm::quat tempCamAngles{0.f, 0.f, 0.f, 0.f};  // first-person local rotation last applied
  float deltaAmt = 0.f;                         // frame delta clamped to [0, 1], times 75
  float returnSpeedAmt = 4.f;                   // 1/s at which the roll levels
  bool landState = false;                       // grounded latch of the landing dip
  float landStartTime = 0.f;
  static constexpr float landTime = 0.35f;  // s, length of a landing dip
  static constexpr float landAmt = 1.f;     // m/s, depth rate of a landing dip
  float landValue = 0.f;
  float gunDown = 0.f;

 public:
  bool allowThirdPerson = true;
  bool allowFirstPerson = true;  // third person may be left by a tap
  bool thirdPersonActive = false;

 private:
  glm::vec3 dampVel{0.f};  // m/s, carried by the follow smoothing

 public:
  float camSmoothSpeed = 0.075f;  // s, follow smoothing time in normal play
  float lerpSpeedAmt = 0.f;       // s, follow smoothing time now

 private:
  ObjectRef playerObjTransform;

 public:
  ObjectRef mainCameraTransform;
  float movingTime = 0.f;  // game time of the player's last teleport
  glm::vec3 targetPos{1.f, 1.f, 1.f};

 private:
  glm::vec3 targetPos2{0.f};  // origin of the wall test

 public:
  glm::vec3 camPos{0.f};
  glm::vec3 tempLerpPos{1.f, 1.f, 1.f};

 private:
  float rollAmt = 0.f;
  float lookRollAmt = 0.f;

 public:
  glm::vec2 offset{0.f};  // third person: x sideways, y up (m)

 private:
  glm::vec2 offsetAmt{0.f};

 public:
  float minZoom = 1.45f;
  float maxZoom = 10.f;

 private:
  float vertical = 0.f;    // orbit pitch
  float horizontal = 0.f;  // orbit yaw

 public:
  float verticalMin = -25.f;
  float verticalMax = 85.f;

 private:
  bool angleState = false;  // the camera sits on the pivot's pose
  bool tpState = false;     // the mode for which enter or leave last ran

 public:
  float tpPressTime = 0.f;

 private:
  bool tpPressState = true;  // the last press has been consumed

 public:
  bool rotating = false;  // free orbit while the camera button is held

 private:
  bool idleRotating = false;
  bool rotated = false;

 public:
  float zoomDistance = 0.f;

 private:
  float previousZoomDist = 0.f;
  bool zoomState = false;

 public:
  float sphereSizeTpCol = 0.3f;
  float rayTestPadding = -0.5f;

 private:
  float smoothedDistance = 0.f;
  float targetDistance = 0.f;

 public:
  float currentDistance = 0.f;

 private:
  glm::vec3 direction{0.f};
  glm::quat camRotation{0.f, 0.f, 0.f, 0.f};
  bool tpSwitching = false;
  bool tpScopeState = false;

 public:
  float fpZoomHeadHeight = 1.27f;
  float tpModeSwitchZoomDist = 0.65f;

 private:
  float distanceVelocity = 0.f;
  float dampVelocity = 0.f;
  float dampOrg = 0.f;
  float stancePos = 0.f;
  float stancePosAmt = 0.f;

 public:
  bool viewUnderwater = false;
  std::int32_t clipMask = 1;  // layers the wall test hits; set in the scene

  const engine::ClassInfo& class_info() const override;

  // Truncated remainder of angle / 360, clamped to [min, max].
  static float ClampAngle(float angle, float min, float max);
  // How much nearer (<= 0, m) the orbit must come to stay in front of the
  // first wall along `direction` from `target`; 0 when nothing is in the way.
  float AdjustLineOfSight(glm::vec3 target, glm::vec3 direction);

  // kit::ViewRig
  bool third_person_view() const override { return thirdPersonActive; }
  void player_teleported(float now) override { movingTime = now; }
  void set_view_underwater(bool underwater) override { viewUnderwater = underwater; }
  void set_body_model(ObjectRef model, Ref<kit::BodyModel> component) override;
  void set_constant_looking(bool on) override { constantLooking = on; }

 protected:
  void start() override;
  void late_update() override;

 private:
  struct Frame;  // this frame's clock readings
  void set_up();
  // Per-frame update, first-person side (camera_first_person.cpp).
  void update_view(const Frame& f);
  void follow(const Frame& f);
  void first_person_view(const Frame& f);
  void landing_dip(const Frame& f);
  // Third-person side (camera_third_person.cpp).
  void camera_button(const Frame& f);
  void scope_hand_off(const Frame& f);
  void third_person_view(const Frame& f);
  void enter_third_person(const Frame& f);
  void leave_third_person(const Frame& f);
  void orbit_distance(const Frame& f);
  engine::Transform& orbit(const Frame& f);
  engine::Transform& pivot() const;
};

}  // namespace game

/*
 * Fills a class catalogue with the behaviour types that scenes attach to their objects, one add
 * call for each type. The type is passed as a template argument, so its header has to be included
 * above. Nothing is attached to an object here; the scene builders do that separately, which is
 * why the two must be kept in step.
 */
#include "game/scenes/class_catalog.hpp"

#include "game/ads/ad_manager.hpp"
#include "game/ads/goto_sample_scene.hpp"
#include "game/ads/show_reward.hpp"
#include "game/ads/tw_ads_manager.hpp"
#include "game/ai/ai.hpp"
#include "game/ai/animal_pose.hpp"
#include "game/ai/herd_keeper.hpp"
#include "game/ai/patrol_routes.hpp"
#include "game/camera/atmo_xfade.hpp"
#include "game/camera/camera_control.hpp"
#include "game/camera/gravity_controller.hpp"
#include "game/camera/move_camera.hpp"
#include "game/camera/orientation_checker.hpp"
#include "game/camera/photo_mode.hpp"
#include "game/level/ai_damaged.hpp"
#include "game/level/ammo_display.hpp"
#include "game/level/animal_gait.hpp"
#include "game/level/body_removing.hpp"
#include "game/level/carcass_body.hpp"
#include "game/level/environment_look.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/hit_feedback.hpp"
#include "game/level/impact_puffs.hpp"
#include "game/level/items_spawner.hpp"
#include "game/level/mini_map.hpp"
#include "game/level/player_footsteps.hpp"
#include "game/level/scope_view.hpp"
#include "game/level/stand_on_terrain.hpp"
#include "game/level/touch_button.hpp"
#include "game/level/ui_click.hpp"
#include "game/level/weapon_motion.hpp"
#include "game/menu/dismiss_notice.hpp"
#include "game/menu/gun_rotate.hpp"
#include "game/menu/menu_manager.hpp"
#include "platform/adsdk/host/ad_network_host.hpp"
#include "platform/kit/movement/input_control.hpp"
#include "platform/kit/movement/player_movement.hpp"
#include "platform/kit/npc/character_health.hpp"
#include "platform/kit/npc/move_trigger.hpp"
#include "platform/kit/npc/npc_attack.hpp"
#include "platform/kit/npc/npc_registry.hpp"
#include "platform/kit/npc/npc_spawner.hpp"
#include "platform/kit/npc/waypoint_group.hpp"
#include "platform/kit/player/pickup.hpp"
#include "platform/kit/player/player_state.hpp"
#include "platform/kit/player/weapon.hpp"
#include "platform/kit/player/weapon_inventory.hpp"
#include "platform/kit/view/aiming.hpp"
#include "platform/kit/view/body_model.hpp"
#include "platform/kit/view/gun_sway.hpp"
#include "platform/kit/view/mouse_look.hpp"
#include "platform/kit/view/teleport.hpp"
#include "platform/kit/view/view_animation.hpp"
#include "platform/kit/view/water_zone.hpp"
#include "platform/kit/view/world_recenter.hpp"

namespace game {

// The caller owns the catalogue, and this function only adds to it. Engine components the builders
// also attach, such as Collider, MeshRenderer and NavAgent, are not added here.
void register_classes(engine::ClassCatalog& c) {
  // Ads.
  c.add<AdManager>();
  c.add<GotoSampleScene>();
  c.add<ShowReward>();
  c.add<TW_AdsManager>();
  c.add<adsdk::AdNetworkHost>();
  // The animals.
  c.add<AI>();
  // Sits on an animal's model child, while AI sits on the animal itself, so both are needed for
  // one animal.
  c.add<AnimalPose>();
  c.add<HerdKeeper>();
  c.add<PatrolRoutes>();
  // Camera and scene scripts.
  c.add<AtmoXfade>();
  c.add<CameraControl>();
  c.add<GravityController>();
  c.add<MoveCamera>();
  c.add<OrientationChecker>();
  c.add<PhotoMode>();
  // Level.
  c.add<Ai_Damaged>();
  c.add<AmmoDisplay>();
  c.add<AnimalGait>();
  // Goes on the carcass object, and CarcassBody on the child below it that takes over the animal's
  // model.
  c.add<bodyRemoving>();
  c.add<CarcassBody>();
  c.add<EnvironmentLook>();
  c.add<GameController>();
  c.add<HitFeedback>();
  c.add<ImpactPuffs>();
  c.add<ItemsSpawner>();
  c.add<MiniMap>();
  c.add<PlayerFootsteps>();
  c.add<ScopeView>();
  c.add<StandOnTerrain>();
  c.add<TouchButton>();
  c.add<UiClick>();
  c.add<WeaponMotion>();
  // Menu.
  c.add<DismissNotice>();
  c.add<GunRotate>();
  c.add<MenuManager>();
  // The character kit.
  c.add<kit::InputControl>();
  c.add<kit::PlayerMovement>();
  // Both animal roles carry this class and kit::NpcAttack, so they belong here although they come
  // from the kit.
  c.add<kit::CharacterHealth>();
  c.add<kit::MoveTrigger>();
  c.add<kit::NpcAttack>();
  // The arena creates this one and kit::WaypointGroup directly, without going through the animal
  // builder.
  c.add<kit::NpcRegistry>();
  c.add<kit::NpcSpawner>();
  c.add<kit::WaypointGroup>();
  c.add<kit::Pickup>();
  c.add<kit::PlayerState>();
  c.add<kit::Weapon>();
  c.add<kit::WeaponInventory>();
  c.add<kit::Aiming>();
  c.add<kit::BodyModel>();
  c.add<kit::GunSway>();
  c.add<kit::MouseLook>();
  c.add<kit::Teleporter>();
  c.add<kit::ViewAnimation>();
  c.add<kit::WaterZone>();
  c.add<kit::WorldRecenter>();
}

}  // namespace game

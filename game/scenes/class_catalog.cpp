#include "game/scenes/class_catalog.hpp"

#include "game/ads/ad_manager.hpp"
#include "game/ads/goto_sample_scene.hpp"
#include "game/ads/show_reward.hpp"
#include "game/ads/tw_ads_manager.hpp"
#include "game/level/ai_damaged.hpp"
#include "game/level/ammo_display.hpp"
#include "game/level/animal_gait.hpp"
#include "game/level/body_removing.hpp"
#include "game/level/carcass_fall.hpp"
#include "game/level/environment_look.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/hit_feedback.hpp"
#include "game/level/impact_puffs.hpp"
#include "game/level/items_spawner.hpp"
#include "game/level/mini_map.hpp"
#include "game/level/scope_view.hpp"
#include "game/level/stand_on_terrain.hpp"
#include "game/level/touch_button.hpp"
#include "game/level/weapon_motion.hpp"
#include "game/menu/dismiss_notice.hpp"
#include "game/menu/gun_rotate.hpp"
#include "game/menu/menu_manager.hpp"
#include "platform/adsdk/host/ad_network_host.hpp"
#include "platform/kit/movement/first_person_look.hpp"
#include "platform/kit/movement/input_control.hpp"
#include "platform/kit/movement/player_movement.hpp"
#include "platform/kit/player/character_health.hpp"
#include "platform/kit/player/pickup.hpp"
#include "platform/kit/player/player_state.hpp"
#include "platform/kit/player/weapon.hpp"
#include "platform/kit/player/weapon_inventory.hpp"

namespace game {

void register_classes(engine::ClassCatalog& c) {
  // Ads.
  c.add<AdManager>();
  c.add<GotoSampleScene>();
  c.add<ShowReward>();
  c.add<TW_AdsManager>();
  c.add<adsdk::AdNetworkHost>();
  // Level.
  c.add<Ai_Damaged>();
  c.add<AmmoDisplay>();
  c.add<AnimalGait>();
  c.add<bodyRemoving>();
  c.add<CarcassFall>();
  c.add<EnvironmentLook>();
  c.add<GameController>();
  c.add<HitFeedback>();
  c.add<ImpactPuffs>();
  c.add<ItemsSpawner>();
  c.add<MiniMap>();
  c.add<ScopeView>();
  c.add<StandOnTerrain>();
  c.add<TouchButton>();
  c.add<WeaponMotion>();
  // Menu.
  c.add<DismissNotice>();
  c.add<GunRotate>();
  c.add<MenuManager>();
  // The character kit.
  c.add<kit::CharacterHealth>();
  c.add<kit::FirstPersonLook>();
  c.add<kit::InputControl>();
  c.add<kit::Pickup>();
  c.add<kit::PlayerMovement>();
  c.add<kit::PlayerState>();
  c.add<kit::Weapon>();
  c.add<kit::WeaponInventory>();
}

}  // namespace game

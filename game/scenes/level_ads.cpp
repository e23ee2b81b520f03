#include "game/scenes/level_ads.hpp"

#include "game/ads/show_reward.hpp"
#include "game/scenes/menu_ads.hpp"

namespace game {

void add_level_ads(engine::World& world) {
  // A run that starts in the level (a script, a test) has no manager from the
  // menu yet; coming from the menu, this copy removes itself at creation.
  add_ad_manager(world);
  // Created last so that the level controller reads "reward" first each frame.
  create_reward_notice(world);
}

}  // namespace game

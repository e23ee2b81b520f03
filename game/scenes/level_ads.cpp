#include "game/scenes/level_ads.hpp"

#include "game/ads/show_reward.hpp"

namespace game {

void add_level_ads(engine::World& world) {
  // Created last so that the level controller reads "reward" first each frame.
  create_reward_notice(world);
}

}  // namespace game

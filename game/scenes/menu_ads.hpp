#pragma once

namespace engine {
class World;
}

namespace game {

// The menu scene's advertising: the ad manager (object "AdManager", kept
// across loads; child 1 is the ad-break overlay), the ad facade and the reward
// notice, set up from the world's AdSettingsSystem. Call it last in the menu
// scene's builder: the notice must come after the menu controller, the
// scene's waiting reader of "reward".
void add_menu_ads(engine::World& world);

}  // namespace game

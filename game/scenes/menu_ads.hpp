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

// The network host (if the run has none yet) and an ad manager object. A
// second manager removes itself at creation while the first lives, so a scene
// may carry one just in case it is the first scene of a run.
void add_ad_manager(engine::World& world);

}  // namespace game

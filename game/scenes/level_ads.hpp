#pragma once

namespace engine {
class World;
}

namespace game {

// The level scene's ad manager for runs that start here (see add_ad_manager)
// and its reward notice, so that an outcome written while nothing
// waits for it is shown and cleared rather than left to pay a later claim.
// Call it last in the level scene's builder: the notice must come after the
// level controller, the scene's waiting reader of "reward".
void add_level_ads(engine::World& world);

}  // namespace game

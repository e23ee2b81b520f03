#pragma once
// The menu's screen: the Canvas with its wallet bar, the seven panels of
// MenuManager::Panels, and the failed-video notice. Laid out for a 16:9 phone in landscape.

namespace engine {
class World;
}

namespace game {

class MenuManager;

// Creates the Canvas and everything on it, binds the buttons to `menu` and sets the
// menu's panel, button, text, bar and sprite fields. Only the main panel is active.
void build_menu_canvas(engine::World& world, MenuManager& menu);

}  // namespace game

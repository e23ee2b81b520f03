#pragma once
// Every behaviour class the game's scenes are built from: the game's own, the
// character kit's and the ad network host. The headless runner checks a
// script's class, field and operation names against it before the first frame.
// A class added to a scene belongs here too; a test builds both scenes and
// fails on any class missing from this list.

#include "platform/engine/core/class_catalog.hpp"

namespace game {

void register_classes(engine::ClassCatalog& catalog);

}  // namespace game

// The class catalog the headless runner checks script names against must hold every behaviour
// class that the two scenes are built from, each with the table its instances use.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/scenes/class_catalog.hpp"
#include "game/scenes/menu_scene.hpp"
#include "level_fixture.hpp"
#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/store/int_store.hpp"

namespace {

// Names of the classes in the world that the catalog lacks or holds another table for.
std::set<std::string> missing_from(const engine::ClassCatalog& catalog, const engine::World& world,
                                   int& seen) {
  std::set<std::string> missing;
  for (const auto& g : world.objects())
    for (const auto& c : g->components())
      if (const auto* b = dynamic_cast<const engine::Behaviour*>(c.get())) {
        ++seen;
        const engine::ClassInfo& info = b->class_info();
        if (catalog.find(info.name) != &info) missing.insert(std::string(info.name));
      }
  return missing;
}

TEST(ClassCatalog, HoldsEveryBehaviourClassOfBothScenes) {
  engine::ClassCatalog catalog;
  game::register_classes(catalog);
  const std::set<std::string> none;
  int seen = 0;
  {
    test::LevelWorld level;
    level.run(3.f);  // past the start-up, with the templates and the player in place
    EXPECT_EQ(missing_from(catalog, level.world, seen), none)
        << "add these classes to game/scenes/class_catalog.cpp";
  }
  {
    engine::MemoryStore store;
    engine::World menu;
    menu.set_store(&store);
    menu.scenes().add(game::kMenuScene, "menu", game::build_menu_scene);
    menu.load_scene_now(game::kMenuScene);
    menu.run_frame(1.f / 60.f);
    EXPECT_EQ(missing_from(catalog, menu, seen), none)
        << "add these classes to game/scenes/class_catalog.cpp";
  }
  EXPECT_GT(seen, 20) << "the scenes were not built";
}

}  // namespace

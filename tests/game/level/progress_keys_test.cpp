/*
 * Reads and writes saved numbers through game::Progress over in-memory stores, so no test depends
 * on saved data or on another test. The first test fixes the defaults of an empty store, the
 * second the text of the keys built from an index, by comparing Progress with the raw store. The
 * last one captures the debug log as well, because a selection outside the weapon list is reported
 * there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/common/progress_keys.hpp"
#include "platform/engine/log/log.hpp"

namespace {

TEST(ProgressKeys, EveryKeyReadsItsDefaultOnAnEmptyStore) {
  engine::MemoryStore store;
  game::Progress p(store);
  const std::pair<game::Key, int> expected[] = {{game::Key::Level, 0},
                                                {game::Key::Weapon, 0},
                                                {game::Key::Coins, 0},
                                                {game::Key::TotalKills, 0},
                                                {game::Key::Enemykilled, 0},
                                                {game::Key::Reward, 0},
                                                {game::Key::PreviousEnvironment, 0},
                                                {game::Key::Sound, 1},
                                                {game::Key::Music, 1},
                                                {game::Key::Privacypolicy, 0}};
  for (const auto& [key, value] : expected)
    EXPECT_EQ(p.get(key), value) << game::key_info(key).text;
  // Ownership reads 0 even for weapon 0, although that is also the default selection.
  for (int w = 0; w < 5; ++w) {
    EXPECT_EQ(p.ammo(w), 2);
    EXPECT_EQ(p.owned(w), 0);
  }
}

TEST(ProgressKeys, FamiliesBuildPlainDecimalKeysDistinctFromTheSelection) {
  EXPECT_EQ(game::ammo_key(3), "Ammo3");
  EXPECT_EQ(game::owned_key(0), "weapon0");
  EXPECT_EQ(game::owned_key(12), "weapon12");
  engine::MemoryStore store;
  game::Progress p(store);
  p.set(game::Key::Weapon, 4);
  // The 4 just written sits under "weapon"; if the key for index 0 lost its digit, this would read
  // 4.
  EXPECT_EQ(p.owned(0), 0) << "\"weapon\" and \"weapon0\" are different keys";
  p.set_owned(0, 1);
  EXPECT_EQ(p.get(game::Key::Weapon), 4);
  EXPECT_EQ(store.get_int("weapon0", -1), 1);
  EXPECT_EQ(store.get_int("weapon", -1), 4);
}

}  // namespace

namespace {

TEST(ProgressKeys, SelectedWeaponOutsideTheListFallsBackToTheFirst) {
  struct Case {
    std::int32_t stored;
    std::int32_t selected;
    bool logged;
  };
  // With five weapons, 4 is the last valid index and 5 the first one refused.
  const Case cases[] = {{0, 0, false}, {4, 4, false},        {5, 0, true},
                        {-1, 0, true}, {INT32_MAX, 0, true}, {INT32_MIN, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::MemoryStore store;
    store.set_int("weapon", c.stored);
    // The log outlives each case, so earlier lines are dropped before the count.
    engine::debug_log().clear_capture();
    engine::debug_log().set_capture(true);
    EXPECT_EQ(game::Progress(store).selected_weapon(5), c.selected);
    const auto lines = engine::debug_log().captured();
    engine::debug_log().set_capture(false);
    EXPECT_EQ(lines.size(), c.logged ? 1u : 0u);
    if (c.logged) {
      EXPECT_EQ(lines.at(0), "the saved weapon " + std::to_string(c.stored) +
                                 " is not one of the 5 weapons; weapon 0 is used");
    }
    // The default -7 matches no case, so a deleted key would fail here too.
    EXPECT_EQ(store.get_int("weapon", -7), c.stored) << "reading writes nothing";
  }
}

}  // namespace

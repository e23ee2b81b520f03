#include <gtest/gtest.h>

#include "game/level/progress_keys.hpp"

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
  EXPECT_EQ(p.owned(0), 0) << "\"weapon\" and \"weapon0\" are different keys";
  p.set_owned(0, 1);
  EXPECT_EQ(p.get(game::Key::Weapon), 4);
  EXPECT_EQ(store.get_int("weapon0", -1), 1);
  EXPECT_EQ(store.get_int("weapon", -1), 4);
}

}  // namespace

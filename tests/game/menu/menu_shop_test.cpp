// The weapon shop: the ring, the stat bars and labels, buying and selecting.

#include <array>

#include "game/content/weapons.hpp"
#include "menu_fixture.hpp"

using menu_test::MenuRun;

namespace {

using namespace game;

// Drives the menu through its operations by name and checks labels, buttons, models, log and store
// afterwards. Each test seeds an in-memory store before building MenuRun, because the menu reads
// its saved values at start-up. Opening the shop takes two operations in this order: answering the
// privacy panel, which an empty store brings up over the main one, then Play. From there the tests
// step round the ring, and what the shop shows, prices or selects follows Gunindex, not the stored
// selection.
void open_shop(MenuRun& run) {
  run.call("AgreePrivacypolicy");
  run.call("Play");
}

// Reads each stat bar in list order. The bars share one value, so tests may look at the front or
// the back one alone.
std::vector<float> bars(const MenuRun& run) {
  std::vector<float> out;
  for (const auto& s : run.menu->Weaponsspecs) out.push_back(s->value());
  return out;
}

TEST(MenuShop, OpeningShowsTheSelectedWeaponAndItsStatus) {
  engine::MemoryStore store;
  // Three separate keys: "weapon" is the selection, "weapon3" marks weapon 3 as owned and "Ammo3"
  // is its ammunition. Without the second, Buy would show in place of Select.
  store.set_int("weapon", 3);
  store.set_int("weapon3", 1);
  store.set_int("Ammo3", 11);
  MenuRun run(store);
  open_shop(run);
  EXPECT_TRUE(run.panel_active(kWeaponPanel));
  EXPECT_FALSE(run.panel_active(kMainPanel));
  EXPECT_TRUE(run.showcase_active());
  EXPECT_EQ(run.shown_guns(), std::vector<int>{3});
  EXPECT_EQ(run.menu->magstext->text, "11");
  EXPECT_EQ(run.menu->Gunpricetext->text, "3000");
  EXPECT_FALSE(run.menu->Buybtn->active_in_hierarchy());
  EXPECT_TRUE(run.menu->Selectbtn->active_in_hierarchy());
  // Index 3 in a ring of five gives (3 + 1) / 5 = 0.8 on every bar.
  EXPECT_EQ(bars(run), std::vector<float>(run.menu->Weaponsspecs.size(), 0.8f));
  EXPECT_EQ(MenuRun::log_count("hello"), 1);
  EXPECT_EQ(MenuRun::log_count("index : 3 guns 5 valu 0.8"), 1);
}

TEST(MenuShop, PricesComeFromTheWeaponTable) {
  engine::MemoryStore store;
  MenuRun run(store);
  // Written out here so that both the menu's own list and the weapon table are held to the same
  // figures.
  const std::vector<std::int32_t> prices{0, 500, 1500, 3000, 6000};
  EXPECT_EQ(run.menu->Gunprice, prices);
  ASSERT_EQ(run.menu->Guns.size(), kWeapons.size());
  for (std::size_t i = 0; i < kWeapons.size(); ++i) EXPECT_EQ(kWeapons[i].price, prices[i]);
}

// Walking the ring forward from weapon 0 and once more wraps to 0; backward from 0 wraps
// to the last weapon. One model shows at a time; the bars and the log follow the index.
TEST(MenuShop, RingWrapsAtBothEnds) {
  engine::MemoryStore store;
  MenuRun run(store);
  open_shop(run);
  // The logged text of (index + 1) / 5 for each index; the last is "1", with no decimals.
  const std::array<const char*, 5> values{"0.2", "0.4", "0.6", "0.8", "1"};
  for (int step = 1; step <= 5; ++step) {
    run.call("Nextveh");
    // Steps 1 to 4 land on the index of the same number; step 5 gives 5 % 5 = 0, the wrap.
    const int want = step % 5;
    EXPECT_EQ(run.menu->Gunindex, want);
    EXPECT_EQ(run.shown_guns(), std::vector<int>{want});
    EXPECT_EQ(MenuRun::log_count("index : " + std::to_string(want) + " guns 5 valu " +
                                 values[static_cast<std::size_t>(want)]),
              want == 0 ? 2 : 1)
        << "weapon 0 was logged when the shop opened";
  }
  run.call("Previousveh");
  EXPECT_EQ(run.menu->Gunindex, 4);
  EXPECT_EQ(run.shown_guns(), std::vector<int>{4});
  EXPECT_FLOAT_EQ(bars(run).front(), 1.f);
  EXPECT_EQ(run.menu->Gunpricetext->text, "6000");
  run.call("Previousveh");
  EXPECT_EQ(run.menu->Gunindex, 3);
}

// The bars show (index + 1) / count for any ring length; a ring of one stays put.
TEST(MenuShop, BarsFollowTheRingLength) {
  struct Case {
    std::size_t count;
    std::vector<float> per_index;
  };
  for (const Case& c : {Case{4, {0.25f, 0.5f, 0.75f, 1.f}}, Case{1, {1.f}}}) {
    SCOPED_TRACE(c.count);
    engine::MemoryStore store;
    MenuRun run(store);
    // Must come before the shop opens, as opening sets the bars from the ring's length. With four
    // models the first bar value is 1 / 4 = 0.25.
    run.menu->Guns.resize(c.count);
    open_shop(run);
    // Pressing Next once per model brings the index back to 0. With one model it goes from 0 to 0,
    // and Previous then also ends on 1 - 1 = 0.
    for (std::size_t i = 0; i < c.count; ++i) {
      EXPECT_EQ(run.menu->Gunindex, static_cast<int>(i));
      EXPECT_FLOAT_EQ(bars(run).back(), c.per_index[i]);
      run.call("Nextveh");
    }
    EXPECT_EQ(run.menu->Gunindex, 0);
    run.call("Previousveh");
    EXPECT_EQ(run.menu->Gunindex, static_cast<int>(c.count) - 1);
  }
}

// Ammo1 is absent from the store, so the label falls back to 2. Weapon 1 is also unowned, which is
// why Buy shows and Select hides.
TEST(MenuShop, UnwrittenAmmunitionShowsTwo) {
  engine::MemoryStore store;
  MenuRun run(store);
  open_shop(run);
  run.call("Nextveh");
  EXPECT_EQ(run.menu->magstext->text, "2");
  EXPECT_TRUE(run.menu->Buybtn->active_in_hierarchy());
  EXPECT_FALSE(run.menu->Selectbtn->active_in_hierarchy());
}

TEST(MenuShop, BuyingWithExactlyThePriceLeavesZero) {
  engine::MemoryStore store;
  // Equal to the price, so the purchase must be allowed at the boundary: 500 - 500 = 0.
  store.set_int("Coins", 500);
  MenuRun run(store);
  open_shop(run);
  run.call("Nextveh");  // the shotgun, 500
  run.call("Buyweapon");
  // The second argument comes back when the key is absent, so -1 tells an unwritten key from a
  // stored 0.
  EXPECT_EQ(store.get_int("Coins", -1), 0);
  EXPECT_EQ(store.get_int("weapon1", -1), 1);
  EXPECT_EQ(run.menu->Coinstext->text, "0");
  EXPECT_FALSE(run.menu->Buybtn->active_in_hierarchy());
  EXPECT_TRUE(run.menu->Selectbtn->active_in_hierarchy());
  // A purchase neither selects the weapon nor gives it ammunition.
  EXPECT_EQ(store.get_int("weapon", -1), -1);
  EXPECT_EQ(store.get_int("Ammo1", -1), -1);
}

TEST(MenuShop, BuyingWithTooFewCoinsChangesNothing) {
  engine::MemoryStore store;
  // One coin short of 1500, the nearest amount that must be refused.
  store.set_int("Coins", 1499);
  MenuRun run(store);
  open_shop(run);
  run.call("Nextveh");
  run.call("Nextveh");  // the lever-action, 1500
  // Taken after opening and browsing, since starting up and agreeing to the privacy policy write
  // keys of their own. Comparing the whole map then catches any write by the refused purchase.
  const auto before = store.values();
  const std::size_t clicks_before = run.clicks().size();
  run.call("Buyweapon");
  EXPECT_EQ(run.clicks().size(), clicks_before + 1);
  EXPECT_EQ(store.values(), before);
  EXPECT_EQ(run.menu->Coinstext->text, "1499");
  EXPECT_TRUE(run.menu->Buybtn->active_in_hierarchy());
  EXPECT_FALSE(run.menu->Selectbtn->active_in_hierarchy());
}

TEST(MenuShop, BrowsingToAnUnownedWeaponKeepsTheSelection) {
  engine::MemoryStore store;
  store.set_int("weapon", 2);
  store.set_int("weapon2", 1);
  store.set_int("weapon1", 1);
  MenuRun run(store);
  open_shop(run);
  run.call("Nextveh");  // weapon 3, not owned: only Buy is offered
  EXPECT_FALSE(run.menu->Selectbtn->active_in_hierarchy());
  // Moving on to the levels works with an unowned weapon on show and does not store it, so the
  // game keeps weapon 2.
  run.call("Playweapon");
  EXPECT_TRUE(run.panel_active(kLevelPanel));
  EXPECT_FALSE(run.showcase_active());
  EXPECT_EQ(store.get_int("weapon", -1), 2);

  // Back in the shop the last weapon browsed to shows, not the selected one.
  run.press_back();
  EXPECT_EQ(run.shown_guns(), std::vector<int>{3});
  // Two steps back from 3 reach weapon 1, which is owned, so it can be selected.
  run.call("Previousveh");
  run.call("Previousveh");
  run.call("Selectweapon");
  EXPECT_EQ(store.get_int("weapon", -1), 1) << "selecting writes the weapon on show";
}

// The stored selection is absent, so a menu that reread it on Play would show weapon 0. Showing 2
// proves that the index outlives closing the shop.
TEST(MenuShop, ReopeningTheShopShowsTheWeaponLastBrowsedTo) {
  engine::MemoryStore store;
  MenuRun run(store);
  open_shop(run);
  run.call("Nextveh");
  run.call("Nextveh");
  run.press_back();
  EXPECT_TRUE(run.shown_guns().empty()) << "the showcase hides with the shop";
  run.call("Play");
  EXPECT_EQ(run.shown_guns(), std::vector<int>{2});
}

}  // namespace

// Start-up of the menu, the privacy gate across visits, the sound and music switches and
// where the click sound plays.

#include <map>
#include <optional>

#include "menu_fixture.hpp"

using menu_test::MenuRun;

namespace {

using game::kMainPanel;
using game::kPrivacyPanel;

TEST(MenuStartup, FirstRunOnAnEmptyStore) {
  engine::MemoryStore store;
  MenuRun run(store);
  EXPECT_TRUE(run.panel_active(kPrivacyPanel));
  EXPECT_TRUE(run.panel_active(kMainPanel)) << "the privacy panel opens over the main panel";
  for (int i : {1, 2, 3, 4, 5}) EXPECT_FALSE(run.panel_active(i)) << "panel " << i;
  EXPECT_EQ(run.menu->Coinstext->text, "0");
  EXPECT_EQ(run.menu->Killstext->text, "0");
  EXPECT_EQ(run.menu->Gunindex, 0);
  EXPECT_EQ(run.sound_sprite(), "sound_on");
  EXPECT_TRUE(run.menu->Soundobj->active_in_hierarchy());
  EXPECT_TRUE(run.menu->Musicobj->active_in_hierarchy());
  EXPECT_EQ(run.level_label(0), "1");
  EXPECT_EQ(run.level_label(1), "2");
  EXPECT_FALSE(run.showcase_active());
  EXPECT_TRUE(run.shown_guns().empty());
  // Weapon 0's ownership is the only write; the selection "weapon" stays unwritten.
  const std::map<std::string, int32_t, std::less<>> written{{"weapon0", 1}};
  EXPECT_EQ(store.values(), written);
}

TEST(MenuStartup, StoredProgressFillsTheLabelsAndSwitches) {
  engine::MemoryStore store;
  for (auto [key, value] : {std::pair{"Coins", 1234},
                            {"TotalKills", 56},
                            {"Level", 4},
                            {"weapon", 2},
                            {"Sound", 0},
                            {"Music", 0},
                            {"privacypolicy", 1}})
    store.set_int(key, value);
  MenuRun run(store);
  EXPECT_FALSE(run.panel_active(kPrivacyPanel));
  EXPECT_EQ(run.menu->Coinstext->text, "1234");
  EXPECT_EQ(run.menu->Killstext->text, "56");
  EXPECT_EQ(run.menu->Gunindex, 2);
  EXPECT_EQ(store.get_int("weapon0", -1), -1) << "ownership is written only while weapon is 0";
  EXPECT_EQ(run.sound_sprite(), "sound_off");
  EXPECT_FALSE(run.menu->Soundobj->active_in_hierarchy());
  EXPECT_FALSE(run.menu->Musicobj->active_in_hierarchy());
  EXPECT_EQ(run.music_voices(), 0);
  EXPECT_EQ(run.level_label(0), "5");
  EXPECT_EQ(run.level_label(1), "6");
}

TEST(MenuStartup, DisagreeingAsksAgainNextVisitAgreeingNeverAgain) {
  engine::MemoryStore store;
  {
    MenuRun run(store);
    ASSERT_TRUE(run.panel_active(kPrivacyPanel));
    run.call("DisAgreePrivacypolicy");
    EXPECT_FALSE(run.panel_active(kPrivacyPanel));
    EXPECT_EQ(store.get_int("privacypolicy", -1), -1);
  }
  {
    MenuRun run(store);
    ASSERT_TRUE(run.panel_active(kPrivacyPanel)) << "disagreeing lasts one visit";
    run.call("AgreePrivacypolicy");
    EXPECT_FALSE(run.panel_active(kPrivacyPanel));
    EXPECT_EQ(store.get_int("privacypolicy", -1), 1);
  }
  MenuRun run(store);
  EXPECT_FALSE(run.panel_active(kPrivacyPanel));
  run.call("ShowPrivacypolicy");
  EXPECT_TRUE(run.panel_active(kPrivacyPanel)) << "settings can still open it";
}

// Switching sound off is heard (the click comes first); the next operation is silent; and
// switching it on again is silent too, as the source is still off when the click plays.
// Heard means mixed: a voice that starts and is cut off before any of it is rendered is
// not heard. The music is off, so the clicks are all there is to hear.
TEST(MenuSwitches, SoundOffClicksFirstThenSilence) {
  constexpr float kAudible = 0.01f;
  engine::MemoryStore store;
  store.set_int("Music", 0);
  MenuRun run(store);
  EXPECT_EQ(run.mixed_peak(0.25f), 0.f);
  run.call("Sound");
  EXPECT_GT(run.mixed_peak(0.25f), kAudible) << "the click of switching sound off is mixed";
  EXPECT_EQ(run.clicks(), std::vector<std::string>{"Soundobj"});
  EXPECT_EQ(store.get_int("Sound", -1), 0);
  EXPECT_EQ(run.sound_sprite(), "sound_off");
  EXPECT_FALSE(run.menu->Soundobj->active_in_hierarchy());
  run.call("Setting");
  run.call("Sound");
  EXPECT_EQ(run.mixed_peak(0.25f), 0.f)
      << "the next operation is silent, and so is switching on: the source was off";
  EXPECT_EQ(run.clicks().size(), 1u);
  EXPECT_EQ(store.get_int("Sound", -1), 1);
  EXPECT_EQ(run.sound_sprite(), "sound_on");
  EXPECT_TRUE(run.menu->Soundobj->active_in_hierarchy());
  run.call("Settingback");
  EXPECT_GT(run.mixed_peak(0.25f), kAudible);
  EXPECT_EQ(run.clicks().size(), 2u);
}

TEST(MenuSwitches, MusicTogglesItsObjectAndStoredSwitch) {
  engine::MemoryStore store;
  MenuRun run(store);
  EXPECT_EQ(run.music_voices(), 1) << "music plays from the start";
  run.call("Music");
  EXPECT_EQ(store.get_int("Music", -1), 0);
  EXPECT_FALSE(run.menu->Musicobj->active_in_hierarchy());
  EXPECT_EQ(run.music_voices(), 0);
  run.call("Music");
  EXPECT_EQ(store.get_int("Music", -1), 1);
  EXPECT_TRUE(run.menu->Musicobj->active_in_hierarchy());
  EXPECT_EQ(run.music_voices(), 1);
  EXPECT_EQ(run.clicks().size(), 2u);
}

// A stored switch that is neither 0 nor 1 leaves the scene as built, at start-up and when
// its button is pressed; the click still plays.
TEST(MenuSwitches, StoredValueOtherThanZeroOrOneDoesNothing) {
  for (const int odd : {7, -1, 2}) {
    SCOPED_TRACE(odd);
    engine::MemoryStore store;
    store.set_int("Sound", odd);
    store.set_int("Music", odd);
    MenuRun run(store);
    EXPECT_EQ(run.sound_sprite(), "sound_on");
    EXPECT_TRUE(run.menu->Soundobj->active_in_hierarchy());
    EXPECT_TRUE(run.menu->Musicobj->active_in_hierarchy());
    run.call("Sound");
    run.call("Music");
    EXPECT_EQ(store.get_int("Sound", 99), odd);
    EXPECT_EQ(store.get_int("Music", 99), odd);
    EXPECT_EQ(run.sound_sprite(), "sound_on");
    EXPECT_TRUE(run.menu->Soundobj->active_in_hierarchy());
    EXPECT_TRUE(run.menu->Musicobj->active_in_hierarchy());
    EXPECT_EQ(run.clicks().size(), 2u);
  }
}

// Scripts and the inspector reach every public field by its name, as the scene set it up.
TEST(MenuFields, EveryPublicFieldIsListedByName) {
  engine::MemoryStore store;
  MenuRun run(store);
  const engine::ClassInfo& info = run.menu->class_info();
  const auto refs = [&](const char* name) {
    const engine::FieldValue v = info.field(name)->get(*run.menu);
    if (const auto* list = std::get_if<std::vector<engine::ObjectRef>>(&v)) return list->size();
    const auto* one = std::get_if<engine::ObjectRef>(&v);
    return one != nullptr && one->alive() ? std::size_t{1} : std::size_t{0};
  };
  const std::pair<const char*, std::size_t> references[] = {
      {"Panels", 7},       {"Guns", 5},      {"Levels", 2},    {"Weapons", 1},
      {"Weaponsspecs", 3}, {"Buybtn", 1},    {"Selectbtn", 1}, {"Soundbtn", 1},
      {"Soundobj", 1},     {"Musicbtn", 1},  {"Musicobj", 1},  {"videoerror", 1},
      {"Coinstext", 1},    {"Killstext", 1}, {"magstext", 1},  {"Gunpricetext", 1},
  };
  for (const auto& [name, count] : references) {
    ASSERT_NE(info.field(name), nullptr) << name;
    EXPECT_EQ(refs(name), count) << name;
  }
  for (const char* name : {"Gunprice", "SoundsImage", "Gunindex", "Video", "Rewrd"}) {
    ASSERT_NE(info.field(name), nullptr) << name;
    EXPECT_FALSE(std::holds_alternative<std::monostate>(info.field(name)->get(*run.menu)));
  }
  EXPECT_EQ(info.fields.size(), 21u);
  // References name the objects a script would look for.
  EXPECT_EQ(run.menu->Soundobj->name(), "Soundobj");
  EXPECT_EQ(run.menu->Weapons->name(), "Weapons");
  EXPECT_EQ(run.menu->Coinstext->scene_object().name(), "Coinstext");
}

// Which operations begin with the click, each from a fresh visit.
TEST(MenuClicks, ExactlyTheOperationsThatClick) {
  struct Case {
    const char* op;
    std::optional<int> arg;
    bool clicks;
  };
  const Case cases[] = {
      {"Setting", {}, true},
      {"Settingback", {}, true},
      {"Sound", {}, true},
      {"Music", {}, true},
      {"ShowPrivacypolicy", {}, false},
      {"AgreePrivacypolicy", {}, false},
      {"DisAgreePrivacypolicy", {}, false},
      {"Exit", {}, false},
      {"Exityes", {}, false},
      {"ExitNo", {}, false},
      {"RateUs", {}, true},
      {"More", {}, true},
      {"Back", {}, false},
      {"Play", {}, true},
      {"Playweapon", {}, true},
      {"Nextveh", {}, true},
      {"Previousveh", {}, true},
      {"Buyweapon", {}, true},
      {"Selectweapon", {}, true},
      {"PlayLevel", {}, true},
      {"SelectLevel", 3, true},
      {"Rewards", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    engine::MemoryStore store;
    MenuRun run(store);
    run.call(c.op, c.arg.value_or(0));
    EXPECT_EQ(run.clicks().size(), c.clicks ? 1u : 0u);
  }
}

}  // namespace

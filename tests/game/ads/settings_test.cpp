/*
 * Fixes the rules for reading the ads' settings: keys, accepted values, defaults, sections and the
 * reports for bad lines. The parser starts from the defaults, applies each good line, and reports
 * a bad one to the debug log under the given file name while leaving its setting as it was. The
 * loading functions do the same for settings.ini in a directory, with checks on the file itself.
 * The fixture captures the log, so the tests can compare both the settings and the reports. The
 * menu reads the same text, so some tests check which part answers for a line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/ads/ad_settings_file.hpp"
#include "game/menu/menu_settings.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"

namespace {

// The debug log outlives a single test, so capture starts empty and is switched off and emptied
// afterwards; otherwise one test's reports would be counted in the next.
struct SettingsFile : ::testing::Test {
  void SetUp() override {
    engine::debug_log().set_capture(true);
    engine::debug_log().clear_capture();
  }
  void TearDown() override {
    engine::debug_log().set_capture(false);
    engine::debug_log().clear_capture();
  }
  const std::vector<std::string>& lines() const { return engine::debug_log().captured(); }
};

TEST_F(SettingsFile, EveryKeyOverridesItsDefault) {
  // The text mixes the layouts that must be accepted: an equals sign with or without spaces, a
  // CRLF line end, a note after a value, comment and blank lines, and a last line with no newline.
  const game::AdSettings s = game::parse_ad_settings(
      "# ads\n"
      "banner_unit_android = 00000000000000000000000000000001\n"
      "interstitial_unit_android=00000000000000000000000000000002\n"
      "rewarded_unit_android = 00000000000000000000000000000003\r\n"
      "banner_unit_ios = 00000000000000000000000000000004\n"
      "interstitial_unit_ios = 00000000000000000000000000000005\n"
      "rewarded_unit_ios = 00000000000000000000000000000006   # trailing note\n"
      "\n"
      "rewarded_keywords = elk,moose,hare\n"
      "auto_load_banner_on_start = false\n"
      "banner_position = TopRight\n"
      "banner_size = ScreenWidthHeight90\n"
      "ad_break_delay = 0.25\n"
      "leaderboard_total_kills = abcdefghijklmnopq1\n"
      "leaderboard_level = ABCDEFGHIJKLMNOPQ2",
      "settings.ini");
  // Accepted lines leave no report, so an empty log shows that not one of them was refused.
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(s.banner_unit_android, "00000000000000000000000000000001");
  EXPECT_EQ(s.interstitial_unit_android, "00000000000000000000000000000002");
  EXPECT_EQ(s.rewarded_unit_android, "00000000000000000000000000000003");
  EXPECT_EQ(s.banner_unit_ios, "00000000000000000000000000000004");
  EXPECT_EQ(s.interstitial_unit_ios, "00000000000000000000000000000005");
  EXPECT_EQ(s.rewarded_unit_ios, "00000000000000000000000000000006");
  EXPECT_EQ(s.rewarded_keywords, "elk,moose,hare");
  EXPECT_FALSE(s.auto_load_banner_on_start);
  EXPECT_EQ(s.banner_position, game::BannerPosition::TopRight);
  EXPECT_EQ(s.banner_size, game::BannerSize::ScreenWidthHeight90);
  EXPECT_FLOAT_EQ(s.ad_break_delay, 0.25f);
  EXPECT_EQ(s.leaderboard_total_kills, "abcdefghijklmnopq1");
  EXPECT_EQ(s.leaderboard_level, "ABCDEFGHIJKLMNOPQ2");
}

TEST_F(SettingsFile, TheBuiltInDefaults) {
  const game::AdSettings s;
  for (const std::string& id :
       {s.banner_unit_android, s.interstitial_unit_android, s.rewarded_unit_android,
        s.banner_unit_ios, s.interstitial_unit_ios, s.rewarded_unit_ios}) {
    // Reading each default back through the file's own rule proves it well formed.
    const auto back = game::parse_ad_settings("banner_unit_ios = " + id, "x");
    // A refused id would leave banner_unit_ios at its default, so this comparison fails for an id
    // that differs from it. For the default of banner_unit_ios itself it could not tell, and there
    // the empty log below decides.
    EXPECT_EQ(back.banner_unit_ios, id);
  }
  // The streamed message is evaluated only when the check fails, and then there is a first line to
  // read.
  EXPECT_TRUE(lines().empty()) << lines().front();
  EXPECT_TRUE(s.auto_load_banner_on_start);
  EXPECT_EQ(s.banner_position, game::BannerPosition::BottomCenter);
  EXPECT_EQ(s.banner_size, game::BannerSize::Width320Height50);
  EXPECT_FLOAT_EQ(s.ad_break_delay, 2.f);
  // Two commas mean three keywords.
  EXPECT_EQ(std::count(s.rewarded_keywords.begin(), s.rewarded_keywords.end(), ','), 2);
}

TEST_F(SettingsFile, EachBadLineIsReportedOnceAndChangesNothing) {
  struct Case {
    const char* line;
    const char* mentions;  // a word the report must carry
  };
  // Many of these are near misses. The first id has the full 32 characters but in capitals,
  // Width320Height51 is one off a real size, "2s" starts with a number, and the two keyword lists
  // differ from a good one by an empty entry or a space.
  const Case cases[] = {
      {"banner_unit_android = 755FEA257C61E1A34355730589E15004", "banner_unit_android"},
      {"interstitial_unit_ios = abc", "interstitial_unit_ios"},
      {"banner_position = Middle", "Middle"},
      {"banner_size = Width320Height51", "banner_size"},
      {"ad_break_delay = -1", "ad_break_delay"},
      {"ad_break_delay = 2s", "ad_break_delay"},
      {"ad_break_delay = nan", "ad_break_delay"},
      {"auto_load_banner_on_start = maybe", "auto_load_banner_on_start"},
      {"rewarded_keywords = one,,two", "rewarded_keywords"},
      {"rewarded_keywords = one, two", "rewarded_keywords"},
      {"leaderboard_level = short", "leaderboard_level"},
      {"banner_colour = red", "banner_colour"},
      {"just some words", "key = value"},
      {"[ads", "]"},
  };
  const game::AdSettings defaults;
  for (const Case& c : cases) {
    engine::debug_log().clear_capture();
    const std::string text = "# first line\n\n" + std::string(c.line) + "\n";
    // Compares the whole struct, so a bad line that changed some other setting would be caught as
    // well.
    EXPECT_EQ(game::parse_ad_settings(text, "settings.ini"), defaults) << c.line;
    ASSERT_EQ(lines().size(), 1u) << c.line;
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(lines()[0].rfind("settings.ini line 3: ", 0), 0u) << lines()[0];
    EXPECT_NE(lines()[0].find(c.mentions), std::string::npos) << lines()[0];
  }
}

TEST_F(SettingsFile, ABadLineKeepsTheLinesAroundIt) {
  const game::AdSettings s = game::parse_ad_settings(
      "ad_break_delay = 1\nad_break_delay = -3\nbanner_position = TopLeft\n", "f");
  // The refused -3 leaves the 1 from the line before it, not the default of 2, and the line after
  // it is still read.
  EXPECT_FLOAT_EQ(s.ad_break_delay, 1.f);
  EXPECT_EQ(s.banner_position, game::BannerPosition::TopLeft);
  EXPECT_EQ(lines().size(), 1u);
}

TEST_F(SettingsFile, OtherSectionsBelongToOtherPartsOfTheGame) {
  const game::AdSettings s = game::parse_ad_settings(
      "ad_break_delay = 1\n"
      "[menu]\n"
      "store_url = https://example.invalid/\n"
      "ad_break_delay = 9\n"
      "[ads]\n"
      "banner_position = Centered\n",
      "f");
  EXPECT_TRUE(lines().empty());
  // Lines ahead of any section header count for the ads, so the 1 is taken. The 9 stands under
  // [menu] and is passed over without a report, and [ads] brings the parser back in.
  EXPECT_FLOAT_EQ(s.ad_break_delay, 1.f);
  EXPECT_EQ(s.banner_position, game::BannerPosition::Centered);
}

// Both parts read the one file; a line is reported once, by the part whose line it is, and
// a key at the shared top of the file is unknown only when no part reads it.
TEST_F(SettingsFile, TheMenuAndTheAdsShareTheFileAndReportEachLineOnce) {
  const std::string text =
      "store_url = https://a.example/app\n"      // 1: the menu's, at the top
      "ad_break_delay = 1\n"                     // 2: the ads'
      "developer_url = https://a.example/dev\n"  // 3: the menu's
      "colour = red\n"                           // 4: nobody's: once, by the ads
      "[menu]\n"
      "banner_size = Width320Height50\n"  // 6: not the menu's, in its section
      "[ads]\n"
      "store_url = https://b.example\n";  // 8: not the ads', in their section
  const game::AdSettings ads = game::parse_ad_settings(text, "settings.ini");
  const game::MenuSettings menu = game::parse_menu_settings(text, "settings.ini");
  EXPECT_FLOAT_EQ(ads.ad_break_delay, 1.f);
  // The second store_url stands under [ads], so the menu keeps the one from the top of the file.
  EXPECT_EQ(menu.store_url, "https://a.example/app");
  EXPECT_EQ(menu.developer_url, "https://a.example/dev");
  ASSERT_EQ(lines().size(), 3u);
  const char* expected[] = {"settings.ini line 4: unknown setting \"colour\"",
                            "settings.ini line 8: unknown setting \"store_url\"",
                            "settings.ini line 6: unknown setting \"banner_size\""};
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(lines()[i].rfind(expected[i], 0), 0u) << lines()[i];
}

TEST_F(SettingsFile, LoadingFromTheDataDirectory) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  // Leftovers under the same name are removed before use.
  const auto dir =
      std::filesystem::temp_directory_path() / ("ads_settings_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);

  EXPECT_EQ(game::load_ad_settings(dir), game::AdSettings{}) << "a missing file is fine";
  EXPECT_TRUE(lines().empty());

  { std::ofstream(dir / "settings.ini") << "ad_break_delay = 0.5\nbanner_size = nope\n"; }
  engine::World world;
  // Puts the settings read from the directory into the world's AdSettingsSystem, where the checks
  // below read them.
  game::use_ad_settings_file(world, dir);
  const game::AdSettings& s = world.system<game::AdSettingsSystem>().settings;
  EXPECT_FLOAT_EQ(s.ad_break_delay, 0.5f);
  // The bad second line leaves the size at its default, while the delay from the first line is
  // applied.
  EXPECT_EQ(s.banner_size, game::AdSettings{}.banner_size);
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_NE(lines()[0].find("settings.ini line 2"), std::string::npos) << lines()[0];

  engine::debug_log().clear_capture();
  std::filesystem::remove(dir / "settings.ini");
  // The path now exists but cannot be read as a file. Unlike a missing file this is reported, and
  // the defaults are still returned.
  std::filesystem::create_directory(dir / "settings.ini");
  EXPECT_EQ(game::load_ad_settings(dir), game::AdSettings{});
  EXPECT_EQ(lines().size(), 1u) << "a directory in the file's place is reported";

  engine::debug_log().clear_capture();
  // Removes the empty directory, so that a real file can be written under the same name.
  std::filesystem::remove(dir / "settings.ini");
  { std::ofstream(dir / "settings.ini") << std::string(game::kMaxSettingsFileBytes + 1, '#'); }
  // The file is one byte over the limit and consists of '#' alone, which as a comment would parse
  // without a report. The one report can therefore come only from the size check.
  EXPECT_EQ(game::load_ad_settings(dir), game::AdSettings{});
  EXPECT_EQ(lines().size(), 1u) << "an oversized file is reported";
  std::filesystem::remove_all(dir);
}

}  // namespace

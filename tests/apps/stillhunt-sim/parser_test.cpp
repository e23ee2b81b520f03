/*
 * Checks that script text becomes the expected command values, that printed commands read back to
 * the same values, and that whole scripts keep their line numbers and get past bad lines. One
 * table of good lines serves two tests: the first goes from text to value, the second from value
 * to printed text and back. Separate tests fix the exact printed wording, since the round trip
 * accepts any form the parser can read. The last tests use parse_script and compare whole
 * statement lists, line numbers included.
 */
#include "apps/stillhunt-sim/script/parser.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "apps/stillhunt-sim/script/printer.hpp"

namespace sim {
namespace {

// Makes a path that starts from a quoted object name. Without children it stands for the named
// object itself; {1} after "Hint" matches the script form "Hint"/1.
Path named(std::string name, std::vector<int> children = {}) {
  return Path{NameRoot{std::move(name)}, std::move(children)};
}
// Makes a path that starts from a field of a class. An empty index means a plain field, while 0 is
// a real list index: Levels with 0 is Levels[0]. The index has no default, so each caller has to
// choose between the two.
Path field_path(std::string class_name, std::string field, std::optional<int> index,
                std::vector<int> children = {}) {
  return Path{FieldRoot{std::move(class_name), std::move(field), index}, std::move(children)};
}

// The line need not be in the form the printer would write. Both "run .25" and a printed "run
// 0.25" stand for RunFor{0.25}, so the tests compare commands and not texts.
struct GoodCase {
  std::string line;
  Command command;
};

// Several rows fix what a left-out part means: until without within gets 60 seconds, hit without a
// number is one shot, and key, button or mouse without down or up is a tap. A place command
// without a heading or target leaves those members empty.
const std::vector<GoodCase>& good_cases() {
  // Built on the first call and then shared by reference, so both tests see the same rows. Some
  // pairs guard choices that are easy to break: a field value of 0 is the number 0.0 and not
  // false, and "1 within 2" is one number with a time limit, while "1 2 3 within 2" is a vector
  // with a time limit. The integer rows reach both ends of the 32-bit range.
  static const std::vector<GoodCase> cases = {
      {"frames 0", Frames{0}},
      {"frames 120", Frames{120}},
      {"frames 2147483647", Frames{2147483647}},
      {"run 2.5", RunFor{2.5}},
      {"run 3", RunFor{3}},
      {"run .25", RunFor{0.25}},
      {"run 1e-3", RunFor{0.001}},
      {"until scene 1", Until{SceneIs{1}, 60}},
      {"until log \"Done\" within 4.5", Until{Logged{"Done"}, 4.5}},
      {"until active GameController.Startbutton within 10",
       Until{ActiveIs{field_path("GameController", "Startbutton", {}), true}, 10}},
      {"expect store Coins 500", Expect{StoreIs{"Coins", 500}}},
      {"expect store \"Ammo0\" -3", Expect{StoreIs{"Ammo0", -3}}},
      {"expect store Level -2147483648",
       Expect{StoreIs{"Level", std::numeric_limits<std::int32_t>::min()}}},
      {"expect inactive AdManager/1",
       Expect{ActiveIs{Path{ClassRoot{"AdManager", {}}, {1}}, false}}},
      {"expect text MenuManager.Coinstext \"500\"",
       Expect{TextIs{field_path("MenuManager", "Coinstext", {}), "500"}}},
      {"expect text \"Kills\" \" 0 / 1\"", Expect{TextIs{named("Kills"), " 0 / 1"}}},
      {"expect slider MenuManager.Sound 0.75",
       Expect{SliderIs{field_path("MenuManager", "Sound", {}), 0.75}}},
      {"expect field AdManager.intestetialloaded true",
       Expect{FieldIs{{"AdManager", "intestetialloaded"}, true}}},
      {"expect field AdManager.intestetialloaded 0",
       Expect{FieldIs{{"AdManager", "intestetialloaded"}, 0.0}}},
      {"expect field GameController.Enemieskilled 3",
       Expect{FieldIs{{"GameController", "Enemieskilled"}, 3.0}}},
      {"expect field Menu.title \"a\\\"b\"",
       Expect{FieldIs{{"Menu", "title"}, std::string("a\"b")}}},
      {"expect nolog \"No banner AdUnits available\"",
       Expect{NotLogged{"No banner AdUnits available"}}},
      {"expect timescale 0", Expect{TimescaleIs{0}}},
      {"expect count AI 4", Expect{CountIs{"AI", 4}}},
      {"expect near \"Player\" 1 -2.5 3e2 0.5",
       Expect{Near{named("Player"), Point3{1, -2.5, 300}, 0.5}}},
      {"expect ad interstitial showing", Expect{AdIs{AdFormat::interstitial, true}}},
      {"expect ad consent hidden", Expect{AdIs{AdFormat::consent, false}}},
      {"expect ad banner hidden", Expect{AdIs{AdFormat::banner, false}}},
      {"expect ad rewarded showing", Expect{AdIs{AdFormat::rewarded, true}}},
      {"expect field AI#2.alertTaunt true", Expect{FieldIs{{"AI", "alertTaunt", 2}, true}}},
      {"call AI#0.CommandNPC", Call{{"AI", "CommandNPC", 0}, {}}},
      {"set AI#12.standWatch false", SetField{{"AI", "standWatch", 12}, false}},
      {"call MenuManager.Play", Call{{"MenuManager", "Play"}, {}}},
      {"call MenuManager.levelselected 2", Call{{"MenuManager", "levelselected"}, 2}},
      {"call Shop.Nextveh -1", Call{{"Shop", "Nextveh"}, -1}},
      {"set AdManager.IntestetailAdbreakDelay 1.5",
       SetField{{"AdManager", "IntestetailAdbreakDelay"}, 1.5}},
      {"set AdManager.AutoLoadBannerOnStart false",
       SetField{{"AdManager", "AutoLoadBannerOnStart"}, false}},
      {"set Menu.url \"https://example.org/a b\"",
       SetField{{"Menu", "url"}, std::string("https://example.org/a b")}},
      {"key Escape", KeyInput{"Escape", PressAction::tap}},
      {"key Escape down", KeyInput{"Escape", PressAction::down}},
      {"button Pause up", ButtonInput{"Pause", PressAction::up}},
      {"button \"Lean Left\" down", ButtonInput{"Lean Left", PressAction::down}},
      {"button \"Lean Right\"", ButtonInput{"Lean Right", PressAction::tap}},
      {"axis \"Mouse X\" -0.5", AxisInput{"Mouse X", -0.5}},
      {"axis Horizontal +1", AxisInput{"Horizontal", 1}},
      {"store set weapon1 1", StoreSet{"weapon1", 1}},
      {"store set \"reward\" 2", StoreSet{"reward", 2}},
      {"ads interstitial fail next", AdsControl{{"interstitial", "fail", "next"}}},
      {"ads rewarded \"two words\"", AdsControl{{"rewarded", "two words"}}},
      {"hit AI#2", Hit{Path{ClassRoot{"AI", 2}, {}}, 1}},
      {"hit \"Deer (1)\" 3", Hit{named("Deer (1)"), 3}},
      {"damage player 25", DamagePlayer{25}},
      {"damage player 0.5", DamagePlayer{0.5}},
      {"  frames 1   # trailing comment", Frames{1}},
      // Pointer, mouse, screen and objects.
      {"pointer 960 540.5", PointerInput{960, 540.5}},
      {"mouse 0", MouseInput{0, PressAction::tap}},
      {"mouse 2 down", MouseInput{2, PressAction::down}},
      {"mouse 1 up", MouseInput{1, PressAction::up}},
      {"orientation portrait", OrientationSet{true}},
      {"orientation landscape", OrientationSet{false}},
      {"place PlayerMovement 60 9 -30",
       Place{Path{ClassRoot{"PlayerMovement", {}}, {}}, Point3{60, 9, -30}, {}, {}}},
      {"place \"Photo Camera\" 0 50 0 90", Place{named("Photo Camera"), Point3{0, 50, 0}, 90, {}}},
      {"place PlayerMovement at \"PlayerPos2\"",
       Place{Path{ClassRoot{"PlayerMovement", {}}, {}}, {}, {}, named("PlayerPos2")}},
      {"activate \"Hint\"/1", SetActive{named("Hint", {1}), true}},
      {"deactivate GameController.Map", SetActive{field_path("GameController", "Map", {}), false}},
      // Field comparisons and vectors.
      {"expect field CameraControl.smoothedDistance > 6.4",
       Expect{FieldIs{{"CameraControl", "smoothedDistance"}, 6.4, Compare::greater}}},
      {"expect field CameraControl.currentDistance < -1",
       Expect{FieldIs{{"CameraControl", "currentDistance"}, -1.0, Compare::less}}},
      {"expect field A.b <= 0", Expect{FieldIs{{"A", "b"}, 0.0, Compare::less_equal}}},
      {"expect field A.b >= 2", Expect{FieldIs{{"A", "b"}, 2.0, Compare::greater_equal}}},
      {"expect field CameraControl.camPos 1 -2 3.5",
       Expect{FieldIs{{"CameraControl", "camPos"}, Point3{1, -2, 3.5}}}},
      {"until field A.b 1 within 2", Until{FieldIs{{"A", "b"}, 1.0}, 2}},
      {"until field A.b 1 2 3 within 2", Until{FieldIs{{"A", "b"}, Point3{1, 2, 3}}, 2}},
      {"set CameraControl.offset 0.5 1.5 0",
       SetField{{"CameraControl", "offset"}, Point3{0.5, 1.5, 0}}},
  };
  return cases;
}

TEST(Parser, ReadsEveryCommandAndConditionForm) {
  for (const GoodCase& c : good_cases()) {
    // The second argument is the line number that an error would carry. It plays no part in the
    // command, so 1 does for every row.
    const auto result = parse_line(c.line, 1);
    // Has to end the test on failure, because the next line reads value(), which is there only
    // when parsing succeeded.
    ASSERT_TRUE(result.ok()) << c.line << ": " << result.error().message;
    // The result has two layers: ok() says there was no error, and the inner optional says whether
    // the line held a command. Both are checked before the dereference below.
    ASSERT_TRUE(result.value().has_value()) << c.line;
    // Equality covers the members of the command, so a wrong default fails here as surely as a
    // wrong number. The expected command is also printed as script text to make a mismatch
    // readable.
    EXPECT_EQ(*result.value(), c.command) << c.line << " printed as " << to_string(c.command);
  }
}

// Starts from the expected command and not from c.line, so the printer is tested even on values
// whose source was written differently, such as 1e-3 or a line with a trailing comment. Numbers
// must be printed with enough digits to give the same double again, and texts with quotes must be
// escaped.
TEST(Parser, PrintedCommandsParseBackToTheSameCommand) {
  for (const GoodCase& c : good_cases()) {
    const std::string printed = to_string(c.command);
    const auto result = parse_line(printed, 1);
    // Shows the printed text and not the table's line, since the printed text is what the parser
    // refused.
    ASSERT_TRUE(result.ok()) << printed << ": " << result.error().message;
    ASSERT_TRUE(result.value().has_value()) << printed;
    EXPECT_EQ(*result.value(), c.command) << c.line << " printed as " << printed;
  }
}

// Fixes the exact text. A line break inside a logged text must come out as the two characters \n,
// because a real break would split the command over two script lines. A store key with a blank in
// it must be quoted for the same reason: unquoted it would read as two words.
TEST(Printer, WritesConditionsAsAScriptWould) {
  const std::vector<std::pair<Condition, std::string>> cases = {
      {TextIs{field_path("MenuManager", "Coinstext", {}), "500"},
       "text MenuManager.Coinstext \"500\""},
      {ActiveIs{field_path("MenuManager", "Levels", 0, {0}), false},
       "inactive MenuManager.Levels[0]/0"},
      {Logged{"say \"hi\"\nbye"}, "log \"say \\\"hi\\\"\\nbye\""},
      {StoreIs{"two words", -4}, "store \"two words\" -4"},
      {Near{named("Player", {1}), Point3{0.1, 60, -2}, 1e-5}, "near \"Player\"/1 0.1 60 -2 1e-05"},
      {FieldIs{{"A", "b"}, true}, "field A.b true"},
      {AdIs{AdFormat::rewarded, false}, "ad rewarded hidden"},
  };
  for (const auto& [condition, text] : cases) EXPECT_EQ(to_string(condition), text);
  // Uses the first row above, so that row must stay the text condition. The found part is passed
  // in with its quotes already on and appears unchanged after "found".
  EXPECT_EQ(failure_message(12, cases[0].first, "\"0\""),
            "line 12: expected text MenuManager.Coinstext \"500\", found \"0\"");
}

// Line numbers must match what an editor shows, so lines without a command still count. The source
// mixes both kinds of line end and leaves the last line without one.
TEST(ParseScript, KeepsLineNumbersAcrossBlanksCommentsAndLineEnds) {
  // The first three bytes are the UTF-8 byte order mark, which must be skipped for the # after it
  // to start a comment. The # also ends the hex escape; a hex digit in that place would be taken
  // into it.
  const std::string source =
      "\xEF\xBB\xBF# a test script\r\n"
      "frames 2\r\n"
      "\n"
      "   # indented comment\n"
      "call MenuManager.Play\n"
      "expect scene 0";  // no line break at the end
  const ParsedScript parsed = parse_script(source);
  // The message is built only when the check fails, which is why errors.front() is fine here
  // although the list is empty on success.
  ASSERT_TRUE(parsed.ok()) << to_string(parsed.errors.front());
  const std::vector<Statement> expected = {
      {2, Frames{2}},
      {5, Call{{"MenuManager", "Play"}, {}}},
      {6, Expect{SceneIs{0}}},
  };
  EXPECT_EQ(parsed.script.statements, expected);
}

// One bad line must not end the parse. Each one adds an error, and the good lines around it still
// become statements, so an author sees all mistakes in one go.
TEST(ParseScript, ReportsEveryBadLineAndKeepsTheGoodOnes) {
  const ParsedScript parsed = parse_script(
      "frames 1\n"
      "fram 2\n"
      "log \"open\n"
      "run 1\n"
      "expect scene -1\n");
  // An ASSERT, because the lines below index the three errors directly.
  ASSERT_EQ(parsed.errors.size(), 3u);
  EXPECT_EQ(parsed.errors[0].line, 2);
  EXPECT_EQ(parsed.errors[1].line, 3);
  EXPECT_EQ(parsed.errors[2].line, 5);
  EXPECT_EQ(to_string(parsed.errors[0]).rfind("line 2: unknown command \"fram\"", 0), 0u)
      << to_string(parsed.errors[0]);
  // Kept statements hold their source line numbers, 1 and 4, and are not numbered anew after the
  // bad lines drop out.
  const std::vector<Statement> expected = {{1, Frames{1}}, {4, RunFor{1}}};
  EXPECT_EQ(parsed.script.statements, expected);
}

// No text, only line breaks, and only a comment all have to succeed with no statements, and none
// of them counts as an error.
TEST(ParseScript, EmptySourceIsAnEmptyScript) {
  for (const std::string source : {"", "\n\n", "# nothing\n"}) {
    const ParsedScript parsed = parse_script(source);
    EXPECT_TRUE(parsed.ok());
    EXPECT_TRUE(parsed.script.statements.empty());
  }
}

}  // namespace
}  // namespace sim

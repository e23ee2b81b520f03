/*
 * Feeds faulty scripts to parse_script and checks that each one yields a single error with the
 * right line number and a message holding a given fragment. The rows sit in one table and one loop
 * runs them, so a further mistake is covered by adding a row. Command mistakes come first, then
 * lexing mistakes and line counting on later lines. Matching is by substring, so wording outside
 * the fragment can change without failing a row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/stillhunt-sim/script/parser.hpp"

namespace sim {
namespace {

// A source may hold good lines too, but just one mistake. With a second bad line the error count
// would no longer be 1, and the loop would stop before it compared the line or the message.
struct BadCase {
  std::string source;
  // Counted from 1 over the whole source, with blank and comment lines included. In the row with
  // frames 1, an empty line, a note and then a bad escape, the expected line is 4.
  int line;
  // Looked up with find, so it may start in the middle of the message. An empty fragment would
  // match any message and prove nothing.
  std::string fragment;  // part of the message that names what was expected or found
};

// The hint depends on how a number is wrong. For frames, -3 gets "0 or more", 2.5 gets "a whole
// number, 0 or more", and 2147483648 gets the full range. A bad token is reported whole, as with
// 1.5.2, and a quoted one is called "the text", so "2" in quotes does not count as the number 2.
TEST(ParserErrors, NameTheLineWhatWasExpectedAndWhatWasFound) {
  // Several rows sit one step past a limit: 2147483648 is one more than a 32-bit int holds, and
  // 1001 is one more than the allowed shots. The twenty-digit count does not fit 64 bits either,
  // so overflow must be reported and not wrapped. In field conditions, a known operator such as <
  // commits the parser to a number, two numbers commit it to a vector and make it ask for Z, while
  // =< is no operator and is refused as a field value.
  const std::vector<BadCase> cases = {
      // commands
      {"fram 3", 1, "unknown command \"fram\"; expected frames, run"},
      {"set AI#.standWatch false", 1, "found \"AI#.standWatch\""},
      {"call AI#x.CommandNPC", 1, "found \"AI#x.CommandNPC\""},
      {"expect field AI#-1.damaged true", 1, "found \"AI#-1.damaged\""},
      {"\"frames\" 3", 1, "unknown command the text \"frames\""},
      {"frames", 1, "frames: expected a frame count, found end of line"},
      {"frames -3", 1, "frames: expected a frame count (0 or more), found \"-3\""},
      {"frames 2.5", 1,
       "frames: expected a frame count (a whole number, 0 or more), found \"2.5\""},
      {"frames 2147483648", 1, "frames: expected a frame count from 0 to 2147483647"},
      {"frames 99999999999999999999", 1, "from 0 to 2147483647, found \"99999999999999999999\""},
      {"frames 3 4", 1, "frames: expected the end of the line, found \"4\""},
      {"frames 0x10", 1, "found \"0x10\""},
      {"run", 1, "run: expected seconds to run, found end of line"},
      {"run -1", 1, "run: expected seconds to run (0 or more), found \"-1\""},
      {"run inf", 1, "expected seconds to run (a finite decimal number), found \"inf\""},
      {"run nan", 1, "found \"nan\""},
      {"run 1e999", 1, "found \"1e999\""},
      {"run 1e", 1, "found \"1e\""},
      {"run 1.5.2", 1, "found \"1.5.2\""},
      {"run --1", 1, "found \"--1\""},
      {"run \"2\"", 1, "found the text \"2\""},
      {"until", 1, "until: expected a condition (store, active"},
      {"until scene 1 after 5", 1, "until: expected \"within\" or the end of the line"},
      {"until scene 1 within", 1, "until: expected seconds after \"within\", found end of line"},
      {"until scene 1 within -2", 1, "(0 or more), found \"-2\""},
      {"until scene 1 within 5 6", 1, "until: expected the end of the line, found \"6\""},
      {"expect visible Foo", 1, "expect: expected a condition (store, active, inactive, text"},
      {"expect store Coins", 1, "expect store: expected the stored value, found end of line"},
      {"expect store Coins 2147483648", 1, "from -2147483648 to 2147483647, found \"2147483648\""},
      {"expect store Coins 1.5", 1, "expected the stored value (an integer), found \"1.5\""},
      {"expect text Menu.Coinstext 500", 1,
       "expect text: expected the wanted text in double quotes, found \"500\""},
      {"expect text Menu.Coinstext", 1, "found end of line"},
      {"expect log Done", 1, "expect log: expected the log line in double quotes, found \"Done\""},
      {"expect slider Menu.Sound loud", 1, "the slider value (a finite decimal number)"},
      {"expect field Menu 3", 1, "expect field: expected CLASS.FIELD, found \"Menu\""},
      {"expect field Menu.a.b 3", 1, "expected CLASS.FIELD, found \"Menu.a.b\""},
      {"expect field Menu.title yes", 1,
       "the field value (a number, true, false or a quoted text)"},
      {"expect scene -1", 1, "expect scene: expected a scene build index (0 or more)"},
      {"expect count AI -1", 1, "the number of live behaviours (0 or more), found \"-1\""},
      {"expect count AI#1 2", 1, "expect count: expected a class name, found \"AI#1\""},
      {"expect near Player 1 2 3", 1, "expect near: expected the distance in metres, found end"},
      {"expect near Player 1 2 3 -1", 1, "the distance in metres (0 or more), found \"-1\""},
      {"expect near Player 1 y 3 1", 1, "expected the point's Y (a finite decimal number)"},
      {"expect ad video showing", 1,
       "expect ad: expected an ad format (banner, interstitial, rewarded, consent), found "
       "\"video\""},
      {"expect ad banner shown", 1, "expect ad: expected showing or hidden, found \"shown\""},
      {"expect timescale", 1, "expect timescale: expected the time scale, found end of line"},
      {"call Menu", 1, "call: expected CLASS.OPERATION, found \"Menu\""},
      {"call .Play", 1, "expected CLASS.OPERATION, found \".Play\""},
      {"call Menu.Play x", 1, "call: expected the operation's argument (an integer), found \"x\""},
      {"call Menu.Play 1 2", 1, "call: expected the end of the line, found \"2\""},
      {"set Menu.volume", 1, "set: expected the new value, found end of line"},
      {"key", 1, "key: expected a key name, found end of line"},
      {"key Escape press", 1, "key: expected down, up or the end of the line, found \"press\""},
      {"button Lean Left", 1, "button: expected down, up or the end of the line, found \"Left\""},
      {"axis Horizontal", 1, "axis: expected the axis value, found end of line"},
      {"store Coins 5", 1, "store: expected \"set\", found \"Coins\""},
      {"store set Coins", 1, "store set: expected the value to store, found end of line"},
      {"store set Coins five", 1, "expected the value to store (an integer), found \"five\""},
      {"ads", 1, "ads: expected words for the ad network, found end of line"},
      {"pointer 10", 1, "pointer: expected the pointer's Y in screen pixels, found end of line"},
      {"mouse 3", 1, "mouse: expected a mouse button (0, 1 or 2), found \"3\""},
      {"mouse 0 click", 1, "mouse: expected down, up or the end of the line, found \"click\""},
      {"orientation sideways", 1,
       "orientation: expected portrait or landscape, found \"sideways\""},
      {"place Player 1 2", 1, "place: expected the Z to place at, found end of line"},
      {"place Player at", 1, "place: expected"},
      {"place Player 1 2 3 90 4", 1, "place: expected the end of the line, found \"4\""},
      {"activate", 1, "activate: expected"},
      {"expect field A.b < yes", 1, "expect field: expected a number to compare with"},
      {"expect field A.b 1 2", 1, "expect field: expected the vector's Z, found end of line"},
      {"expect field A.b =< 2", 1, "the field value (a number, true, false or a quoted text)"},
      {"ads fail \"\"", 1, "ads: expected a word that is not empty, found the text \"\""},
      {"key \"\" down", 1, "key: expected a key name that is not empty, found the text \"\""},
      {"expect store \"\" 1", 1, "expect store: expected a store key that is not empty"},
      {"hit", 1, "hit: expected an object path"},
      {"hit AI#0 -1", 1, "hit: expected the number of shots (0 or more), found \"-1\""},
      {"hit AI#0 1001", 1, "hit: expected the number of shots from 0 to 1000, found \"1001\""},
      {"hit AI#0 2147483647", 1, "hit: expected the number of shots from 0 to 1000"},
      {"damage 10", 1, "damage: expected \"player\", found \"10\""},
      {"damage player -5", 1, "damage: expected the hit points of damage (0 or more)"},
      {"expect log \"a\"b", 1, "expect log: expected a blank before \"b\""},
      {"log\"a\"", 1, "unknown command \"log\""},
      {"expect log \"x\"\"y\"", 1, "expected a blank before the text \"y\""},
      // lexing, on later lines
      {"frames 1\nexpect log \"open", 2, "unterminated text \"open"},
      {"frames 1\n\n# note\nexpect log \"a\\tb\"", 4, "unknown escape \"\\t\""},
      {"frames 1\r\nfram 2\r\n", 2, "unknown command \"fram\""},
  };
  // Each check prints the source, as the rows share one test and the failing one could not be told
  // apart otherwise.
  for (const BadCase& c : cases) {
    // The whole-script entry point is used even for one-line rows, because the later rows need it
    // to split the lines and count them.
    const ParsedScript parsed = parse_script(c.source);
    // This must be an ASSERT, since front() on an empty vector is undefined. It also leaves the
    // test at once, so the rows after a failing one are not run. A count of exactly 1 shows that a
    // bad line is not reported twice and that good lines before it add no errors.
    ASSERT_EQ(parsed.errors.size(), 1u) << c.source;
    const ScriptError& error = parsed.errors.front();
    EXPECT_EQ(error.line, c.line) << c.source;
    // find returns npos when the fragment is absent. The message and the fragment are then printed
    // one under the other for comparison.
    EXPECT_NE(error.message.find(c.fragment), std::string::npos)
        << c.source << "\n  gave: " << error.message << "\n  want: " << c.fragment;
  }
}

}  // namespace
}  // namespace sim

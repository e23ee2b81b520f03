/*
 * Evaluates conditions against a live session and checks both the verdict and the text that says
 * what was found instead. Most tests pass a table to expect_cases, which runs the rows in order on
 * one session. That order matters for log conditions, as a log that holds moves a cursor past the
 * line it matched and later rows start from there. A last test calls the field comparison
 * directly, without a session.
 */
#include <gtest/gtest.h>

#include "apps/stillhunt-sim/field_text.hpp"
#include "platform/engine/log/log.hpp"
#include "tests/apps/stillhunt-sim/runner/session_fixture.hpp"

namespace sim_test {
namespace {

// Rows that hold leave found empty, since it is compared only when the condition is expected to
// fail.
struct Case {
  const char* condition;
  bool held;
  const char* found;  // when not held
};

class ConditionTest : public SessionTest {
 protected:
  // Uses EXPECT, so a failing row does not hide the ones after it. Because rows can change the log
  // cursor, moving or removing one can change the result of those below.
  void expect_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      const sim::ConditionCheck r = check(c.condition);
      EXPECT_EQ(r.held, c.held) << c.condition << " found " << r.found;
      if (!c.held) {
        EXPECT_EQ(r.found, c.found) << c.condition;
      }
    }
  }
};

// A path that leads nowhere fails both ways: "Ghost" is not active, but it does not pass as
// inactive either. Instance numbers count from 0, so with two live Twin the last one is Twin#1,
// and Twin without a number is refused as unclear.
TEST_F(ConditionTest, PathsResolveOrSayWhyNot) {
  expect_cases({
      {"active \"Root\"", true, ""},
      {"inactive \"Root\"/0", true, ""},
      {"inactive \"Label\"", true, ""},  // active itself, but below an inactive panel
      {"active \"Panel\"", false, "inactive"},
      {"inactive \"Ghost\"", false, "no object named \"Ghost\""},
      {"active \"Root\"/5", false, "child 5 of \"Root\" with 2 children"},
      {"active \"Root\"/0/0/0", false, "child 0 of \"Label\" with 0 children"},
      {"active Probe/1", true, ""},
      {"active Twin", false, "2 live Twin, not one"},
      {"active Twin#1", true, ""},
      {"active Twin#2", false, "Twin#2 with 2 live Twin"},
      {"active Nobody", false, "no live Nobody"},
      {"text Probe.target/0 \"Hello\"", true, ""},
      {"text Probe.items[1] \"Hello\"", true, ""},
      {"text Probe.items[2] \"Hello\"", false, "Probe.items[2] with 2 entries"},
      {"active Probe.label", false, "Probe.label is not an object reference"},
      {"active Probe.target[0]", false, "Probe.target is not a list of objects"},
      {"active Probe.nothing", false, "no field nothing on Probe"},
  });
}

// Sliders and number fields allow a small difference: 0.50005 meets 0.5, while 0.001 does not meet
// 0. Distance limits include the limit itself, so a point exactly 1 m away is near within 1, and
// one 2 m away is not.
TEST_F(ConditionTest, WidgetsFieldsAndCounts) {
  expect_cases({
      {"text \"Label\" \"Hello\"", true, ""},
      {"text \"Label\" \"hello\"", false, "\"Hello\""},
      {"text \"Root\" \"Hello\"", false, "no Text on \"Root\""},
      {"slider \"Bar\" 0.50005", true, ""},
      {"slider \"Bar\" 0.6", false, "0.5"},
      {"slider \"Label\" 0", false, "no Slider on \"Label\""},
      {"field Probe.count 0", true, ""},
      {"field Probe.count 0.001", false, "0"},
      {"field Probe.speed 1.5", true, ""},
      {"field Probe.flag false", true, ""},
      {"field Probe.flag 0", true, ""},
      {"field Probe.flag 1", false, "false"},
      {"field Probe.count false", false, "0"},  // a flag literal never meets a number field
      {"field Probe.label \"abc\"", true, ""},
      {"field Probe.label \"ABC\"", false, "\"abc\""},
      {"field Probe.label 0", false, "\"abc\""},
      {"field Probe.items 0", false, "[\"Panel\", \"Label\"]"},
      {"field Probe.missing 1", false, "no field missing on Probe"},
      {"field Twin.x 0", false, "2 live Twin, not one"},
      {"count Twin 2", true, ""},
      {"count Probe 2", false, "1"},
      {"count Nobody 0", true, ""},
      {"timescale 1", true, ""},
      {"scene 0", true, ""},
      {"scene 1", false, "0"},
      {"near \"Mover\" 1 2 3 0", true, ""},
      {"near \"Mover\" 1 2 4 1", true, ""},
      {"near \"Mover\" 1 2 5 1", false, "(1, 2, 3), 2 m away"},
      {"near \"Nowhere\" 0 0 0 1", false, "no object named \"Nowhere\""},
  });
  // Done after the table, because a row in it expects the time scale to be 1.
  session_->world().clock().set_time_scale(0.f);
  expect_cases({{"timescale 0", true, ""}, {"timescale 1", false, "0"}});
}

// A key that was never stored is read with a default that depends on its name: 1 for Sound and
// Music, 2 for Ammo followed by a plain number, 0 for the others here. A leading zero, as in
// Ammo03, does not count as a plain number.
TEST_F(ConditionTest, StoreReadsWithTheKeysDefaults) {
  store_.set_int("Coins", 40);
  expect_cases({
      {"store Coins 40", true, ""},
      {"store Coins 41", false, "40"},
      {"store Sound 1", true, ""},
      {"store Music 1", true, ""},
      {"store Level 0", true, ""},
      {"store Ammo3 2", true, ""},
      {"store Ammo12 2", true, ""},
      {"store Ammo03 0", true, ""},  // not a key the game writes: plain default
      {"store Ammox 0", true, ""},
      {"store weapon3 0", true, ""},
  });
}

TEST_F(ConditionTest, LogConditionsUseLinesUpInOrder) {
  for (const char* line : {"a", "b", "a"}) engine::log_line(line);
  expect_cases({
      {"nolog \"c\"", true, ""},
      {"log \"a\"", true, ""},
      {"nolog \"a\"", false, "it logged (1 lines ago)"},
      {"log \"a\"", true, ""},
      // Both a's are used up, and b came before the second one.
      {"log \"a\"", false, "no such line since the last log that held"},
      {"nolog \"b\"", true, ""},
      {"log \"b\"", false, "no such line since the last log that held"},
  });
  // A new line lands after the cursor, so the same condition that failed just above now holds.
  engine::log_line("b");
  expect_cases({{"log \"b\"", true, ""}});
}

TEST_F(ConditionTest, LogOnlyCountsLinesOfThisSession) {
  // Lines logged before the session began are not this run's.
  session_.reset();
  engine::log_line("before");
  // Called by hand to begin a new session after the line was logged; GoogleTest has already called
  // it once for this test. No log has held in the new session, so the message is the short "no
  // such line".
  SetUp();
  expect_cases({{"log \"before\"", false, "no such line"}, {"nolog \"before\"", true, ""}});
}

TEST_F(ConditionTest, EarlierLinesTakenInCountAsThisSessionsOwn) {
  // The store's start-up reports are logged before the session exists.
  session_->take_earlier_log_lines({"moved aside", "kept"});
  // The lines taken in keep the order they were given, so both can be matched one after the other.
  expect_cases({{"log \"moved aside\"", true, ""}, {"log \"kept\"", true, ""}});
  EXPECT_NE(transcript().find("moved aside"), std::string::npos) << transcript();
}

// The kept list grows with the lines that match and not with the length of the run: of 10003 lines
// logged, three stay. The full count still goes up for each line, which is what lets messages say
// how many lines ago something was logged.
TEST_F(ConditionTest, KeepsOnlyLinesTheLogConditionsCanStillNeed) {
  // Must come before the logging, as a line that matches none of these texts is dropped when it
  // arrives.
  session_->keep_log_lines_matching({"wanted", "banned"});
  // The total may already be above zero at this point, so the check below uses the difference.
  const std::uint64_t before = session_->lines_logged();
  // A long run of other lines costs nothing; wanted ones stay until a held
  // log condition passes them.
  for (int i = 0; i < 10000; ++i) engine::log_line("noise " + std::to_string(i));
  engine::log_line("wanted");
  engine::log_line("banned");
  engine::log_line("wanted");
  EXPECT_EQ(session_->log_lines_kept(), 3u);
  EXPECT_EQ(session_->lines_logged() - before, 10003u);
  // The kept lines are wanted, banned, wanted. At first banned is ahead of the cursor, two lines
  // back. The second log "wanted" moves the cursor past it, and from then on nolog "banned" holds.
  expect_cases({
      {"nolog \"banned\"", false, "it logged (2 lines ago)"},
      {"log \"noise 7\"", false,
       "no such line"},  // never kept: no condition of the script names it
      {"log \"wanted\"", true, ""},
      {"log \"wanted\"", true, ""},
      {"log \"wanted\"", false, "no such line since the last log that held"},
      {"nolog \"banned\"", true, ""},  // before the cursor now
  });
  // Lines behind the cursor can no longer decide a condition, so they are released once a held log
  // passes them.
  EXPECT_EQ(session_->log_lines_kept(), 0u);
  // The filter stays in force after the list has been emptied, so a new matching line is kept and
  // found again.
  engine::log_line("banned");
  expect_cases({{"nolog \"banned\"", false, "it logged (1 lines ago)"}});
}

// Works on plain values, so the rules can be tested without a scene. They are not symmetric: a
// flag field accepts the numbers 1 and 0, but a number field holding 1 does not accept true.
TEST(FieldMatch, NumbersFlagsAndTexts) {
  struct Row {
    engine::FieldValue field;
    sim::Value value;
    bool match;
  };
  // The number tolerance lies between 0.00009, which passes, and 0.0002, which does not. It is
  // also what lets 0.1f meet 0.1, as the float and the double differ slightly. A text "1" never
  // meets the number 1, and neither a vector nor an empty field meets a number.
  const std::vector<Row> rows = {
      {std::int32_t{3}, 3.0, true},
      {std::int32_t{3}, 3.00009, true},
      {std::int32_t{3}, 3.0002, false},
      {0.1f, 0.1, true},
      {2.5, 2.5, true},
      {true, true, true},
      {true, 1.0, true},
      {true, 0.0, false},
      {false, 0.0, true},
      {true, 0.99995, false},  // flags meet only exactly 1 or 0
      {std::int32_t{1}, true, false},
      {std::string("x"), std::string("x"), true},
      {std::string("x"), std::string("x "), false},
      {std::string("1"), 1.0, false},
      {glm::vec3(1.f), 1.0, false},
      {std::monostate{}, 0.0, false},
  };
  // Looped by index because the row number, counted from 0, is the only label a failing row has.
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(sim::field_matches(rows[i].field, rows[i].value), rows[i].match) << "row " << i;
}

}  // namespace
}  // namespace sim_test

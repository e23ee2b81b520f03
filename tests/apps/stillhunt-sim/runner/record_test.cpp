/*
 * Checks that recorded events survive being written as text and read back, and that damaged text
 * is refused with the line at fault. One test feeds events to RecordWriter, closes the record with
 * finish and compares what read_recording returns. The others hand read_recording literal text, a
 * header line, event lines by frame and an end line, and probe the order and bounds of these.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "apps/stillhunt-sim/record.hpp"
#include "apps/stillhunt-sim/script/printer.hpp"

namespace sim {
namespace {

TEST(Record, WrittenEventsReadBackAsFed) {
  // The seed is the largest unsigned 64-bit value, so a reader that went through a signed integer
  // or a double would fail here. The ads name holds a space, which the header must carry whole.
  const RecordHeader header{kRecordVersion, 18446744073709551615ull, 30, 1, "slow fill"};
  const std::vector<std::pair<std::uint64_t, RecordedEvent>> fed = {
      {3, Command{KeyInput{"Escape", PressAction::down}}},
      {3, Command{ButtonInput{"Lean Left", PressAction::down}}},
      {4, Command{KeyInput{"Escape", PressAction::up}}},
      {4, Command{AxisInput{"Mouse X", 0.25}}},
      // A text holding the separator must not split the line there.
      {9, Command{SetField{{"Probe", "label"}, std::string("a ; b \"c\"")}}},
      {9, Command{Call{{"Probe", "Add"}, -4}}},
      {9, Command{StoreSet{"Coins", -2147483647 - 1}}},
      {12, MouseFeed{2, true}},
      {12, PointerFeed{{960.5f, -3.f}}},
  };
  std::ostringstream out;
  RecordWriter writer(out, header);
  for (const auto& [frame, event] : fed) writer.note(frame, event);
  writer.finish(20);
  ASSERT_TRUE(writer.ok());

  const auto read = read_recording(out.str());
  ASSERT_TRUE(read.ok()) << to_string(read.error()) << "\n" << out.str();
  const Recording& rec = read.value();
  EXPECT_EQ(rec.header, header);
  EXPECT_EQ(rec.end_frame, 20u);
  std::vector<std::pair<std::uint64_t, RecordedEvent>> back;
  for (const RecordedFrame& f : rec.frames)
    for (const RecordedEvent& e : f.events) back.emplace_back(f.frame, e);
  EXPECT_EQ(back, fed) << out.str();
  // The nine events fall on the four frames 3, 4, 9 and 12.
  EXPECT_EQ(rec.frames.size(), 4u);  // one line per frame with input
}

TEST(Record, BadFilesNameTheLine) {
  const std::string head = "stillhunt-sim record 1 seed 1 fps 60 scene 0 ads normal\n";
  struct Row {
    std::string text;
    int line;
    std::string message_part;
  };
  const std::vector<Row> rows = {
      {"", 1, "empty"},
      {"some other file\n", 1, "not a record of stillhunt-sim"},
      {"stillhunt-sim record 2 seed 1 fps 60 scene 0 ads normal\n", 1, "version 2"},
      {"stillhunt-sim record 1 seed -1 fps 60 scene 0 ads normal\n", 1, "seed"},
      {"stillhunt-sim record 1 seed 1 fps 0 scene 0 ads normal\n", 1, "fps"},
      {"stillhunt-sim record 1 seed 1 fps 60 scene 0\n", 1, "not a record"},
      {head + "3 key Escape down\n", 2, "without its end line"},
      {head + "3 key Escape down\n3 key Escape up\nend 5\n", 3, "does not come after"},
      {head + "0 key Escape down\nend 5\n", 2, "frame number"},
      {head + "x key Escape down\nend 5\n", 2, "frame number"},
      {head + "3 jump\nend 5\n", 2, "expected an event"},
      {head + "3 frames 2\nend 5\n", 2, "expected an event"},
      {head + "3 key Escape down ; \nend 5\n", 2, "nothing between separators"},
      {head + "3 key Escape\nend 5\n", 2, "down or up"},
      {head + "3 button Fire\nend 5\n", 2, "down or up"},
      {head + "3 key Nope down\nend 5\n", 2, "no key named Nope"},
      {head + "3 mouse 5 down\nend 5\n", 2, "mouse 0, 1 or 2"},
      {head + "3 pointer 1\nend 5\n", 2, "pointer X Y"},
      {head + "3 axis \"Mouse X\n", 2, ""},  // an unterminated text
      {head + "9 key Escape down\nend 2\n", 3, "comes before frame 9"},
      {head + "end 5\n4 key Escape down\n", 3, "nothing after the end line"},
      {head + "end\n", 2, "expected end FRAMES"},
  };
  for (const Row& r : rows) {
    const auto read = read_recording(r.text);
    ASSERT_FALSE(read.ok()) << r.text;
    EXPECT_EQ(read.error().line, r.line) << r.text << read.error().message;
    EXPECT_NE(read.error().message.find(r.message_part), std::string::npos)
        << r.text << " gave: " << read.error().message;
  }
}

// A command can come after the last frame has run; it then belongs to the next one, here frame 6
// with end 5. Frame 9 with end 2, in the rows above, is too far ahead and is refused.
TEST(Record, EventsAfterTheLastFrameBelongToTheFrameAfterIt) {
  const std::string text =
      "stillhunt-sim record 1 seed 1 fps 60 scene 0 ads normal\n"
      "6 store set Coins 1\n"
      "end 5\n";
  const auto read = read_recording(text);
  ASSERT_TRUE(read.ok()) << to_string(read.error());
  EXPECT_EQ(read.value().frames.at(0).frame, 6u);
}

}  // namespace
}  // namespace sim

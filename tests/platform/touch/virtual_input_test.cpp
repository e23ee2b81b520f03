/*
 * Checks how fed button and axis values turn into what a frame reads. Each test builds its own
 * VirtualInput, feeds it with set_button or set_axis, calls begin_frame to take a sample, then
 * reads the result. The order matters: a feed changes no reading until the next begin_frame.
 * Button changes queue up and come out one per frame, so quick taps stay visible, while an axis
 * just takes its latest value.
 */
#include "platform/touch/virtual_input.hpp"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/touch/names.hpp"

namespace touch {
namespace {

// One frame of a button's life: what is fed before the frame ('P' press, 'R' release), then what
// the frame must read.
struct Frame {
  // Applied left to right before the sample; an empty string means the frame passes with no new
  // feed.
  std::string feeds;
  bool held, down, up;
};

// One scenario played on a single button; what is printed with the frame index when a check fails.
struct Story {
  std::string what;
  std::vector<Frame> frames;
};

TEST(VirtualInput, ButtonEdgesFollowTheFeeds) {
  // A feed counts as a change only if it differs from the last state fed, not from the state being
  // read. So "PP" is one press, but "RP" on a held button queues two changes: the first frame
  // reads up, the next reads down. In the last story "RPR" leaves a press and a release waiting,
  // and the later "P" joins behind them, giving down, up, down over the next three frames.
  const std::vector<Story> stories = {
      {"press and hold",
       {{"P", 1, 1, 0}, {"", 1, 0, 0}, {"", 1, 0, 0}, {"R", 0, 0, 1}, {"", 0, 0, 0}}},
      {"press and release between two frames", {{"PR", 1, 1, 0}, {"", 0, 0, 1}, {"", 0, 0, 0}}},
      {"release and press again while held",
       {{"P", 1, 1, 0}, {"RP", 0, 0, 1}, {"", 1, 1, 0}, {"", 1, 0, 0}}},
      {"the same state fed twice is one change",
       {{"PP", 1, 1, 0}, {"P", 1, 0, 0}, {"RR", 0, 0, 1}}},
      {"a release of a button never pressed", {{"R", 0, 0, 0}}},
      {"a double tap between frames",
       {{"PRPR", 1, 1, 0}, {"", 0, 0, 1}, {"", 1, 1, 0}, {"", 0, 0, 1}, {"", 0, 0, 0}}},
      {"a tap queued behind a hold",
       {{"P", 1, 1, 0},
        {"RPR", 0, 0, 1},
        {"P", 1, 1, 0},
        {"", 0, 0, 1},
        {"", 1, 1, 0},
        {"", 1, 0, 0}}},
  };
  for (const auto& story : stories) {
    // A fresh object per story, so no held state or queued change carries over from the one
    // before.
    VirtualInput in;
    for (std::size_t f = 0; f < story.frames.size(); ++f) {
      const Frame& frame = story.frames[f];
      for (char c : frame.feeds) in.set_button(names::fire, c == 'P');
      in.begin_frame();
      EXPECT_EQ(in.button(names::fire), frame.held) << story.what << ", frame " << f;
      EXPECT_EQ(in.button_down(names::fire), frame.down) << story.what << ", frame " << f;
      EXPECT_EQ(in.button_up(names::fire), frame.up) << story.what << ", frame " << f;
    }
  }
}

TEST(VirtualInput, FeedsWaitForTheNextFrame) {
  VirtualInput in;
  in.begin_frame();
  in.set_button(names::jump, true);
  in.set_axis(names::horizontal, 0.5f);
  EXPECT_FALSE(in.button(names::jump));
  EXPECT_FALSE(in.button_down(names::jump));
  EXPECT_EQ(in.axis(names::horizontal), 0.0f);
  in.begin_frame();
  EXPECT_TRUE(in.button_down(names::jump));
  EXPECT_EQ(in.axis(names::horizontal), 0.5f);
}

// Feeds 100 changes with no frame between them, or 101 when the button ends held. Changes beyond
// the cap are dropped, yet the final reading must still match the last feed, or a button could
// stay stuck.
TEST(VirtualInput, FloodOfTapsIsCappedAndEndsWhereFed) {
  for (bool end_held : {false, true}) {
    VirtualInput in;
    for (int i = 0; i < 50; ++i) {
      in.set_button(names::fire, true);
      in.set_button(names::fire, false);
    }
    if (end_held) in.set_button(names::fire, true);
    int downs = 0, ups = 0;
    // Must run long enough to drain the queue, since the checks after it read the settled state.
    for (int f = 0; f < 60; ++f) {
      in.begin_frame();
      EXPECT_FALSE(in.button_down(names::fire) && in.button_up(names::fire));
      downs += in.button_down(names::fire);
      ups += in.button_up(names::fire);
    }
    EXPECT_LE(downs + ups, VirtualInput::kMaxPendingChanges);
    // More than one press must survive, so the cap may not fold the flood into a single tap.
    EXPECT_GT(downs, 1);
    EXPECT_EQ(in.button(names::fire), end_held);
    // Presses and releases alternate from an idle start, so their difference is 1 if the button
    // ends held and 0 if not.
    EXPECT_EQ(downs - ups, end_held ? 1 : 0);
  }
}

TEST(VirtualInput, AxesHoldUntilSetAgain) {
  VirtualInput in;
  in.set_axis(names::mouse_scroll_wheel, 0.1f);
  // Replaces the 0.1 fed before it; axis values do not queue as button changes do.
  in.set_axis(names::mouse_scroll_wheel, -0.3f);
  in.begin_frame();
  EXPECT_EQ(in.axis(names::mouse_scroll_wheel), -0.3f);
  // Frames without a feed keep the value, even for the wheel, so whoever feeds it has to send 0 to
  // stop it.
  in.begin_frame();
  in.begin_frame();
  EXPECT_EQ(in.axis(names::mouse_scroll_wheel), -0.3f);
  in.set_axis(names::mouse_scroll_wheel, 0.0f);
  in.begin_frame();
  EXPECT_EQ(in.axis(names::mouse_scroll_wheel), 0.0f);
}

TEST(VirtualInput, UnknownNamesReadAsIdleAndStayUsable) {
  VirtualInput in;
  in.begin_frame();
  EXPECT_FALSE(in.button("No Such Button"));
  EXPECT_FALSE(in.button_down("No Such Button"));
  EXPECT_FALSE(in.button_up("No Such Button"));
  EXPECT_EQ(in.axis("No Such Axis"), 0.0f);
  // A name read before it was ever fed still works once fed.
  in.set_button("No Such Button", true);
  in.begin_frame();
  EXPECT_TRUE(in.button_down("No Such Button"));
  // Names are exact text: case and spacing count.
  EXPECT_FALSE(in.button("no such button"));
  EXPECT_FALSE(in.button("No Such Button "));
}

TEST(VirtualInput, EveryGameNameIsItsOwnControl) {
  // The set compares text and drops duplicates, so a name shared by two controls, even a button
  // and an axis, makes it smaller than the sum of both lists.
  std::set<std::string_view> distinct(names::buttons.begin(), names::buttons.end());
  distinct.insert(names::axes.begin(), names::axes.end());
  EXPECT_EQ(distinct.size(), names::buttons.size() + names::axes.size());

  VirtualInput in;
  // Press every other button and give each axis its own value; no feed may leak into another.
  for (std::size_t i = 0; i < names::buttons.size(); ++i)
    in.set_button(names::buttons[i], i % 2 == 0);
  for (std::size_t i = 0; i < names::axes.size(); ++i) {
    // The added half keeps the first axis at 0.5, distinct from the 0 an unfed axis reads.
    in.set_axis(names::axes[i], static_cast<float>(i) + 0.5f);
  }
  // Keys built at run time, not the same storage as the constants.
  const std::string pause = std::string("Pa") + "use";
  in.begin_frame();
  for (std::size_t i = 0; i < names::buttons.size(); ++i) {
    EXPECT_EQ(in.button(names::buttons[i]), i % 2 == 0) << names::buttons[i];
  }
  for (std::size_t i = 0; i < names::axes.size(); ++i) {
    EXPECT_EQ(in.axis(names::axes[i]), static_cast<float>(i) + 0.5f) << names::axes[i];
  }
  EXPECT_EQ(in.button(pause), in.button(names::pause));
}

TEST(VirtualInput, ReleaseAllLetsGoOfEverything) {
  VirtualInput in;
  in.set_button(names::sprint, true);
  in.set_button(names::aim, true);
  in.set_axis(names::vertical, 1.0f);
  in.begin_frame();
  // Comes after the sample, so the releases wait for the next begin_frame and show up as ordinary
  // up edges; axes return to 0 in that same frame.
  in.release_all();
  EXPECT_TRUE(in.button(names::sprint));  // only at the next sample
  in.begin_frame();
  EXPECT_TRUE(in.button_up(names::sprint));
  EXPECT_TRUE(in.button_up(names::aim));
  EXPECT_FALSE(in.button(names::aim));
  EXPECT_EQ(in.axis(names::vertical), 0.0f);
}

}  // namespace
}  // namespace touch

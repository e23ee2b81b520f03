/*
 * Checks how key and button changes made between frames turn into per-frame state. The setters
 * record changes, and begin_frame makes them readable as down, held or up.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/input.hpp"

namespace {

TEST(Input, PressAndReleaseBetweenFramesGiveOneDownFrameThenOneUpFrame) {
  engine::Input in;
  in.set_key(engine::Key::Escape, true);
  in.set_key(engine::Key::Escape, false);
  // The release waits a frame so the short press is not lost: down in frame 1, up in frame 2,
  // nothing in frame 3.
  in.begin_frame();
  EXPECT_TRUE(in.key_down(engine::Key::Escape));
  EXPECT_TRUE(in.key(engine::Key::Escape));
  in.begin_frame();
  EXPECT_TRUE(in.key_up(engine::Key::Escape));
  EXPECT_FALSE(in.key(engine::Key::Escape));
  in.begin_frame();
  EXPECT_FALSE(in.key_up(engine::Key::Escape));
}

TEST(Input, HeldKeyIsDownOnlyOnItsFirstFrame) {
  engine::Input in;
  in.set_mouse_button(0, true);
  in.begin_frame();
  in.begin_frame();
  EXPECT_TRUE(in.mouse_button(0));
  EXPECT_FALSE(in.mouse_button_down(0));
  EXPECT_FALSE(in.mouse_button(7)) << "unknown buttons read as up";
}

TEST(Input, KeyNamesRoundTrip) {
  EXPECT_EQ(engine::key_from_name("Escape"), engine::Key::Escape);
  EXPECT_EQ(engine::key_name(engine::Key::W), "W");
  EXPECT_FALSE(engine::key_from_name("NoSuchKey").has_value());
}

}  // namespace

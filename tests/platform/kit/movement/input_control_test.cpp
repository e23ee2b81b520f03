// The kit's input state: every touch name lands in its field, presses last one
// frame, a lock reads everything released, and a reader that runs before the
// behaviour in a frame still gets that frame's values.

#include <string_view>
#include <vector>

#include "tests/platform/kit/movement/movement_fixture.hpp"

namespace movement_test {
namespace {

// Feeds button and axis values into the touch input, runs whole frames and checks what lands in
// the public fields of kit::InputControl. A table pairs each button name with pointers to the hold
// and press members it should set, so a single loop covers the buttons and can also notice a field
// that reacts to the wrong name. The remaining cases cover axes, the lock, a behaviour that
// updates ahead of its input state, and a time scale of zero.
struct ButtonCase {
  std::string_view name;
  bool kit::InputControl::*hold;   // nullptr: the button has no held field
  bool kit::InputControl::*press;  // nullptr: the button has no press field
};

// Also the list that set_fields() counts over, so a button field left out of it is not noticed
// when it is set by mistake.
const std::vector<ButtonCase> kButtons = {
    {names::fire, &kit::InputControl::fireHold, &kit::InputControl::firePress},
    {names::aim, &kit::InputControl::zoomHold, &kit::InputControl::zoomPress},
    {names::reload, nullptr, &kit::InputControl::reloadPress},
    {names::use, nullptr, &kit::InputControl::usePress},
    {names::jump, &kit::InputControl::jumpHold, &kit::InputControl::jumpPress},
    {names::sprint, &kit::InputControl::sprintHold, nullptr},
    {names::crouch, &kit::InputControl::crouchHold, &kit::InputControl::crouchPress},
    {names::prone, &kit::InputControl::proneHold, &kit::InputControl::pronePress},
    {names::lean_left, &kit::InputControl::leanLeftHold, nullptr},
    {names::lean_right, &kit::InputControl::leanRightHold, nullptr},
    {names::toggle_camera, &kit::InputControl::toggleCameraHold,
     &kit::InputControl::toggleCameraPress},
    {names::throw_grenade, &kit::InputControl::grenadeHold, &kit::InputControl::grenadePress},
    {names::melee_attack, nullptr, &kit::InputControl::meleePress},
};

class InputControlTest : public MovementTest {
 protected:
  // Only the body and its input state are built, with no ground or PlayerMovement. The fixture's
  // mover stays null, so settle() must not be called here.
  void SetUp() override {
    body = &world.create_object("Player");
    input = &body->add_component<kit::InputControl>();
  }
  // How many of the button fields are set.
  int set_fields() const {
    int n = 0;
    for (const ButtonCase& c : kButtons) {
      if (c.hold != nullptr) n += input->*c.hold ? 1 : 0;
      if (c.press != nullptr) n += input->*c.press ? 1 : 0;
    }
    return n;
  }
};

TEST_F(InputControlTest, EachButtonHoldsWhileDownAndPressesForOneFrame) {
  for (const ButtonCase& c : kButtons) {
    SCOPED_TRACE(std::string(c.name));
    // Fire has both fields and expects 2, while reload has only a press and expects 1.
    const int expected_fields = (c.hold != nullptr ? 1 : 0) + (c.press != nullptr ? 1 : 0);
    hold(c.name, true);
    frames(1);
    if (c.hold != nullptr) {
      EXPECT_TRUE(input->*c.hold);
    }
    if (c.press != nullptr) {
      EXPECT_TRUE(input->*c.press);
    }
    EXPECT_EQ(set_fields(), expected_fields) << "another button's field followed this one";
    // The button is still down in this second frame, so the hold must stay while the press goes.
    frames(1);
    if (c.hold != nullptr) {
      EXPECT_TRUE(input->*c.hold);
    }
    if (c.press != nullptr) {
      EXPECT_FALSE(input->*c.press);
    }
    // The same input state serves the whole loop, so a field left set here would spoil the count
    // for the next button.
    hold(c.name, false);
    frames(1);
    EXPECT_EQ(set_fields(), 0);
  }
}

TEST_F(InputControlTest, AxesLandInTheirFieldsAndHoldUntilSetAgain) {
  axis(names::horizontal, -0.5f);
  axis(names::vertical, 0.75f);
  axis(names::mouse_x, 3.f);
  axis(names::mouse_y, -2.f);
  axis(names::mouse_scroll_wheel, 0.25f);
  frames(2);
  EXPECT_FLOAT_EQ(input->moveX, -0.5f);
  EXPECT_FLOAT_EQ(input->moveY, 0.75f);
  EXPECT_FLOAT_EQ(input->lookX, 3.f);
  EXPECT_FLOAT_EQ(input->lookY, -2.f);
  EXPECT_FLOAT_EQ(input->scrollWheel, 0.25f);
  axis(names::vertical, 0.f);
  frames(1);
  EXPECT_FLOAT_EQ(input->moveY, 0.f);
  EXPECT_FLOAT_EQ(input->moveX, -0.5f);
}

TEST_F(InputControlTest, LockedInputReadsReleasedAndZero) {
  axis(names::vertical, 1.f);
  hold(names::fire, true);
  frames(1);
  // Without this, the false after locking could just mean that the button never registered.
  ASSERT_TRUE(input->fireHold);
  input->inputLocked = true;
  frames(1);
  EXPECT_FALSE(input->fireHold);
  EXPECT_FLOAT_EQ(input->moveY, 0.f);
  // The lock left the touch state alone, so the hold and the axis return without being set again.
  input->inputLocked = false;
  frames(1);
  EXPECT_TRUE(input->fireHold);
  EXPECT_FALSE(input->firePress) << "the press belonged to a locked frame";
  EXPECT_FLOAT_EQ(input->moveY, 1.f);
}

// Updates run in creation order: this reader runs before the input state.
class EarlyReader : public engine::Behaviour {
 public:
  kit::InputControl* source = nullptr;
  std::vector<bool> presses;
  const engine::ClassInfo& class_info() const override {
    static const engine::ClassInfo info =
        engine::ClassInfoBuilder<EarlyReader>("EarlyReader").build();
    return info;
  }

 protected:
  void update() override {
    // Brings the source up to date before its own update has run; otherwise jumpPress would still
    // be the previous frame's value.
    source->refresh();
    presses.push_back(source->jumpPress);
  }
};

TEST_F(InputControlTest, ReaderAheadOfItInTheFrameSeesThisFramesPressOnce) {
  // The input state from SetUp is older than this reader and updates first, so a second, later one
  // is needed.
  engine::SceneObject& other = world.create_object("Reader");
  auto& reader = other.add_component<EarlyReader>();
  // An input state created after the reader, so its own update comes later.
  engine::SceneObject& late = world.create_object("Late");
  auto& late_input = late.add_component<kit::InputControl>();
  reader.source = &late_input;
  press(names::jump);
  // press() has already run one frame, so this is the second and presses gets exactly two entries.
  frames(1);
  EXPECT_EQ(reader.presses, (std::vector<bool>{true, false}));
}

TEST_F(InputControlTest, PausedFramesStillSampleButtons) {
  world.clock().set_time_scale(0.f);
  hold(names::crouch, true);
  frames(1);
  EXPECT_TRUE(input->crouchPress);
  EXPECT_TRUE(input->crouchHold);
}

}  // namespace
}  // namespace movement_test

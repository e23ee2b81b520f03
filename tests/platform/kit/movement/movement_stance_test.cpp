// Stances: the rig the controller builds for itself, crouching and lying
// prone with the capsule and eye height changing smoothly, and standing up
// refused where there is no room.

#include <optional>
#include <string>
#include <vector>

#include "tests/platform/kit/movement/movement_fixture.hpp"

namespace movement_test {
namespace {

class StanceTest : public MovementTest {
 protected:
  // Whether a ray across the body at `height` above the feet hits the body capsule.
  bool capsule_at(float height) {
    // The ray starts 3 m to one side and is 6 m long, so it crosses the whole body and ends 3 m
    // beyond it.
    const glm::vec3 from = feet() + glm::vec3(-3.f, height, 0.f);
    std::vector<engine::RaycastHit> hits;
    // All hits are gathered, not just the nearest, because another collider such as the lean one
    // may lie in front of the capsule.
    physics().raycast_all(from, {1.f, 0.f, 0.f}, 6.f, engine::kAllLayers, hits);
    for (const auto& h : hits)
      if (h.collider.get() == mover->capsule.get()) return true;
    return false;
  }
};

// Checks what the controller sets up by itself once a frame has run: its capsule, the lean point
// with its collider, the layers, and its links to the input and the main object.
TEST_F(StanceTest, BuildsItsCapsuleAndLeanPointOnThePlayerLayer) {
  flat_ground();
  kit::PlayerMovement& m = player({0.f, 0.f, 0.f});
  frames(1);
  ASSERT_NE(m.capsule.get(), nullptr);
  EXPECT_EQ(&m.capsule->scene_object(), body);
  const auto* shape = std::get_if<engine::CapsuleShape>(&m.capsule->shape);
  ASSERT_NE(shape, nullptr);
  EXPECT_FLOAT_EQ(shape->radius, m.capsuleRadius);
  EXPECT_FLOAT_EQ(shape->height, m.standHeight);
  // The centre sits at half the height, which puts the bottom of the capsule at the body's origin,
  // the level of the feet.
  EXPECT_EQ(m.capsule->center, glm::vec3(0.f, m.standHeight * 0.5f, 0.f));
  ASSERT_NE(m.leanPos.get(), nullptr);
  EXPECT_EQ(m.leanPos->transform().parent(), &body->transform());
  ASSERT_NE(m.leanCol.get(), nullptr);
  EXPECT_EQ(&m.leanCol->scene_object(), m.leanPos.get());
  EXPECT_EQ(body->layer(), m.playerLayer);
  EXPECT_EQ(m.leanPos->layer(), m.playerLayer);
  EXPECT_EQ(m.inputControl.get(), input);
  EXPECT_EQ(m.mainObj.get(), body) << "a body without a parent is its own main object";
  // The two rays bracket the standing height: one must hit just below the top and the other pass
  // just above it.
  EXPECT_TRUE(capsule_at(1.7f));
  EXPECT_FALSE(capsule_at(1.9f));
}

TEST_F(StanceTest, MainObjectIsTheBodysParentWhenItHasOne) {
  engine::SceneObject& root = world.create_object("Player Root");
  kit::PlayerMovement* m = nullptr;
  {
    // The parent is given when the object is created, and mainObj is read as soon as the scope
    // closes with no frame run by the test, so the controller has to have found its parent by
    // then.
    engine::World::BuildScope scope(world);
    engine::SceneObject& b = world.create_object("Player", &root.transform());
    b.add_component<kit::InputControl>();
    m = &b.add_component<kit::PlayerMovement>();
  }
  EXPECT_EQ(m->mainObj.get(), &root);
}

TEST_F(StanceTest, CrouchLowersCapsuleAndEyeSmoothlyAndStandsBackUp) {
  flat_ground();
  kit::PlayerMovement& m = player({0.f, 0.f, 0.f});
  ASSERT_TRUE(settle());
  press(names::crouch);
  EXPECT_TRUE(m.crouched);
  // Straight after the press both heights must lie strictly between their standing and crouching
  // values. Reaching the end value at once would fail as surely as not moving.
  EXPECT_LT(m.capsuleHeight, m.standHeight);
  EXPECT_GT(m.capsuleHeight, m.crouchHeight) << "the capsule jumped to its new height";
  EXPECT_LT(m.eyeHeight, m.standEyeHeight);
  EXPECT_GT(m.eyeHeight, m.crouchEyeHeight);
  seconds(1.f);
  EXPECT_FLOAT_EQ(m.capsuleHeight, m.crouchHeight);
  EXPECT_FLOAT_EQ(m.eyeHeight, m.crouchEyeHeight);
  EXPECT_NEAR(feet().y, 0.f, kRest) << "the feet stay on the ground";
  // The fields alone could be right while the collider lags behind, so rays confirm the real
  // capsule: 1.1 m hits and 1.3 m misses.
  EXPECT_TRUE(capsule_at(1.1f));
  EXPECT_FALSE(capsule_at(1.3f)) << "the collider kept its standing height";

  // Going prone from a crouch replaces the stance, so the two flags are never both expected to be
  // set.
  press(names::prone);
  seconds(1.f);
  EXPECT_TRUE(m.prone);
  EXPECT_FALSE(m.crouched);
  EXPECT_FLOAT_EQ(m.capsuleHeight, m.proneHeight);
  EXPECT_FLOAT_EQ(m.eyeHeight, m.proneEyeHeight);

  // Leaving prone with open space overhead goes straight to standing, not back to the crouch that
  // came before it.
  press(names::prone);
  seconds(1.f);
  EXPECT_FALSE(m.prone);
  EXPECT_FALSE(m.crouched);
  EXPECT_FLOAT_EQ(m.capsuleHeight, m.standHeight);
  EXPECT_FLOAT_EQ(m.eyeHeight, m.standEyeHeight);
  EXPECT_TRUE(capsule_at(1.7f));
}

TEST_F(StanceTest, StandingUpNeedsRoomOverhead) {
  enum class Stance { stand, crouch, prone };
  struct Case {
    const char* what;
    std::optional<float> ceiling;  // height of a ceiling's underside put up after lying low
    std::string_view low;          // button that takes the player down
    std::string_view up;           // button pressed to get up
    Stance expected;
  };
  // A ceiling at 1.5 m leaves room to crouch but not to stand; one at 1 m leaves room only to lie.
  // Getting up from prone takes the tallest stance that fits, so under 1.5 m it ends in a crouch.
  const std::vector<Case> cases = {
      {"crouch, open sky", std::nullopt, names::crouch, names::crouch, Stance::stand},
      {"crouch under a ceiling", 1.5f, names::crouch, names::crouch, Stance::crouch},
      {"jump under a ceiling", 1.5f, names::crouch, names::jump, Stance::crouch},
      {"jump from a crouch", std::nullopt, names::crouch, names::jump, Stance::stand},
      {"prone, open sky", std::nullopt, names::prone, names::prone, Stance::stand},
      {"prone, room to crouch", 1.5f, names::prone, names::prone, Stance::crouch},
      {"prone, no room at all", 1.f, names::prone, names::prone, Stance::prone},
  };
  flat_ground();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::PlayerMovement& m = player({0.f, 0.f, 0.f});
    ASSERT_TRUE(settle());
    press(c.low);
    seconds(1.f);
    engine::SceneObject* ceiling = nullptr;
    // The ceiling goes up only after the player is fully down, as it would otherwise cut through
    // the standing capsule. Its centre is half a metre above the underside.
    if (c.ceiling) ceiling = &box("Ceiling", {0.f, *c.ceiling + 0.5f, 0.f}, {3.f, 0.5f, 3.f});
    press(c.up);
    // The tallest height seen is kept from the press onward, since the final height alone would
    // not show a capsule that rose into the ceiling and then sank back.
    float tallest = m.capsuleHeight;
    for (int i = 0; i < 60; ++i) {
      frames(1);
      tallest = std::max(tallest, m.capsuleHeight);
    }
    // Prone is tested first, then crouched; with neither flag set the player is standing.
    const Stance now = m.prone ? Stance::prone : m.crouched ? Stance::crouch : Stance::stand;
    EXPECT_EQ(now, c.expected);
    const float height = c.expected == Stance::stand    ? m.standHeight
                         : c.expected == Stance::crouch ? m.crouchHeight
                                                        : m.proneHeight;
    EXPECT_FLOAT_EQ(m.capsuleHeight, height);
    EXPECT_FLOAT_EQ(tallest, height) << "a refused stand-up still rose and sank back";
    EXPECT_NEAR(feet().y, 0.f, kRest) << "a press that got the player up also jumped";
    EXPECT_TRUE(m.grounded);
    if (ceiling != nullptr) {
      EXPECT_LT(feet().y + m.capsuleHeight, *c.ceiling);
      world.destroy(*ceiling);
    }
    world.destroy(*body);
    frames(1);
  }
}

TEST_F(StanceTest, SomethingOverheadWhileGettingUpSendsThePlayerBackDown) {
  flat_ground();
  kit::PlayerMovement& m = player({0.f, 0.f, 0.f});
  ASSERT_TRUE(settle());
  press(names::crouch);
  seconds(1.f);
  press(names::crouch);  // allowed: nothing overhead yet
  ASSERT_FALSE(m.crouched);
  // The underside is at 2 - 0.5 = 1.5 m, between crouching and standing height. The box appears
  // after the stand-up has been granted, so the check made at the press cannot catch it and the
  // controller must notice it while growing.
  box("Falling crate", {0.f, 1.5f + 0.5f, 0.f}, {1.f, 0.5f, 1.f});
  float tallest = 0.f;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    tallest = std::max(tallest, m.capsuleHeight);
  }
  EXPECT_LT(tallest, 1.5f) << "grew into the crate";
  // No button was pressed since standing up, so the controller itself has to set the crouch again.
  EXPECT_TRUE(m.crouched);
  EXPECT_FLOAT_EQ(m.capsuleHeight, m.crouchHeight);
  EXPECT_NEAR(feet().y, 0.f, kRest);
}

}  // namespace
}  // namespace movement_test

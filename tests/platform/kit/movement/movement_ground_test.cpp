// On the ground: settling on terrain, speeds by stance and sprint, slopes
// walked up or not, walls slid along and never passed, small ledges stepped onto.

#include <string>
#include <vector>

#include "tests/platform/kit/movement/movement_fixture.hpp"

namespace movement_test {
namespace {

// Adds nothing to the fixture. It only gives these tests a suite name of their own while they
// share its world, input and player helpers.
class GroundTest : public MovementTest {};

TEST_F(GroundTest, SettlesOnTheTerrainFromWhereverItIsPlaced) {
  flat_ground();
  // Each start height gets a fresh body, so the fall distance recorded at landing can be compared
  // with the drop: starting at 2.f, lastFallDistance must come out within kRest of 2, while
  // starting at 0 it must stay near 0.
  for (float start_y : {0.f, 0.01f, 0.5f, 2.f}) {
    SCOPED_TRACE("start at " + std::to_string(start_y));
    kit::PlayerMovement& m = player({0.f, start_y, 0.f});
    ASSERT_TRUE(settle());
    frames(30);
    EXPECT_TRUE(m.grounded);
    // The bounds are lopsided on purpose: a small gap under kRest is accepted, but feet below the
    // terrain are not.
    EXPECT_GE(feet().y, 0.f);
    EXPECT_LT(feet().y, kRest);
    EXPECT_NEAR(m.lastFallDistance, start_y, kRest);
    EXPECT_FLOAT_EQ(m.fallingDistance, 0.f);
    EXPECT_FALSE(m.moving);
    // The next player is placed at the same x and z, so the old body is destroyed and a frame run
    // before the loop goes round.
    world.destroy(*body);
    frames(1);
  }
}

TEST_F(GroundTest, SpeedDependsOnStanceAndSprintOnlyGoesForward) {
  struct Case {
    const char* what;
    float x, y;          // move axes
    bool sprint;         // "Sprint" held
    const char* stance;  // button pressed first, or nullptr
    float yaw;           // degrees the body faces
    glm::vec3 velocity;  // m/s expected once up to speed
    bool sprinting;
  };
  // Input longer than 1 is scaled back to unit length, so (1, 1) gives 4 / sqrt(2) = 2.8284 on
  // each axis. For sprint with (0.5, 1) the length is 1.1180: 7 * 0.5 / 1.1180 = 3.1305 and 7 /
  // 1.1180 = 6.2610. With (1, 0.5) sideways outweighs forward, so sprint is refused and the
  // walking speed 4 gives 3.5777 and 1.7889.
  const std::vector<Case> cases = {
      {"walk forward", 0, 1, false, nullptr, 0, {0, 0, 4}, false},
      {"walk back", 0, -1, false, nullptr, 0, {0, 0, -4}, false},
      {"strafe right", 1, 0, false, nullptr, 0, {4, 0, 0}, false},
      {"diagonal is no faster", 1, 1, false, nullptr, 0, {2.8284f, 0, 2.8284f}, false},
      {"sprint forward", 0, 1, true, nullptr, 0, {0, 0, 7}, true},
      {"sprint sideways walks", 1, 0, true, nullptr, 0, {4, 0, 0}, false},
      {"sprint backward walks", 0, -1, true, nullptr, 0, {0, 0, -4}, false},
      {"sprint half right", 0.5f, 1, true, nullptr, 0, {3.1305f, 0, 6.2610f}, true},
      {"sprint mostly sideways walks", 1, 0.5f, true, nullptr, 0, {3.5777f, 0, 1.7889f}, false},
      {"crouched", 0, 1, false, "Crouch", 0, {0, 0, 2}, false},
      {"crouched sprint", 0, 1, true, "Crouch", 0, {0, 0, 2}, false},
      {"prone", 0, 1, false, "Prone", 0, {0, 0, 1}, false},
      {"facing +x", 0, 1, false, nullptr, 90, {4, 0, 0}, false},
  };
  flat_ground();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::PlayerMovement& m = player({0.f, 0.f, 0.f}, c.yaw);
    ASSERT_TRUE(settle());
    if (c.stance != nullptr) press(c.stance);
    // The stance change gets its own half second before the axes are pushed.
    seconds(0.5f);
    axis(names::horizontal, c.x);
    axis(names::vertical, c.y);
    hold(names::sprint, c.sprint);
    // Speed builds up in this half second and stays out of the measurement. The distance covered
    // in the following 1 s is then the speed in m/s.
    seconds(0.5f);
    const glm::vec3 from = feet();
    seconds(1.f);
    const glm::vec3 travelled = feet() - from;
    EXPECT_NEAR(travelled.x, c.velocity.x, 0.05f);
    EXPECT_NEAR(travelled.y, 0.f, 0.01f);
    EXPECT_NEAR(travelled.z, c.velocity.z, 0.05f);
    EXPECT_EQ(m.sprintActive, c.sprinting);
    EXPECT_TRUE(m.moving);
    // inputX and inputY keep the raw axis values. The diagonal row expects 1 and 1 here although
    // its velocity was scaled down.
    EXPECT_FLOAT_EQ(m.inputX, c.x);
    EXPECT_FLOAT_EQ(m.inputY, c.y);
    axis(names::horizontal, 0.f);
    axis(names::vertical, 0.f);
    hold(names::sprint, false);
    seconds(0.5f);
    EXPECT_FALSE(m.moving);
    world.destroy(*body);
    frames(1);
  }
}

TEST_F(GroundTest, WalksUpSlopesWithinTheLimitAndNotSteeperOnes) {
  struct Case {
    float degrees;
    bool board;  // a box ramp on level terrain rather than sloped terrain
    bool climbs;
  };
  // The rows put the slope limit somewhere between 35 and 55 degrees, and ask for the same answer
  // from terrain and from a box collider.
  const std::vector<Case> cases = {
      {15.f, false, true},  {35.f, false, true}, {35.f, true, true},
      {55.f, false, false}, {55.f, true, false}, {70.f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.degrees) + (c.board ? " degrees, board" : " degrees"));
    // A board lies on level terrain and so needs two objects. In the terrain rows the slope itself
    // is the ground and board stays null, which the cleanup below has to check.
    engine::SceneObject& ground = c.board ? flat_ground() : slope(c.degrees);
    engine::SceneObject* board = c.board ? &board_ramp(c.degrees) : nullptr;
    kit::PlayerMovement& m = player({0.f, 0.f, 0.f});
    ASSERT_TRUE(settle());
    axis(names::vertical, 1.f);
    seconds(4.f);  // 16 m of walking: the slope starts 2 m ahead
    axis(names::vertical, 0.f);
    const float climbed = feet().y;
    if (c.climbs) {
      const float foot_of_slope_z = 2.f;
      EXPECT_GT(feet().z, 6.f);
      // The expected height is the surface under the feet: at z = 8 on 35 degrees, (8 - 2) *
      // 0.7002 = 4.20 m. The tolerance leaves room for the rounded bottom, which touches a slope
      // off centre and so holds the feet a little above the surface.
      EXPECT_NEAR(climbed, (feet().z - foot_of_slope_z) * std::tan(glm::radians(c.degrees)), 0.15f);
      EXPECT_TRUE(m.grounded);
    } else {
      // Some height is allowed, since a step up at the foot of the slope may lift the feet by as
      // much as stepHeight.
      EXPECT_LT(climbed, m.stepHeight) << "climbed a slope steeper than the limit";
      EXPECT_LT(feet().z, 2.5f);
    }
    world.destroy(*body);
    world.destroy(ground);
    if (board != nullptr) world.destroy(*board);
    frames(1);
  }
}

TEST_F(GroundTest, StandsOnWalkableSlopesAndSlidesDownSteepOnes) {
  struct Case {
    float degrees;
    float above;  // metres above the surface under the feet; 0 sinks the rounded bottom in
    bool stays;
  };
  const std::vector<Case> cases = {
      {30.f, 0.1f, true},  {30.f, 0.f, true},  {40.f, 0.f, true},
      {60.f, 0.1f, false}, {60.f, 0.f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.degrees) + " degrees, " + std::to_string(c.above) + " above");
    engine::SceneObject& ground = slope(c.degrees);
    const float z = 5.f;
    // Height of the slope surface at z, with its foot at z = 2: for 30 degrees 3 * 0.5774 = 1.73
    // m, for 60 degrees 3 * 1.7321 = 5.20 m.
    const float y = (z - 2.f) * std::tan(glm::radians(c.degrees));
    kit::PlayerMovement& m = player({0.f, y + c.above, z});
    // A fixed time is run instead of settle(), because the steep rows must leave the spot where
    // they were placed and reach the level ground within it.
    seconds(3.f);
    if (c.stays) {
      EXPECT_TRUE(m.grounded);
      EXPECT_NEAR(feet().z, z, 0.02f);
      // The rounded bottom rests higher on a slope than on the level.
      EXPECT_GE(feet().y, y);
      // With a radius of 0.3 the bottom rests 0.3 * (1 / cos 40 - 1) = 0.09 m above a 40 degree
      // slope, inside this bound.
      EXPECT_LT(feet().y, y + 0.15f);
    } else {
      EXPECT_LT(feet().y, kRest) << "stayed on a slope steeper than the limit";
      EXPECT_LT(feet().z, 2.f);
      EXPECT_TRUE(m.grounded) << "never landed at the foot of the slope";
    }
    world.destroy(*body);
    world.destroy(ground);
    frames(1);
  }
}

TEST_F(GroundTest, StopsAtAWallAndSlidesAlongIt) {
  flat_ground();
  // Its face toward the player at z = 3.
  box("Wall", {0.f, 1.5f, 3.5f}, {5.f, 1.5f, 0.5f});
  kit::PlayerMovement& m = player({0.f, 0.f, 0.f});
  ASSERT_TRUE(settle());
  axis(names::vertical, 1.f);
  seconds(2.f);
  const float stop_z = 3.f - m.capsuleRadius;
  // The capsule must stop short of touching, yet no more than 0.05 m away.
  EXPECT_LT(feet().z, stop_z);
  EXPECT_GT(feet().z, stop_z - 0.05f);
  EXPECT_NEAR(feet().x, 0.f, 1e-3f);
  EXPECT_FALSE(m.moving) << "pressing into a wall is not moving";

  // Heading 45 degrees into the wall: the sideways part carries on along it.
  axis(names::horizontal, 1.f);
  const glm::vec3 from = feet();
  seconds(1.f);
  // At 45 degrees the part of the walk along the wall is 4 / sqrt(2) = 2.83 m in a second. The
  // bound of 2.5 leaves some for speeding up.
  EXPECT_GT(feet().x - from.x, 2.5f);
  EXPECT_LT(feet().z, stop_z);
  EXPECT_TRUE(m.moving);
}

TEST_F(GroundTest, ComesToRestInACornerWithoutPushingIntoEitherWall) {
  flat_ground();
  box("Ahead", {0.f, 1.5f, 3.5f}, {5.f, 1.5f, 0.5f});  // face at z = 3
  box("Right", {1.5f, 1.5f, 0.f}, {0.5f, 1.5f, 3.f});  // face at x = 1
  kit::PlayerMovement& m = player({0.f, 0.f, 0.f});
  ASSERT_TRUE(settle());
  axis(names::horizontal, 1.f);
  axis(names::vertical, 1.f);
  seconds(2.f);
  // Both axes stay pushed while two positions half a second apart are compared, so jitter between
  // the two walls would show.
  const glm::vec3 at = feet();
  seconds(0.5f);
  EXPECT_LT(glm::length(feet() - at), 1e-3f) << "still shuffling in the corner";
  EXPECT_LT(at.x, 1.f - m.capsuleRadius);
  EXPECT_GT(at.x, 1.f - m.capsuleRadius - 0.05f);
  EXPECT_LT(at.z, 3.f - m.capsuleRadius);
  EXPECT_GT(at.z, 3.f - m.capsuleRadius - 0.05f);
  EXPECT_NEAR(at.y, 0.f, kRest);
  EXPECT_FALSE(m.moving);
}

TEST_F(GroundTest, DoesNotPassThroughThinWallsAtAnySpeed) {
  flat_ground();
  box("Thin wall", {0.f, 1.5f, 4.f}, {5.f, 1.5f, 0.05f});
  // At 600 m/s a hundredth of a second covers 6 m, more than the way to the wall, so testing for
  // overlap only at the end of a move would miss a wall 0.1 m thick.
  for (const float speed : {4.f, 60.f, 600.f}) {
    SCOPED_TRACE(std::to_string(speed) + " m/s");
    player({0.f, 0.f, 0.f}, 0.f, [speed](kit::PlayerMovement& m) {
      m.walkSpeed = speed;
      // Without this the body would need time to reach the higher speeds. At 1e6 even 600 m/s
      // takes only 0.6 ms.
      m.groundAcceleration = 1e6f;
    });
    ASSERT_TRUE(settle());
    axis(names::vertical, 1.f);
    for (int i = 0; i < 120; ++i) {
      frames(1);
      // The near face is at 4 - 0.05 = 3.95 and the body radius takes off another 0.3, leaving
      // 3.65. Checking every frame also catches a body that passes through and comes back.
      ASSERT_LT(feet().z, 4.f - 0.05f - 0.3f) << "frame " << i;
    }
    axis(names::vertical, 0.f);
    world.destroy(*body);
    frames(1);
  }
}

TEST_F(GroundTest, StepsOntoLowLedgesButNotHighOnes) {
  struct Case {
    float height;
    bool climbs;
  };
  flat_ground();
  // The step limit lies between 0.3 and 0.5 m as far as these rows pin it.
  for (const Case c : {Case{0.2f, true}, Case{0.3f, true}, Case{0.5f, false}}) {
    SCOPED_TRACE(std::to_string(c.height) + " m");
    engine::SceneObject& ledge =
        box("Ledge", {0.f, c.height * 0.5f, 5.f}, {3.f, c.height * 0.5f, 2.f});
    kit::PlayerMovement& m = player({0.f, 0.f, 0.f});
    ASSERT_TRUE(settle());
    axis(names::vertical, 1.f);
    seconds(1.5f);  // 6 m: the ledge spans z 3..7
    axis(names::vertical, 0.f);
    frames(10);
    if (c.climbs) {
      EXPECT_NEAR(feet().y, c.height, kRest);
      EXPECT_GT(feet().z, 4.f);
      EXPECT_TRUE(m.grounded);
      // Stepping up must not leave a fall being counted.
      EXPECT_FLOAT_EQ(m.fallingDistance, 0.f);
    } else {
      EXPECT_LT(feet().y, kRest);
      // The ledge's near face is at 5 - 2 = 3, so the feet have to stay in front of it.
      EXPECT_LT(feet().z, 3.f);
    }
    world.destroy(*body);
    world.destroy(ledge);
    frames(1);
  }
}

}  // namespace
}  // namespace movement_test

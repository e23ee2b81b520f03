// The kit's view parts that reach the camera rig: water zones, teleports, the
// body model; and the gun sway and world recenter. A stand-in rig on the main
// camera records what they tell it.

#include <glm/glm.hpp>

#include "platform/engine/math/rotation.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/kit/player/player_state.hpp"
#include "platform/kit/view/aiming.hpp"
#include "platform/kit/view/body_model.hpp"
#include "platform/kit/view/gun_sway.hpp"
#include "platform/kit/view/teleport.hpp"
#include "platform/kit/view/view_rig.hpp"
#include "platform/kit/view/water_zone.hpp"
#include "platform/kit/view/world_recenter.hpp"
#include "tests/platform/kit/movement/movement_fixture.hpp"

namespace movement_test {
namespace {

// Stands in for the camera rig behind the ViewRig interface. Each setter keeps the last value it
// was given for the test to read, while `third` goes the other way: a test sets it to choose the
// view that the parts see.
class StandInRig final : public engine::Behaviour, public kit::ViewRig {
 public:
  bool third = false;
  // Negative means no teleport yet; the teleporter test waits for it to reach 0 or more.
  float teleported_at = -1.f;
  bool underwater = false;
  bool constant_looking = false;
  engine::Handle<engine::SceneObject> model;

  const engine::ClassInfo& class_info() const override {
    // Static because a reference to it is returned and must outlive the call; it is built on the
    // first call and shared by all instances.
    static const engine::ClassInfo info =
        engine::ClassInfoBuilder<StandInRig>("StandInRig").build();
    return info;
  }
  bool third_person_view() const override { return third; }
  void player_teleported(float now) override { teleported_at = now; }
  void set_view_underwater(bool on) override { underwater = on; }
  void set_body_model(engine::Handle<engine::SceneObject> m,
                      engine::Handle<kit::BodyModel>) override {
    // The handle to the BodyModel component is dropped, since the tests compare the object alone.
    model = m;
  }
  void set_constant_looking(bool on) override { constant_looking = on; }
};

class ViewPartsTest : public MovementTest {
 protected:
  StandInRig* rig = nullptr;

  // Has to return void because ASSERT_TRUE does, so the rig is handed over through the member.
  void build() {
    flat_ground();
    player({0.f, 0.f, 0.f});
    engine::SceneObject& cam = world.create_object("Main Camera");
    cam.add_component<engine::Camera>().main = true;
    rig = &cam.add_component<StandInRig>();
    ASSERT_TRUE(settle());
  }
  // Makes a box trigger; `half` holds half extents, so a half depth of 2 around z = 5 spans 3 to
  // 7. The caller adds the zone's behaviour to the returned object.
  engine::SceneObject& trigger(const std::string& name, glm::vec3 center, glm::vec3 half) {
    engine::SceneObject& g = world.create_object(name);
    g.transform().set_position(center);
    // Open until the function returns, so the shape and the trigger flag are both set inside it.
    engine::World::BuildScope scope(world);
    auto& c = g.add_component<engine::Collider>();
    c.shape = engine::BoxShape{half};
    c.is_trigger = true;
    return g;
  }
};

TEST_F(ViewPartsTest, WaterZoneSwimsTheBodyAndWetsTheViewWhileInside) {
  build();
  trigger("Pond", {0.f, 1.f, 5.f}, {3.f, 1.5f, 2.f}).add_component<kit::WaterZone>();
  axis(names::vertical, 1.f);
  // Walks until the first swimming frame. The pond begins at z = 3, and the cap of 120 frames
  // turns a zone that never reacts into a failed check instead of an endless loop.
  for (int i = 0; i < 120 && !mover->swimming; ++i) frames(1);
  EXPECT_TRUE(mover->swimming);
  EXPECT_TRUE(rig->underwater);
  // The forward axis is still held, which carries the body past the pond's end at z = 7.
  seconds(2.f);  // out the far side
  EXPECT_FALSE(mover->swimming);
  EXPECT_FALSE(rig->underwater);
}

TEST_F(ViewPartsTest, TeleporterMovesTheBodyAndStampsTheRig) {
  build();
  engine::SceneObject& to = world.create_object("Destination");
  to.transform().set_position({-6.f, 0.05f, -6.f});
  to.transform().set_rotation(engine::math::from_euler(0.f, 90.f, 0.f));
  // The pad spans z = 2.5 to 3.5, straight across the walk from the origin.
  trigger("Pad", {0.f, 1.f, 3.f}, {2.f, 1.f, 0.5f}).add_component<kit::Teleporter>().destination =
      &to;
  axis(names::vertical, 1.f);
  for (int i = 0; i < 120 && rig->teleported_at < 0.f; ++i) frames(1);
  axis(names::vertical, 0.f);
  // If the loop ran out, the stamp is still -1 and the position checks below would mean nothing,
  // so the test stops here.
  ASSERT_GE(rig->teleported_at, 0.f);
  EXPECT_NEAR(feet().x, -6.f, 0.2f);
  EXPECT_NEAR(feet().z, -6.f, 0.2f);
  EXPECT_NEAR(engine::math::yaw_of(body->transform().forward()), 90.f, 1e-2f);
  // The run's speed does not carry over: at most one frame of steering since.
  EXPECT_LE(glm::length(mover->velocity), mover->groundAcceleration * kFrame + 1e-3f);
}

TEST_F(ViewPartsTest, BodyModelShowsFromOutsideAndHoldsTheViewWhileAiming) {
  build();
  auto& state = body->add_component<kit::PlayerState>();
  engine::SceneObject& weapons = world.create_object("Weapons", &body->transform());
  weapons.transform().set_local_position({0.2f, 1.4f, 0.4f});
  state.weaponObj = &weapons;
  engine::SceneObject& model = world.create_object("Hunter", &body->transform());
  // The figure is a child of the object that carries BodyModel, and it is the child that gets
  // hidden and shown.
  engine::SceneObject& figure = world.create_object("Figure", &model.transform());
  model.add_component<kit::BodyModel>();
  frames(2);
  // The model has announced itself to the rig on the main camera without the test connecting the
  // two.
  EXPECT_EQ(rig->model.get(), &model);
  EXPECT_FALSE(figure.active_self()) << "hidden in first person";
  EXPECT_EQ(weapons.transform().local_position(), glm::vec3(0.2f, 1.4f, 0.4f))
      << "first person leaves the weapon where its owner puts it";
  rig->third = true;
  frames(1);
  EXPECT_TRUE(figure.active_self());
  const auto& bm = *model.get_component<kit::BodyModel>();
  // weaponHold is added unrotated, which fits here because nothing in this test turns the body.
  EXPECT_NEAR(
      glm::distance(weapons.transform().position(), model.transform().position() + bm.weaponHold),
      0.f, 1e-4f)
      << "seen from outside, the figure holds the weapon";
  EXPECT_FALSE(rig->constant_looking);
  // Aiming is what asks for the constant look; the check above shows that third person alone does
  // not.
  hold(names::aim, true);
  frames(2);
  EXPECT_TRUE(rig->constant_looking);
}

TEST_F(ViewPartsTest, GunSwayFeedsTheAimingSwingWithinItsLimit) {
  build();
  body->add_component<kit::PlayerState>();
  auto& aim = body->add_component<kit::Aiming>();
  engine::SceneObject& weapon = world.create_object("Weapons", &body->transform());
  auto& sway = weapon.add_component<kit::GunSway>();
  // Far more than the sway can follow, so it settles on its limit. The sign is reversed: looking
  // right swings the weapon to the negative side.
  axis(names::mouse_x, 50.f);
  seconds(1.f);
  EXPECT_NEAR(sway.localSide, -sway.maxSway, 1e-3f);
  // Compared exactly, because the sway hands its own value over to the Aiming on the body.
  EXPECT_EQ(aim.sideSwing, sway.localSide);
  axis(names::mouse_x, 0.f);
  seconds(1.f);
  // Without look input the swing returns to the centre within the second.
  EXPECT_NEAR(aim.sideSwing, 0.f, 1e-3f);
}

TEST_F(ViewPartsTest, WorldRecenterShiftsEveryRootAndStampsTheTime) {
  build();
  auto& recenter = body->add_component<kit::WorldRecenter>();
  recenter.recenterDistance = 8.f;
  engine::SceneObject& rock = world.create_object("Rock");
  rock.transform().set_position({12.f, 0.f, 3.f});
  // 9.4 m out is beyond the 8 m limit, so the next frame recenters. The shift is 9 whole metres,
  // not 9.4: the body lands at 0.4 and the rock goes from 12 to 3.
  body->transform().set_position({9.4f, 0.05f, 0.f});
  frames(1);
  EXPECT_NEAR(recenter.lastRecenterTime, static_cast<float>(world.clock().game_time()), 1e-6f);
  // Looser than the rock's tolerance, as the body is a moving player and the rock has nothing that
  // moves it.
  EXPECT_NEAR(body->transform().position().x, 0.4f, 0.05f);
  EXPECT_NEAR(rock.transform().position().x, 3.f, 1e-4f) << "everything moves together";
  EXPECT_EQ(recenter.totalShift, glm::vec3(-9.f, 0.f, 0.f));
}

}  // namespace
}  // namespace movement_test

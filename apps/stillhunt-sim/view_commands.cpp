// The runner's pointer, mouse, screen and object commands: what a player's
// mouse and screen do, and moving or switching objects from outside.

#include <fmt/format.h>

#include <glm/vec2.hpp>

#include "apps/stillhunt-sim/extensions.hpp"
#include "apps/stillhunt-sim/paths.hpp"
#include "apps/stillhunt-sim/script/printer.hpp"
#include "apps/stillhunt-sim/session.hpp"
#include "platform/engine/math/euler.hpp"
#include "platform/engine/math/rotation.hpp"
#include "platform/engine/render/render_state.hpp"
#include "platform/kit/movement/player_movement.hpp"
#include "platform/kit/view/teleport.hpp"

namespace sim {
namespace {

// The screen the headless run reports: the reference size, turned.
constexpr glm::vec2 kLandscape{1920.f, 1080.f};

// Script numbers are doubles and the input takes floats, so they are narrowed here. feed_pointer
// does the recording, so no separate note is needed.
StepOutcome pointer(Session& s, const Statement& st) {
  const PointerInput& c = std::get<PointerInput>(st.command);
  s.feed_pointer({static_cast<float>(c.x), static_cast<float>(c.y)});
  return StepOutcome::go_on();
}

// A tap leaves its release to the session, two frames on from the current count. A plain down
// queues no release, so the script has to send the up itself.
StepOutcome mouse(Session& s, const Statement& st) {
  const MouseInput& c = std::get<MouseInput>(st.command);
  if (c.action == PressAction::tap)
    s.tap_mouse_button(c.button);
  else
    s.feed_mouse_button(c.button, c.action == PressAction::down);
  return StepOutcome::go_on();
}

StepOutcome orientation(Session& s, const Statement& st) {
  const OrientationSet& c = std::get<OrientationSet>(st.command);
  // The screen size is written straight into the render state, past the feed functions, so the
  // command has to be noted here for a replay to turn the screen too.
  s.note_outside_change(st.command);
  // Portrait swaps the two sides: 1920 by 1080 becomes 1080 by 1920.
  s.world().system<engine::RenderState>().screen_size =
      c.portrait ? glm::vec2(kLandscape.y, kLandscape.x) : kLandscape;
  return StepOutcome::go_on();
}

// The player's body moves through its movement controller, as a teleport, so
// its flight and the camera's follow start afresh there.
StepOutcome place(Session& s, const Statement& st) {
  const Place& c = std::get<Place>(st.command);
  const std::string what = to_string(st.command);
  // Both paths are resolved before anything is noted or moved, so a place that fails leaves the
  // world and the record untouched.
  const FoundObject f = resolve(s.world(), c.path);
  if (!f) return StepOutcome::failed(fmt::format("line {}: {}: {}", st.line, what, f.why));
  glm::vec3 to{0.f};
  std::optional<float> yaw;
  // Placing at another object takes over its position and its heading, the latter worked out from
  // its forward direction. With coordinates, the yaw stays unset unless the script gave one, and
  // point must be set, as read_place ensures.
  if (c.at) {
    const FoundObject other = resolve(s.world(), *c.at);
    if (!other)
      return StepOutcome::failed(fmt::format("line {}: {}: {}", st.line, what, other.why));
    to = other.object->transform().position();
    yaw = engine::math::yaw_of(other.object->transform().forward());
  } else {
    to = {static_cast<float>(c.point->x), static_cast<float>(c.point->y),
          static_cast<float>(c.point->z)};
    if (c.yaw) yaw = static_cast<float>(*c.yaw);
  }
  // Noted once the command can no longer fail, and ahead of both ways of moving the object below.
  s.note_outside_change(st.command);
  if (auto* movement = f.object->get_component<kit::PlayerMovement>()) {
    kit::teleport_player(*movement, to, yaw ? &*yaw : nullptr);
    return StepOutcome::go_on();
  }
  engine::Transform& t = f.object->transform();
  t.set_position(to);
  // Replaces the whole rotation: pitch and roll become 0. Without a yaw the rotation is not
  // touched.
  if (yaw) t.set_rotation(engine::math::from_euler(0.f, *yaw, 0.f));
  return StepOutcome::go_on();
}

// Serves both activate and deactivate; the reader has already put the wanted state in c.active.
StepOutcome set_active(Session& s, const Statement& st) {
  const SetActive& c = std::get<SetActive>(st.command);
  const FoundObject f = resolve(s.world(), c.path);
  if (!f)
    return StepOutcome::failed(
        fmt::format("line {}: {}: {}", st.line, to_string(st.command), f.why));
  // Comes after the path check, so a command that found no object is not recorded.
  s.note_outside_change(st.command);
  f.object->set_active(c.active);
  return StepOutcome::go_on();
}

}  // namespace

// These keys are what Session::run looks up by command name; a command missing here is reported as
// not available in this build.
void add_view_commands(Extensions& e) {
  e.commands["pointer"] = pointer;
  e.commands["mouse"] = mouse;
  e.commands["orientation"] = orientation;
  e.commands["place"] = place;
  e.commands["activate"] = set_active;
  e.commands["deactivate"] = set_active;
}

}  // namespace sim

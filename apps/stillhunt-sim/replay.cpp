/*
 * Feeds recorded events into a session and steps it between them. replay runs the session up to
 * the frame before each recorded one, then feed sends that frame's events in order: keys, buttons,
 * mouse and pointer straight to the session, other commands through Session::run. A step or event
 * that ends the run stops the replay at once.
 */
#include "apps/stillhunt-sim/replay.hpp"

#include <fmt/format.h>

#include "apps/stillhunt-sim/script/overloaded.hpp"
#include "apps/stillhunt-sim/session.hpp"

namespace sim {
namespace {

// Frames up to and including `last`.
StepOutcome run_to(Session& s, std::uint64_t last, int line) {
  while (s.frame() < last)
    if (const auto end = s.step(); end != Session::FrameEnd::ran) return s.stopped(end, line);
  return StepOutcome::go_on();
}

// Presses were checked when the record was read: known keys, down or up.
void feed_press(Session& s, const std::string& name, PressAction action, bool is_key) {
  const bool held = action == PressAction::down;
  if (!is_key) {
    s.feed_button(name, held);
    return;
  }
  if (const auto key = engine::key_from_name(name)) s.feed_key(*key, held);
}

StepOutcome feed(Session& s, const RecordedEvent& event, int line) {
  return std::visit(Overloaded{
                        [&](const MouseFeed& m) {
                          s.feed_mouse_button(m.button, m.held);
                          return StepOutcome::go_on();
                        },
                        [&](const PointerFeed& p) {
                          s.feed_pointer(p.pixels);
                          return StepOutcome::go_on();
                        },
                        [&](const Command& c) {
                          if (const auto* k = std::get_if<KeyInput>(&c)) {
                            feed_press(s, k->name, k->action, true);
                            return StepOutcome::go_on();
                          }
                          if (const auto* b = std::get_if<ButtonInput>(&c)) {
                            feed_press(s, b->name, b->action, false);
                            return StepOutcome::go_on();
                          }
                          // Axes and outside changes go through the same handlers as in a script.
                          return s.run(Statement{line, c});
                        },
                    },
                    event);
}

}  // namespace

StepOutcome replay(Session& s, const Recording& rec) {
  for (const RecordedFrame& f : rec.frames) {
    // Events for frame 12 go in after frame 11 has run and before frame 12 does.
    if (StepOutcome o = run_to(s, f.frame - 1, f.line); o.ended) return o;
    for (const RecordedEvent& e : f.events) {
      StepOutcome o = feed(s, e, f.line);
      if (!o.ended) continue;
      if (!o.message.empty()) o.message = "record " + o.message;
      return o;
    }
  }
  // Runs the frames after the last recorded event. With end 300 and events at frame 301 the
  // session already stands at 300, and nothing more runs.
  return run_to(s, rec.end_frame, 0);
}

}  // namespace sim

// The runner's own commands: the frame loop, input, and changes to the world
// made from outside (store set, set, call).

#include <fmt/format.h>

#include "apps/stillhunt-sim/extensions.hpp"
#include "apps/stillhunt-sim/field_text.hpp"
#include "apps/stillhunt-sim/paths.hpp"
#include "apps/stillhunt-sim/script/printer.hpp"
#include "apps/stillhunt-sim/session.hpp"

namespace sim {
namespace {

// std::get throws if the statement holds another command type, so the name a handler is registered
// under must be the one command_name gives for the type it unpacks. This holds for each handler
// here.
StepOutcome run_frames(Session& s, const Statement& st) {
  return s.run_frames(std::get<Frames>(st.command).count, st.line);
}

// Turns the seconds into a frame count first, then takes the same path as the frames command, so
// both end and report alike.
StepOutcome run_for(Session& s, const Statement& st) {
  return s.run_frames(s.frames_for(std::get<RunFor>(st.command).seconds), st.line);
}

// Checks once, at the current frame, without running any. A miss ends the run with exit status 1
// and a message naming what was found instead.
StepOutcome expect(Session& s, const Statement& st) {
  const Condition& condition = std::get<Expect>(st.command).condition;
  const ConditionCheck c = s.check(condition);
  if (c.held) return StepOutcome::go_on();
  return StepOutcome::failed(failure_message(st.line, condition, c.found));
}

// Checks before the first step, so a condition that already holds costs no frame, and a budget of
// 0 still gets one check. With a budget of 60 there are at most 60 steps and 61 checks. The loop
// stops at the first check that holds, which matters for log conditions, since a held check uses
// up its line.
StepOutcome until(Session& s, const Statement& st) {
  const Until& u = std::get<Until>(st.command);
  ConditionCheck c = s.check(u.condition);
  const std::int64_t budget = s.frames_for(u.within_seconds);
  for (std::int64_t i = 0; i < budget && !c.held; ++i) {
    // A frame that ends the run wins over the condition: it is not checked again after that frame,
    // even if the frame made it true.
    if (const auto end = s.step(); end != Session::FrameEnd::ran) return s.stopped(end, st.line);
    c = s.check(u.condition);
  }
  if (c.held) return StepOutcome::go_on();
  return StepOutcome::failed(fmt::format("line {}: expected {} within {} s, found {}", st.line,
                                         to_string(u.condition), format_number(u.within_seconds),
                                         c.found));
}

// Validates in full before touching the world. Having no single matching behaviour depends on the
// state of play and is a failed expectation (status 1), while an unknown operation or a wrong
// argument count is a mistake in the script (status 2).
StepOutcome call(Session& s, const Statement& st) {
  const Call& c = std::get<Call>(st.command);
  const std::string what = "call " + to_string(c.operation);
  FoundBehaviour one = member_owner(s.world(), c.operation);
  if (!one) return StepOutcome::failed(fmt::format("line {}: {}: {}", st.line, what, one.why));
  const engine::OperationInfo* op = one.behaviour->class_info().operation(c.operation.member);
  if (op == nullptr)
    return StepOutcome::error(fmt::format("line {}: {}: {} has no operation {}", st.line, what,
                                          c.operation.class_name, c.operation.member));
  // The argument must be present exactly when the operation takes one: a missing argument and a
  // superfluous one are both refused.
  const bool takes = op->arg != engine::OperationInfo::Arg::None;
  if (takes != c.argument.has_value())
    return StepOutcome::error(fmt::format("line {}: {}: {} takes {}", st.line, what,
                                          c.operation.member,
                                          takes ? "one number" : "no argument"));
  // Noted before the call, so the note precedes whatever the operation itself sets off. For an
  // operation without an argument the 0 is only a filler.
  s.note_outside_change(st.command);
  s.world().call_operation(*one.behaviour, op->name, c.argument.value_or(0));
  return StepOutcome::go_on();
}

// Finds the owner as call does, then refuses unknown and private fields before attempting the
// write.
StepOutcome set_field(Session& s, const Statement& st) {
  const SetField& c = std::get<SetField>(st.command);
  const std::string what = "set " + to_string(c.field);
  FoundBehaviour one = member_owner(s.world(), c.field);
  if (!one) return StepOutcome::failed(fmt::format("line {}: {}: {}", st.line, what, one.why));
  const engine::FieldInfo* field = one.behaviour->class_info().field(c.field.member);
  if (field == nullptr)
    return StepOutcome::error(fmt::format("line {}: {}: {} has no field {}", st.line, what,
                                          c.field.class_name, c.field.member));
  if (field->is_private)
    return StepOutcome::error(
        fmt::format("line {}: {}: {} is working state of {}: only public fields can be set",
                    st.line, what, c.field.member, c.field.class_name));
  // A value that does not fit the field's type leaves the field as it was.
  if (!field->set(*one.behaviour, to_field_value(c.value)))
    return StepOutcome::error(fmt::format("line {}: {}: the field holds {}, which {} cannot set",
                                          st.line, what, describe(field->get(*one.behaviour)),
                                          format_value(c.value)));
  // Noted only once the write has succeeded, because a refused value changes nothing.
  s.note_outside_change(st.command);
  return StepOutcome::go_on();
}

StepOutcome key(Session& s, const Statement& st) {
  const KeyInput& c = std::get<KeyInput>(st.command);
  const auto k = engine::key_from_name(c.name);
  if (!k) return StepOutcome::error(fmt::format("line {}: no key named {}", st.line, c.name));
  switch (c.action) {
    case PressAction::tap:
      s.tap_key(*k);
      break;
    case PressAction::down:
    // Down and up share one call: the flag is true for down and false for up, and a script must
    // send the up itself.
    case PressAction::up:
      s.feed_key(*k, c.action == PressAction::down);
      break;
  }
  return StepOutcome::go_on();
}

StepOutcome button(Session& s, const Statement& st) {
  const ButtonInput& c = std::get<ButtonInput>(st.command);
  if (c.action == PressAction::tap)
    s.tap_button(c.name);
  else
    s.feed_button(c.name, c.action == PressAction::down);
  return StepOutcome::go_on();
}

StepOutcome axis(Session& s, const Statement& st) {
  const AxisInput& c = std::get<AxisInput>(st.command);
  s.feed_axis(c.name, static_cast<float>(c.value));
  return StepOutcome::go_on();
}

// Writes straight to the store under the key as given; a key missing from the progress table is
// accepted too.
StepOutcome store_set(Session& s, const Statement& st) {
  const StoreSet& c = std::get<StoreSet>(st.command);
  s.note_outside_change(st.command);
  s.world().store().set_int(c.key, c.value);
  return StepOutcome::go_on();
}

}  // namespace

// The keys must equal the strings command_name returns, since unserved_statements looks handlers
// up by them. Assignment through operator[] replaces an entry already registered under the same
// name, so the order of registration decides which handler stays.
void add_builtin_commands(Extensions& e) {
  e.commands["frames"] = run_frames;
  e.commands["run"] = run_for;
  e.commands["until"] = until;
  e.commands["expect"] = expect;
  e.commands["call"] = call;
  e.commands["set"] = set_field;
  e.commands["key"] = key;
  e.commands["button"] = button;
  e.commands["axis"] = axis;
  e.commands["store"] = store_set;
}

}  // namespace sim

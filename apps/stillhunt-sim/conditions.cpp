// The runner's own conditions: the store, objects, widgets, fields, the log,
// the clock, scenes, counts and positions.

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include "apps/stillhunt-sim/extensions.hpp"
#include "apps/stillhunt-sim/field_text.hpp"
#include "apps/stillhunt-sim/paths.hpp"
#include "apps/stillhunt-sim/script/lexer.hpp"
#include "apps/stillhunt-sim/script/printer.hpp"
#include "apps/stillhunt-sim/session.hpp"
#include "platform/engine/ui/widgets.hpp"

namespace sim {
namespace {

// A held check leaves the found text empty; not_held below carries what a failure message prints.
ConditionCheck held() {
  return {true, {}};
}
ConditionCheck not_held(std::string found) {
  return {false, std::move(found)};
}

// Reads with the key's own default, so a key never written compares as that default rather than
// always as 0.
ConditionCheck store_is(Session& s, const Condition& c) {
  const StoreIs& x = std::get<StoreIs>(c);
  const std::int32_t v = s.world().store().get_int(x.key, store_default(x.key));
  return v == x.value ? held() : not_held(fmt::format("{}", v));
}

// Serves both active and inactive through x.active. A path that leads to no object fails either
// way: a missing object does not count as inactive. The state is that of the whole hierarchy, so
// an object under a switched-off parent is inactive.
ConditionCheck active_is(Session& s, const Condition& c) {
  const ActiveIs& x = std::get<ActiveIs>(c);
  const FoundObject f = resolve(s.world(), x.path);
  if (!f) return not_held(f.why);
  const bool active = f.object->active_in_hierarchy();
  return active == x.active ? held() : not_held(active ? "active" : "inactive");
}

// The Text must sit on the resolved object itself, since children are not searched, and the
// comparison is exact, including case and spaces.
ConditionCheck text_is(Session& s, const Condition& c) {
  const TextIs& x = std::get<TextIs>(c);
  const FoundObject f = resolve(s.world(), x.path);
  if (!f) return not_held(f.why);
  const auto* text = f.object->get_component<engine::Text>();
  if (text == nullptr) return not_held(fmt::format("no Text on {}", quote_text(f.object->name())));
  return text->text == x.text ? held() : not_held(quote_text(text->text));
}

ConditionCheck slider_is(Session& s, const Condition& c) {
  const SliderIs& x = std::get<SliderIs>(c);
  const FoundObject f = resolve(s.world(), x.path);
  if (!f) return not_held(f.why);
  const auto* slider = f.object->get_component<engine::Slider>();
  if (slider == nullptr)
    return not_held(fmt::format("no Slider on {}", quote_text(f.object->name())));
  const float v = slider->value();
  // The value is described as a float, so a miss prints 0.1 and not the longer digits of its
  // double.
  return numbers_match(v, x.value) ? held() : not_held(describe(engine::FieldValue(v)));
}

// Needs one owner, as the set command does, but here a missing owner or field only makes the
// condition not held. Under until it can therefore still come true in a later frame, once the
// behaviour exists.
ConditionCheck field_is(Session& s, const Condition& c) {
  const FieldIs& x = std::get<FieldIs>(c);
  const FoundBehaviour one = member_owner(s.world(), x.field);
  if (!one) return not_held(one.why);
  const engine::FieldInfo* field = one.behaviour->class_info().field(x.field.member);
  if (field == nullptr)
    return not_held(fmt::format("no field {} on {}", x.field.member, x.field.class_name));
  const engine::FieldValue v = field->get(*one.behaviour);
  return field_passes(v, x.value, x.compare) ? held() : not_held(describe(v));
}

// The one condition here that changes session state by holding. A line found at position 4 moves
// the cursor to 5, so order matters: checking for a later line first can put an earlier one out of
// reach.
ConditionCheck logged(Session& s, const Condition& c) {
  if (const auto at = s.find_log_line(std::get<Logged>(c).line)) {
    // Each held log condition uses up its line: the same line twice needs two logs.
    s.set_log_cursor(*at + 1);
    return held();
  }
  return not_held(s.log_cursor() == 0 ? "no such line"
                                      : "no such line since the last log that held");
}

// Leaves the cursor where it is, so it can be repeated without using up a line. With 10 lines
// logged and a match at position 9, the message says 1 line ago.
ConditionCheck not_logged(Session& s, const Condition& c) {
  if (const auto at = s.find_log_line(std::get<NotLogged>(c).line))
    return not_held(fmt::format("it logged ({} lines ago)", s.lines_logged() - *at));
  return held();
}

ConditionCheck timescale_is(Session& s, const Condition& c) {
  const float v = s.world().clock().time_scale();
  return numbers_match(v, std::get<TimescaleIs>(c).value)
             ? held()
             : not_held(describe(engine::FieldValue(v)));
}

ConditionCheck scene_is(Session& s, const Condition& c) {
  const int v = s.world().current_scene();
  return v == std::get<SceneIs>(c).index ? held() : not_held(fmt::format("{}", v));
}

// The count must match exactly, and a class with no components passes for 0. On a miss the actual
// number is printed.
ConditionCheck count_is(Session& s, const Condition& c) {
  const CountIs& x = std::get<CountIs>(c);
  // Behaviours and engine components alike ("count AudioSource 8").
  const std::size_t n = s.world().count_components(x.class_name);
  return n == static_cast<std::size_t>(x.count) ? held() : not_held(fmt::format("{}", n));
}

// Measures the straight distance in all three axes, height included, from the object's world
// position. The subtraction is done in doubles so that the script's point is not rounded to float
// first.
ConditionCheck near(Session& s, const Condition& c) {
  const Near& x = std::get<Near>(c);
  const FoundObject f = resolve(s.world(), x.path);
  if (!f) return not_held(f.why);
  const glm::vec3 at = f.object->transform().position();
  const glm::dvec3 d = glm::dvec3(at) - glm::dvec3(x.point.x, x.point.y, x.point.z);
  const double distance = glm::length(d);
  // The bound is inclusive and widened by the tolerance: for 2 m, a distance of 2.00005 still
  // holds and 2.001 does not.
  if (distance <= x.distance + kNumberTolerance) return held();
  return not_held(fmt::format("{}, {} m away", describe(at), format_number(distance)));
}

}  // namespace

// As with commands, the keys must equal what condition_name returns. The ad condition has a name
// there but gets no entry here, so a script using it is refused unless another module registers
// it.
void add_builtin_conditions(Extensions& e) {
  e.conditions["store"] = store_is;
  e.conditions["active"] = active_is;
  e.conditions["text"] = text_is;
  e.conditions["slider"] = slider_is;
  e.conditions["field"] = field_is;
  e.conditions["log"] = logged;
  e.conditions["nolog"] = not_logged;
  e.conditions["timescale"] = timescale_is;
  e.conditions["scene"] = scene_is;
  e.conditions["count"] = count_is;
  e.conditions["near"] = near;
}

}  // namespace sim

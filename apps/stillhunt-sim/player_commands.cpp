#include "apps/stillhunt-sim/player_commands.hpp"

#include <fmt/format.h>

#include "apps/stillhunt-sim/paths.hpp"
#include "apps/stillhunt-sim/script/printer.hpp"
#include "apps/stillhunt-sim/session.hpp"
#include "platform/kit/player/script_hooks.hpp"

namespace sim {
namespace {

// What the world lacks (no such object, no player, no collider) is a failed
// expectation of the script, as for `call`; nothing has changed then.
StepOutcome hit(Session& s, const Statement& st) {
  const Hit& c = std::get<Hit>(st.command);
  const std::string what = fmt::format("hit {}", to_string(c.path));
  const FoundObject found = resolve(s.world(), c.path);
  if (!found) return StepOutcome::failed(fmt::format("line {}: {}: {}", st.line, what, found.why));
  if (std::string why = kit::apply_hits(s.world(), *found.object, c.shots); !why.empty())
    return StepOutcome::failed(fmt::format("line {}: {}: {}", st.line, what, why));
  // The hits changed the world from outside: a replay must land them too.
  s.note_outside_change(st.command);
  return StepOutcome::go_on();
}

StepOutcome damage(Session& s, const Statement& st) {
  const DamagePlayer& c = std::get<DamagePlayer>(st.command);
  const std::string what = "damage player " + format_number(c.hit_points);
  if (std::string why = kit::damage_player(s.world(), static_cast<float>(c.hit_points));
      !why.empty())
    return StepOutcome::failed(fmt::format("line {}: {}: {}", st.line, what, why));
  s.note_outside_change(st.command);
  return StepOutcome::go_on();
}

}  // namespace

void add_player_commands(Extensions& extensions) {
  extensions.commands["hit"] = hit;
  extensions.commands["damage"] = damage;
}

}  // namespace sim

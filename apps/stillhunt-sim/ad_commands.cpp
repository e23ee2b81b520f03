/*
 * Adapts the game's ad functions to the runner's tables. Registration only stores wrappers under
 * the names the game supplies; each runs later on the Session passed to it, turning the game's
 * error text into a step outcome or condition result.
 */
#include "apps/stillhunt-sim/ad_commands.hpp"

#include <fmt/format.h>

#include "apps/stillhunt-sim/player_commands.hpp"
#include "apps/stillhunt-sim/script/printer.hpp"
#include "apps/stillhunt-sim/session.hpp"
#include "game/ads/ads_commands.hpp"

namespace sim {

void add_ad_network(Extensions& e) {
  game::register_ads_commands(
      [&e](std::string_view name, game::AdsCommandFn fn) {
        // Assignment by key means a name registered twice keeps the later function.
        e.commands[std::string(name)] = [fn](Session& s, const Statement& st) {
          const auto& words = std::get<AdsControl>(st.command).words;
          // Empty text means success; a refused command returns here, before it is noted for
          // replay.
          if (std::string why = fn(s.world(), words); !why.empty())
            return StepOutcome::error(fmt::format("line {}: {}", st.line, why));
          // The network's state changed from outside: a replay must do the same.
          s.note_outside_change(st.command);
          return StepOutcome::go_on();
        };
      },
      [&e](std::string_view name, game::AdConditionFn fn) {
        e.conditions[std::string(name)] = [fn](Session& s, const Condition& c) {
          const AdIs& ad = std::get<AdIs>(c);
          const game::AdConditionResult r = fn(s.world(), to_string(ad.format), ad.showing);
          // An error counts as not held, its text taking the place of the value found.
          if (!r.error.empty()) return ConditionCheck{false, r.error};
          return ConditionCheck{r.held, r.found};
        };
      },
      [&e](game::AdsSetupFn fn) {
        e.setup.push_back([fn](Session& s) {
          if (std::string why = fn(s.world(), s.config().ads, s.config().seed); !why.empty())
            return StepOutcome::error("stillhunt-sim: --ads: " + why);
          // Connected only once setup succeeds; the callback holds the session by reference, so
          // the session must outlive it.
          game::connect_ad_transcript(s.world(),
                                      [&s](std::string_view what, std::string_view unit) {
                                        s.emit(AdEvent{std::string(what), std::string(unit)});
                                      });
          return StepOutcome::go_on();
        });
      });
}

Extensions game_extensions() {
  // Built-ins go in first, so an ad command of the same name replaces one.
  Extensions e = builtin_extensions();
  add_ad_network(e);
  add_player_commands(e);
  return e;
}

}  // namespace sim

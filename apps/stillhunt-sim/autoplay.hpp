#pragma once
// The autoplay bot: plays whole level attempts the way a player would, with
// the buttons and touch controls a player has. From the menu it opens the
// shop, selects an owned weapon and starts the level; in the level it presses
// start, turns toward the nearest live animal it can see, fires with the
// weapon's own ray, reloads when the magazine is empty, and walks to the
// ammunition pickup when every round is spent. It answers the save-life offer
// as its plan says and ends each attempt with the end panel's button.
//
// Everything it does goes through the Session (button presses as calls,
// touch buttons and axes as feeds, the ad network's steering words), so a
// record of the run holds it, with one exception: the kit has no mouse look
// yet, so the bot turns the player's view itself (the rig's yaw, the view
// pivot's pitch), and walks the rig itself where the player has no movement
// controller. A replay of a bot run does not repeat those turns and steps.
//
// It prints one line an attempt:
//   level L kills K coins C outcome won|lost|video-granted|video-failed|skipped
// L is one-based, K the attempt's kills, C the coin balance after it. When
// all attempts are played it logs "autoplay: N attempts in S s of simulated
// time".

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <span>
#include <string_view>

#include <glm/vec3.hpp>

#include "apps/stillhunt-sim/extensions.hpp"
#include "apps/stillhunt-sim/script/options.hpp"

namespace sim {

// How the bot answers the save-life offer after a death.
enum class VideoAnswer {
  decline,  // not told: it turns the video down, and the attempt is lost
  grant,    // watches a video the ad network is steered to pay out
  fail,     // watches a video the ad network is steered to fail, then turns the offer down
  skip,     // turns the video down as told
};

struct BotPlan {
  int attempts = 1;
  // Once all kills but the last are made, the player takes fatal damage
  // through its own damage path, as an animal's strikes would deal it.
  bool die = false;
  VideoAnswer video = VideoAnswer::decline;
  // Once an attempt is at a level above this one (one-based), the player
  // takes fatal damage as soon as play begins: a long run then holds at one
  // level instead of climbing without end.
  std::optional<int> climb_to;
  // Simulated unscaled seconds an attempt may go without a kill, menu
  // included; a longer stall ends the run with status 1. Not a bound on the
  // whole attempt: the kill goal grows with the level while ammunition comes
  // at a fixed pace (a pickup every 30 s), so a level of a hundred kills
  // takes far longer than one of ten for any player.
  double attempt_seconds = 300.0;
  std::ostream* out = nullptr;  // the attempt lines; standard output when null
};

enum class AttemptOutcome { won, lost, video_granted, video_failed, skipped };
std::string_view outcome_name(AttemptOutcome outcome);

// An animal as the bot sees it from where it stands.
struct TargetView {
  glm::vec3 position{0.f};
  bool alive = false;
  bool visible = false;  // a ray from the eye reaches it first
  bool threat = false;   // it is after the player (has the player as its target and is onto it)
};

// What to turn to: the nearest live threat in sight, else the nearest live
// animal in sight, else the nearest live threat (to turn toward before it
// comes round the tree), else the nearest live one (to walk toward); nullopt
// when none lives. Distances are straight-line.
std::optional<std::size_t> choose_target(glm::vec3 eye, std::span<const TargetView> animals);

// Plays plan.attempts attempts on the session's world, from the scene it is in.
StepOutcome autoplay(Session& session, const BotPlan& plan);

// --levels, --autoplay-die and --autoplay-video as the bot's plan.
BotPlan bot_plan(const Options& options);
// The runner's autoplay hook, with the plan of these options.
void add_autoplay(Extensions& extensions, const Options& options);

}  // namespace sim

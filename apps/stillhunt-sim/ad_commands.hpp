#pragma once
// The simulated ad network in the runner: the --ads profile, the `ads WORDS`
// command, the `ad FORMAT showing|hidden` condition and the transcript's ad
// events, plugged into the runner's tables.

#include "apps/stillhunt-sim/extensions.hpp"

namespace sim {

void add_ad_network(Extensions& extensions);

// Everything the game's build serves: the runner's own commands and the ad network.
Extensions game_extensions();

}  // namespace sim

#pragma once
// Plays a recording back into a session: each frame's events are fed before
// that frame runs, exactly as the recorded run fed them.

#include "apps/stillhunt-sim/extensions.hpp"
#include "apps/stillhunt-sim/record.hpp"

namespace sim {

class Session;

// Runs the recorded frames. A recorded change that no longer applies (a call
// with no live behaviour to take it) ends the replay with status 1, naming the
// record's line.
StepOutcome replay(Session& session, const Recording& recording);

}  // namespace sim

#pragma once
// All of the game's math helpers in one include. Conventions: left-handed, Y up, X right,
// Z forward, metres; angles in degrees at every interface; quaternions are glm::quat.

#include "platform/engine/math/angles.hpp"
#include "platform/engine/math/euler.hpp"
#include "platform/engine/math/interpolation.hpp"
#include "platform/engine/math/rotation.hpp"
#include "platform/engine/math/smooth_damp.hpp"

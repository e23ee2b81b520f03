#pragma once
// The clock as the camera rig reads it in one frame.

#include "game/camera/camera_control.hpp"

namespace game {

struct CameraControl::Frame {
  float dt = 0.f;           // s, scaled time of the last frame
  float smoothed_dt = 0.f;  // s, the clock's smoothed frame time
  float now = 0.f;          // s of game time
  float time_scale = 1.f;   // 0 while paused
  float since_load = 0.f;   // s of game time since the level loaded
};

}  // namespace game

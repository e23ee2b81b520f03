#pragma once
// The scene-wide look: sky, fog, ambient light, draw and shadow distances.
// The sky material's colour is the zenith and its "_Tint" the horizon; the
// sun's disc sits where the first directional light comes from. One per world, reset when
// a scene loads; the level sets the sky of the environment it picks.

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/core/world.hpp"
#include "platform/engine/core/world_system.hpp"
#include "platform/engine/render/material.hpp"

namespace engine {

class Camera;

// How the screen is held. The window and the headless runner report it
// through the screen size: taller than wide is portrait.
enum class ScreenOrientation : std::int32_t {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
};

class RenderState : public WorldSystem {
 public:
  explicit RenderState(World& world) : world_(&world) {}
  RenderState(const RenderState&) = default;
  RenderState& operator=(const RenderState&) = default;
  ~RenderState() override;

  MaterialRef skybox;
  bool fog = false;
  glm::vec3 fog_color{0.6f, 0.65f, 0.7f};
  float fog_density = 0.01f;  // exponential fog, per metre
  // Hemispheric ambient: `ambient` comes from the sky above, `ground_ambient`
  // bounces up from the ground; a surface gets the blend its normal faces.
  glm::vec3 ambient{0.35f, 0.38f, 0.42f};
  glm::vec3 ground_ambient{0.22f, 0.2f, 0.16f};
  // Renderers farther than this from the camera are not drawn (metres); fog
  // hides the edge, so keep it where fog has taken nearly everything.
  float draw_distance = 220.f;
  // The sun's shadow map covers this far around the camera (metres).
  float shadow_distance = 45.f;
  glm::vec2 screen_size{1920.f, 1080.f};  // pixels; the window updates it

  ScreenOrientation orientation() const {
    return screen_size.y > screen_size.x ? ScreenOrientation::Portrait
                                         : ScreenOrientation::LandscapeLeft;
  }

  // The active camera marked main, if any.
  Camera* main_camera() const;

  // A camera's world eye and forward direction. Every animal asks for the main camera's each
  // frame, and working them out walks the camera's parents (it sits deep in the player's
  // rig): they are kept, and worked out again only when something on the camera's path to
  // the root has changed since, as the world's transform watch tells.
  struct CameraPose {
    glm::vec3 eye{0.f};
    glm::vec3 forward{0.f, 0.f, 1.f};
  };
  CameraPose camera_pose(Camera& camera);

  void scene_unloaded() override;

 private:
  World* world_;
  int pose_reader_ = -1;       // the watch reader that hears of the kept path's changes
  bool pose_watching_ = true;  // false once the watch had no reader left
  ObjectId pose_object_;       // the camera object whose pose is kept, if valid
  CameraPose pose_;
};

}  // namespace engine

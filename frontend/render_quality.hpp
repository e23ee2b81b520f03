#pragma once
// How much the scene's drawing may cost. A real GPU gets the full level; a
// software rasteriser (Mesa's llvmpipe, softpipe or swrast, which fill every
// pixel on the CPU) gets the low level, which keeps the same scene, light and
// fog but works them out more cheaply: a smaller shadow map with one depth test
// a pixel, the fog per vertex, and the far terrain at every other sample. Either level can also
// draw the 3D view at a lower resolution, scaled up under the full-resolution HUD
// (`--render-scale`); neither does by default, since on llvmpipe the frame's cost lies more in its
// triangles than in its pixels.

#include <string_view>

namespace frontend {

enum class QualityLevel { Full, Low };

struct RenderQuality {
  QualityLevel level = QualityLevel::Full;
  // Texels a side of the sun's depth map.
  int shadow_size = 1024;
  // The shadow map's lookup blends four depth tests (soft edge) or takes one.
  bool soft_shadows = true;
  // The 3D view's pixels per window pixel along each axis, 0.25 to 1 (the
  // HUD is always drawn at the window's own resolution).
  float render_scale = 1.f;
  // Fog worked out per vertex rather than per pixel: the same exponential
  // fog, at one evaluation a corner instead of one a pixel.
  bool vertex_fog = false;
  // Terrain parts wholly beyond this many metres are drawn in their coarse
  // form (every other sample); 0: always in full.
  float coarse_terrain_from = 0.f;
};

// What the player asked for (`--quality auto|full|low`): Auto picks by the
// GL driver, the others force a level.
enum class QualityChoice { Auto, Full, Low };

// Whether GL_RENDERER names a software rasteriser.
bool software_renderer(std::string_view gl_renderer);

// The settings for the choice on the driver named `gl_renderer`.
RenderQuality pick_quality(QualityChoice choice, std::string_view gl_renderer);

const char* quality_name(QualityLevel level);

}  // namespace frontend

/*
 * Turns the player's quality choice and the GL driver's name into render settings. pick_quality
 * starts from the struct's defaults, which are the full level, and overrides them only when Low is
 * forced or Auto meets a driver name that contains a known software rasteriser's.
 */
#include "frontend/render_quality.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace frontend {

bool software_renderer(std::string_view gl_renderer) {
  std::string lower(gl_renderer);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Mesa's rasterisers name themselves so ("llvmpipe (LLVM 15.0.6, 256 bits)",
  // "softpipe", "Software Rasterizer"), as does the old swrast and OpenSWR.
  constexpr std::array<std::string_view, 5> kSoftware = {"llvmpipe", "softpipe", "software",
                                                         "swrast", "swr"};
  return std::any_of(kSoftware.begin(), kSoftware.end(),
                     [&](std::string_view word) { return lower.find(word) != std::string::npos; });
}

RenderQuality pick_quality(QualityChoice choice, std::string_view gl_renderer) {
  // The driver's name counts only under Auto, so a forced Full stays full even on llvmpipe.
  const bool low = choice == QualityChoice::Low ||
                   (choice == QualityChoice::Auto && software_renderer(gl_renderer));
  RenderQuality q;
  if (!low) return q;
  q.level = QualityLevel::Low;
  q.shadow_size = 512;
  q.soft_shadows = false;
  q.vertex_fog = true;
  q.coarse_terrain_from = 60.f;
  return q;
}

const char* quality_name(QualityLevel level) {
  return level == QualityLevel::Low ? "low" : "full";
}

}  // namespace frontend

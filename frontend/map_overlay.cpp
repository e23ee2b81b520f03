/*
 * Draws each usable map display from the world's render list as a terrain picture with marks and a
 * heading arrow, through ImGui's foreground draw list. Drawing a map first asks for the terrain
 * texture, which is baked on the CPU from heights and colours and kept until a different terrain
 * or colour table is asked for. Widget rectangles and map positions have y or north pointing up,
 * while ImGui's y points down, so both are flipped on the way. Baking and deleting the texture
 * call OpenGL directly and need the context current.
 */
#include "frontend/map_overlay.hpp"

#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/core/world.hpp"
#include "platform/engine/render/map_display.hpp"
#include "platform/engine/render/render_list.hpp"
#include "platform/engine/ui/widgets.hpp"

namespace frontend {

MapOverlay::~MapOverlay() {
  // The name stays 0 until a map is first drawn, so an overlay that drew nothing makes no GL call
  // here.
  if (texture_ != 0) glDeleteTextures(1, &texture_);
}

unsigned MapOverlay::texture_for(const std::shared_ptr<const engine::Heightfield>& field,
                                 const std::shared_ptr<const std::vector<glm::vec3>>& colors) {
  // The cache key is the identity of the two shared objects, not their contents: heights edited in
  // place under the same pointer don't trigger a new bake.
  if (field.get() == field_ && colors.get() == colors_) return texture_;
  field_ = field.get();
  colors_ = colors.get();
  if (texture_ == 0) glGenTextures(1, &texture_);
  const engine::Heightfield& f = *field;
  // A colour table counts only with one entry per height sample; otherwise a single green-brown
  // stands in and the index below stays in range.
  const bool coloured = colors && colors->size() == f.heights.size();
  std::vector<unsigned char> px(static_cast<std::size_t>(f.width) * f.depth * 4);
  // Lit from the north-west, so hills read as hills from above.
  const glm::vec3 light = glm::normalize(glm::vec3(-0.6f, 1.f, 0.6f));
  for (int z = 0; z < f.depth; ++z)
    for (int x = 0; x < f.width; ++x) {
      // Neighbours are clamped at the border, so an edge sample takes its slope over one cell and
      // an inner one over two; the divisors below use the real distance.
      const int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, f.width - 1);
      const int z0 = std::max(z - 1, 0), z1 = std::min(z + 1, f.depth - 1);
      const float dx = (f.sample(x1, z) - f.sample(x0, z)) / (f.cell_size * (x1 - x0));
      const float dz = (f.sample(x, z1) - f.sample(x, z0)) / (f.cell_size * (z1 - z0));
      const glm::vec3 n = glm::normalize(glm::vec3(-dx, 1.f, -dz));
      // Shade runs from 0.5 facing away from the light to 0.95 facing it. Flat ground has a dot
      // product of about 0.76 and gets about 0.84.
      const float shade = 0.7f + 0.45f * std::max(0.f, glm::dot(n, light)) - 0.2f;
      const std::size_t i = static_cast<std::size_t>(z) * f.width + x;
      const glm::vec3 c = (coloured ? (*colors)[i] : glm::vec3(0.45f, 0.5f, 0.35f)) * shade;
      for (int k = 0; k < 3; ++k)
        px[i * 4 + k] = static_cast<unsigned char>(std::clamp(c[k], 0.f, 1.f) * 255.f + 0.5f);
      px[i * 4 + 3] = 255;
    }
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Respecifies the whole image, so a new terrain may have another size under the same texture
  // name. Four bytes a pixel also keep rows aligned for GL's default unpacking at odd widths.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, f.width, f.depth, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               px.data());
  // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so without this
  // the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // A map near the terrain's border asks for coordinates outside 0 to 1; clamping stretches the
  // edge pixels there instead of showing the opposite side.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture_;
}

void MapOverlay::draw(engine::World& world, int width, int height) {
  const engine::RenderList* list = world.find_system<engine::RenderList>();
  if (list == nullptr || list->maps().empty()) return;
  const glm::vec2 screen{static_cast<float>(width), static_cast<float>(height)};
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  // Sizes below are in reference-resolution pixels; k scales them with the window's height.
  const float k = screen.y / engine::kReferenceResolution.y;
  for (const engine::MapDisplay* map : list->maps()) {
    const auto* w = map->scene_object().get_component<engine::Widget>();
    // The range is a divisor further down, so zero or less is skipped along with a missing widget
    // or terrain.
    if (w == nullptr || !map->terrain || !map->terrain->valid() || map->range <= 0.f) continue;
    const glm::vec4 r = w->rect.resolve(screen);
    // The rectangle's y counts up from the bottom: on a 1080-pixel screen, 800 to 1000 becomes 80
    // to 280 from the top.
    const ImVec2 lo(r.x, screen.y - r.w), hi(r.z, screen.y - r.y);
    const float side = hi.x - lo.x;
    if (side <= 1.f || hi.y - lo.y <= 1.f) continue;
    const engine::Heightfield& f = *map->terrain;
    // North (+Z) up: the texture's rows run along +Z, the screen's down.
    const float u0 = (map->center.x - map->range - f.origin.x) / f.size_x();
    const float u1 = (map->center.x + map->range - f.origin.x) / f.size_x();
    const float v_top = (map->center.y + map->range - f.origin.z) / f.size_z();
    const float v_bottom = (map->center.y - map->range - f.origin.z) / f.size_z();
    const unsigned tex = texture_for(map->terrain, map->colors);
    dl->AddRectFilled(lo, hi, IM_COL32(20, 24, 20, 230), 8.f * k);
    // Marks aren't tested against the range, so this clip is what cuts those beyond the map. It
    // must be matched by the pop below.
    dl->PushClipRect(lo, hi, true);
    dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(tex)),
                 ImVec2(lo.x + 3.f * k, lo.y + 3.f * k), ImVec2(hi.x - 3.f * k, hi.y - 3.f * k),
                 ImVec2(u0, v_top), ImVec2(u1, v_bottom));
    const ImVec2 mid((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f);
    // Half the width covers the range: 200 pixels across with a range of 100 gives 1 pixel per
    // unit.
    const float px_per_m = 0.5f * (hi.x - lo.x) / map->range;
    for (const engine::MapDisplay::Mark& m : map->marks) {
      const ImVec2 at(mid.x + (m.at.x - map->center.x) * px_per_m,
                      mid.y - (m.at.y - map->center.y) * px_per_m);
      if (m.kind == engine::MapDisplay::MarkKind::Animal) {
        dl->AddCircleFilled(at, 5.f * k, IM_COL32(220, 50, 40, 255));
        dl->AddCircle(at, 5.f * k, IM_COL32(40, 10, 10, 255), 0, 1.5f * k);
      } else {
        dl->AddRectFilled(ImVec2(at.x - 5.f * k, at.y - 5.f * k),
                          ImVec2(at.x + 5.f * k, at.y + 5.f * k), IM_COL32(250, 210, 60, 255));
      }
    }
    // The player's arrow: its tip along the heading.
    const float h = glm::radians(map->heading);
    // Heading 0 gives (0, -1), up the screen and north; 90 degrees gives (1, 0), right and +X.
    const ImVec2 ahead(std::sin(h), -std::cos(h));
    const ImVec2 across(-ahead.y, ahead.x);
    const float s = 14.f * k;
    const ImVec2 tip(mid.x + ahead.x * s * 1.3f, mid.y + ahead.y * s * 1.3f);
    const ImVec2 left(mid.x - ahead.x * s + across.x * s * 0.8f,
                      mid.y - ahead.y * s + across.y * s * 0.8f);
    const ImVec2 right(mid.x - ahead.x * s - across.x * s * 0.8f,
                       mid.y - ahead.y * s - across.y * s * 0.8f);
    // The notch pulls the tail's middle forward, which makes the outline concave, so it is filled
    // as two triangles meeting along the line from tip to notch.
    const ImVec2 notch(mid.x - ahead.x * s * 0.4f, mid.y - ahead.y * s * 0.4f);
    dl->AddTriangleFilled(tip, left, notch, IM_COL32(255, 255, 255, 255));
    dl->AddTriangleFilled(tip, notch, right, IM_COL32(255, 255, 255, 255));
    dl->PopClipRect();
    // Drawn after the clip is popped, so the border's stroke isn't cut at the rectangle's edge.
    dl->AddRect(lo, hi, IM_COL32(230, 230, 220, 200), 8.f * k, 0, 2.5f * k);
  }
}

}  // namespace frontend

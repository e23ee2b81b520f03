/*
 * Builds one text report in memory, from clock and scene to buttons, widgets, window extras and
 * animals, then swaps it in for the old file in a single step. Interface rectangles come out of
 * the world with y upwards and are flipped, while the window's own banner and overlay rectangles
 * are written as given. Animals are projected through the main camera; without one their lines are
 * left out.
 */
#include "apps/stillhunt/probe.hpp"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "game/level/ai_damaged.hpp"
#include "game/level/game_controller.hpp"
#include "platform/engine/components/collider.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/engine/render/render_state.hpp"
#include "platform/engine/ui/pointer_targets.hpp"
#include "platform/engine/ui/widgets.hpp"
#include "platform/kit/player/view_ray.hpp"

namespace app {
namespace {

// The centre of an animal's body: its collider's centre, else its origin.
glm::vec3 body_centre(const engine::SceneObject& g) {
  // The collider's centre is a local offset: it is turned with the body here, but no scale is
  // applied to it.
  const engine::Transform& t = g.transform();
  if (const auto* c = g.get_component<engine::Collider>())
    return t.position() + t.rotation() * c->center;
  return t.position();
}

}  // namespace

bool Probe::write(engine::World& world, int frame, const Window& window) const {
  const int width = window.width, height = window.height;
  std::string out =
      fmt::format("frame {}\nscene {}\ntimescale {}\ncaptured {}\n", frame, world.current_scene(),
                  world.clock().time_scale(), window.captured ? 1 : 0);
  if (const game::GameController* gc = game::GameController::_instance.get())
    out += fmt::format("kills {}\n", gc->Enemieskilled);

  const glm::vec2 screen{static_cast<float>(width), static_cast<float>(height)};
  for (const auto& h : engine::reachable_buttons(world, screen)) {
    const engine::SceneObject* g = h.get();
    if (g == nullptr) continue;
    // Resolved y grows upwards, so the top edge r.w gives the smaller window y: in a window 600
    // high, 20 to 60 becomes 540 to 580.
    const glm::vec4 r = g->get_component<engine::Widget>()->rect.resolve(screen);
    out += fmt::format("button {} {:.0f} {:.0f} {:.0f} {:.0f}\n", g->name(), r.x, screen.y - r.w,
                       r.z, screen.y - r.y);
  }

  for (const auto& g : world.objects()) {
    const auto* w = g->get_component<engine::Widget>();
    if (w == nullptr || !g->active_in_hierarchy()) continue;
    const glm::vec4 r = w->rect.resolve(screen);
    const bool full = r.x <= 0.f && r.y <= 0.f && r.z >= screen.x && r.w >= screen.y;
    // An invisible background alone does not drop a widget: a slider or image is still reported.
    if (full || (w->background.a <= 0.f && g->get_component<engine::Slider>() == nullptr &&
                 g->get_component<engine::Image>() == nullptr))
      continue;
    out += fmt::format("widget {} {:.0f} {:.0f} {:.0f} {:.0f}\n", g->name(), r.x, screen.y - r.w,
                       r.z, screen.y - r.y);
  }
  if (window.banner)
    out += fmt::format("banner {:.0f} {:.0f} {:.0f} {:.0f}\n", window.banner->x, window.banner->y,
                       window.banner->z, window.banner->w);

  for (const auto& [name, r] : window.overlay_buttons)
    out += fmt::format("overlay {} {:.0f} {:.0f} {:.0f} {:.0f}\n", name, r.x, r.y, r.z, r.w);

  // The same projection the scene is drawn with.
  if (const engine::Camera* cam = world.system<engine::RenderState>().main_camera()) {
    const engine::Transform& ct = cam->transform();
    // A window of no height would divide by zero here.
    const float aspect = height > 0 ? screen.x / screen.y : 1.f;
    const glm::mat4 vp = glm::perspectiveLH_NO(glm::radians(cam->field_of_view), aspect,
                                               cam->near_plane, cam->far_plane) *
                         glm::lookAtLH(ct.position(), ct.position() + ct.forward(), ct.up());
    std::vector<engine::RaycastHit> scratch;
    // The view ray starts inside the player's own body, which the weapon's
    // ray passes over as well.
    const engine::SceneObject* player = world.find_with_tag("Player");
    const engine::Transform* own = player != nullptr ? &player->transform() : nullptr;
    for (const auto& g : world.objects()) {
      if (!g->active_in_hierarchy() || g->get_component<game::Ai_Damaged>() == nullptr) continue;
      const glm::vec3 p = body_centre(*g);
      const glm::vec4 clip = vp * glm::vec4(p, 1.f);
      // The division by w needs it positive, or a point behind would land mirrored on the screen.
      // Points off to the sides stay in, so x and y may lie outside the window.
      if (clip.w <= 0.f) continue;  // behind the camera
      const glm::vec3 ndc = glm::vec3(clip) / clip.w;
      const float x = (ndc.x * 0.5f + 0.5f) * screen.x;
      // Clip space has y upwards: 1 maps to 0, the top row, and -1 to the full height.
      const float y = (0.5f - ndc.y * 0.5f) * screen.y;
      const glm::vec3 to = p - ct.position();
      const float dist = glm::length(to);
      bool clear = false;
      // At zero distance there is no direction to normalise, so the animal is reported as not
      // clear.
      if (dist > 0.f) {
        const kit::ViewRay ray{ct.position(), to / dist};
        if (auto hit = kit::first_hit(world, ray, dist + 2.f, ~0u, own, scratch)) {
          const engine::Transform* t = hit->transform();
          // A hit on anything outside this animal's own hierarchy, such as another animal in
          // between, leaves it at 0.
          clear = t != nullptr && t->is_child_of(g->transform());
        }
      }
      out +=
          fmt::format("animal {} {:.1f} {:.1f} {:.2f} {}\n", g->name(), x, y, dist, clear ? 1 : 0);
    }
  }

  const std::string tmp = path_ + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // The close comes first in the test so that it happens even after a short write; it can fail
  // too, since it flushes buffered bytes.
  if (std::fclose(f) != 0 || !written) return false;
  std::error_code ec;
  // With an error code the rename reports failure instead of throwing.
  std::filesystem::rename(tmp, path_, ec);
  return !ec;
}

}  // namespace app

/*
 * Refills the map display each frame from the state of the scene, in a fixed order: widget place,
 * ground, then centre, heading and marks. The ground comes from the level controller's active
 * environment, the marks from the herd's children and the pickup spawner's current item. Marks and
 * centre are world x and z in metres. Each source may be absent, in which case its part is
 * skipped.
 */
#include "game/level/mini_map.hpp"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "game/level/game_controller.hpp"
#include "game/level/items_spawner.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/map_display.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/engine/ui/widgets.hpp"

namespace game {
namespace {

// The shown environment's ground: the terrain renderer of its active root.
const engine::TerrainMesh* shown_terrain(const GameController& gc) {
  // Only direct children of a root are searched. An active root without a terrain among them does
  // not end the search; the next active root is tried.
  for (const auto& env : gc.Environments) {
    const engine::SceneObject* root = env.get();
    if (root == nullptr || !root->active_self()) continue;
    const engine::Transform& t = root->transform();
    for (std::size_t i = 0; i < t.child_count(); ++i)
      if (const auto* r = t.child(static_cast<std::ptrdiff_t>(i))
                              .scene_object()
                              .get_component<engine::MeshRenderer>())
        if (const auto* m = std::get_if<engine::TerrainMesh>(&r->mesh)) return m;
  }
  return nullptr;
}

}  // namespace

const engine::ClassInfo& MiniMap::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<MiniMap>("MiniMap")
                                            .field("Player", &MiniMap::Player)
                                            .field("Herd", &MiniMap::Herd)
                                            .field("Pickups", &MiniMap::Pickups)
                                            .field("range", &MiniMap::range)
                                            .build();
  return info;
}

void MiniMap::update() {
  // The anchors are positions in reference pixels; as fractions of the
  // reference screen they hold on any screen shape.
  if (auto* w = scene_object().get_component<engine::Widget>()) {
    // The size is read back from the present offsets, so rebuilding the rectangle moves the widget
    // without resizing it.
    const glm::vec2 size = w->rect.offset_max - w->rect.offset_min;
    const glm::vec3 p = transform().position();
    // A position at half the reference width and height becomes (0.5, 0.5), the middle of the
    // screen.
    w->rect = engine::UiRect::centred(glm::vec2(p.x, p.y) / engine::kReferenceResolution, size);
  }
  auto* map = scene_object().get_component<engine::MapDisplay>();
  if (map == nullptr) return;
  map->range = range;
  // With no controller or no active terrain the display keeps the ground it had.
  if (const GameController* gc = GameController::_instance.get())
    if (const engine::TerrainMesh* ground = shown_terrain(*gc)) {
      map->terrain = ground->field;
      map->colors = ground->colors;
    }
  // Cleared before the player check, so a missing player leaves an empty map rather than old
  // marks.
  map->marks.clear();
  const engine::SceneObject* player = Player.get();
  if (player == nullptr) return;
  const glm::vec3 me = player->transform().position();
  const glm::vec3 f = player->transform().forward();
  map->center = {me.x, me.z};
  // Degrees from +z towards +x: a player facing +z has heading 0, one facing +x has 90.
  map->heading = glm::degrees(std::atan2(f.x, f.z));
  // A square map reaches range * sqrt(2) at its corners. With range 60 the squared limit is 7200,
  // about 85 m, so marks in the corners are kept.
  const float reach2 = range * range * 2.f;  // the map's corners
  auto near = [&](glm::vec3 p) {
    // Height is left out: an animal on a hill counts by its distance on the map.
    const float dx = p.x - me.x, dz = p.z - me.z;
    return dx * dx + dz * dz <= reach2;
  };
  if (const engine::SceneObject* herd = Herd.get()) {
    const engine::Transform& animals = herd->transform();
    for (std::size_t i = 0; i < animals.child_count(); ++i) {
      const engine::SceneObject& a = animals.child(static_cast<std::ptrdiff_t>(i)).scene_object();
      // Tests the whole parent chain, so animals under a switched-off herd are not marked either.
      if (!a.active_in_hierarchy()) continue;
      const glm::vec3 p = a.transform().position();
      if (near(p)) map->marks.push_back({{p.x, p.z}, engine::MapDisplay::MarkKind::Animal});
    }
  }
  // The spawner has at most one copy out, so this adds one mark at most.
  if (const engine::SceneObject* spawner = Pickups.get())
    if (const auto* items = spawner->get_component<ItemsSpawner>())
      if (const engine::SceneObject* item = items->current_item();
          item != nullptr && item->active_in_hierarchy()) {
        const glm::vec3 p = item->transform().position();
        if (near(p)) map->marks.push_back({{p.x, p.z}, engine::MapDisplay::MarkKind::Pickup});
      }
}

}  // namespace game

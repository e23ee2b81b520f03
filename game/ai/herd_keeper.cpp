/*
 * Tops the herd up from the reserve, replacing gone animals in their own slots with copies of the
 * slot's breed. While the clock runs and the reserve lasts, each update walks the herd and hands
 * every empty or dead slot to bring_in. That draws a ring spot, measures it against the player,
 * takes the height from the shown environment's terrain and, for a patrolling slot, asks the same
 * environment for a route.
 */
#include "game/ai/herd_keeper.hpp"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "game/ai/ai.hpp"
#include "game/ai/patrol_routes.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/heightfield.hpp"
#include "platform/kit/npc/character_health.hpp"

namespace game {
namespace {

// Tries for a spot away from the player before the farthest one is taken.
constexpr int kSpotTries = 16;

// Compares squared distances: with a clear of 30, anything under 900 is rejected and a spot
// exactly 30 m away passes. An empty list rejects nothing.
bool clear_of(const HerdRing& ring, glm::vec2 p) {
  for (const glm::vec2& k : ring.keep_clear)
    if (glm::dot(p - k, p - k) < ring.clear * ring.clear) return false;
  return true;
}

bool gone(const engine::SceneObject* animal) {
  if (animal == nullptr) return true;
  const auto* health = animal->get_component<kit::CharacterHealth>();
  return health != nullptr && health->dead();
}

}  // namespace

// The ring must leave room outside the clear circles, because drawing repeats until a spot passes.
// Swapping the angle and radius draws would change the spots a given seed yields.
glm::vec2 draw_ring_spot(engine::Random& random, const HerdRing& ring) {
  glm::vec2 p{0.f};
  do {
    const float angle = random.range_float(0.f, 360.f);
    const float r = random.range_float(ring.inner, ring.outer);
    p = {r * std::cos(glm::radians(angle)), r * std::sin(glm::radians(angle))};
  } while (!clear_of(ring, p));
  return p;
}

const engine::ClassInfo& HerdKeeper::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<HerdKeeper>("HerdKeeper")
                                            .field("reserve", &HerdKeeper::reserve)
                                            .field("minFromPlayer", &HerdKeeper::minFromPlayer)
                                            .build();
  return info;
}

std::int32_t HerdKeeper::alive() const {
  std::int32_t n = 0;
  for (const Member& m : herd) n += !gone(m.animal.get());
  return n;
}

void HerdKeeper::update() {
  // The herd rests with the rest of the level while the game is paused.
  if (reserve <= 0 || world().clock().dt() <= 0.f) return;
  for (Member& m : herd) {
    // Tested again for each member because bring_in lowers the reserve: with one left and two
    // animals gone, only the first in the list is replaced.
    if (reserve <= 0) return;
    if (gone(m.animal.get())) bring_in(m);
  }
}

std::size_t HerdKeeper::shown_environment() const {
  for (std::size_t i = 0; i < environments.size(); ++i)
    if (const engine::SceneObject* root = environments[i].get();
        root != nullptr && root->active_self())
      return i;
  // The list's size stands for no active environment, so callers must test the result before
  // indexing with it.
  return environments.size();
}

glm::vec2 HerdKeeper::spot_away_from_player() {
  const engine::SceneObject* player = world().find_with_tag("Player");
  if (player == nullptr) return draw_ring_spot(random_, ring);
  const glm::vec3 at = player->transform().position();
  const glm::vec2 from{at.x, at.z};
  glm::vec2 best{0.f};
  // Lies below any squared distance, so the first try always replaces the placeholder spot at the
  // origin.
  float best_d2 = -1.f;
  for (int i = 0; i < kSpotTries; ++i) {
    const glm::vec2 p = draw_ring_spot(random_, ring);
    const float d2 = glm::dot(p - from, p - from);
    if (d2 >= minFromPlayer * minFromPlayer) return p;
    if (d2 > best_d2) best = p, best_d2 = d2;
  }
  return best;
}

void HerdKeeper::bring_in(Member& member) {
  const engine::SceneObject* breed = member.breed.get();
  if (breed == nullptr) {
    member.animal.reset();
    return;
  }
  const glm::vec2 p = spot_away_from_player();
  const std::size_t shown = shown_environment();
  // p.y holds the world z. With no shown environment, or no ground for it, the newcomer stands at
  // the keeper's own height.
  const float y = shown < terrains.size() && terrains[shown] != nullptr
                      ? terrains[shown]->height_at(p.x, p.y)
                      : transform().position().y;
  const glm::quat facing =
      glm::angleAxis(glm::radians(random_.range_float(0.f, 360.f)), glm::vec3(0.f, 1.f, 0.f));
  --reserve;
  // Its fields are set before its enable runs, so that it starts up on the
  // patrol it takes over.
  engine::World::BuildScope scope(world());
  engine::SceneObject& copy = world().instantiate(*breed, {p.x, y, p.y}, facing, &transform());
  copy.set_name(member.name);
  member.animal = &copy;
  if (!member.patrols) return;
  AI* ai = copy.get_component<AI>();
  const PatrolRoutes* routes =
      shown < environments.size() ? environments[shown]->get_component<PatrolRoutes>() : nullptr;
  if (ai == nullptr || routes == nullptr) return;
  // The count moves on only for patrollers that get this far, so they take the routes in turn. A
  // copy that gets no route keeps its standWatch setting.
  if (routes->assign(*ai, static_cast<std::size_t>(newcomers_++))) ai->standWatch = false;
}

}  // namespace game

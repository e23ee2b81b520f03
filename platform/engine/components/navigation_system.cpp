// NavigationSystem: baking on demand, the crowd's agents and the navigation phase.

#include "platform/engine/components/navigation_system.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/components/nav_agent.hpp"
#include "platform/engine/core/prefetch.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"
#include "platform/engine/math/angles.hpp"
#include "platform/engine/math/rotation.hpp"
#include "platform/engine/math/same_bits.hpp"

namespace engine {
namespace {

// An object moved by less than this since the system placed it has not been moved by
// anyone else: float round trips through parents stay well below it.
constexpr float kMovedBy = 1e-3f;
constexpr float kTurnedBy = 1e-2f;  // degrees, likewise for facing
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

float yaw_of(const Transform& t) {
  return math::yaw_of(t.forward());
}

// The smaller angle between two yaws, degrees.
float yaw_gap(float a, float b) {
  const float d = math::fmod_near(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

}  // namespace

NavigationSystem::NavigationSystem(World& world) : owner_(world), cache_(&shared_cache()) {}
NavigationSystem::~NavigationSystem() = default;

NavMeshCache& NavigationSystem::shared_cache() {
  static NavMeshCache cache;
  return cache;
}

void NavigationSystem::set_cache(NavMeshCache* cache) {
  cache_ = cache != nullptr ? cache : &shared_cache();
}

void NavigationSystem::set_geometry(NavGeometry geometry) {
  explicit_ = std::move(geometry);
  dirty_ = true;
}

void NavigationSystem::set_bake_settings(const NavBakeSettings& settings) {
  bake_settings_ = settings;
  dirty_ = true;
}

void NavigationSystem::set_world_settings(const NavWorldSettings& settings) {
  world_settings_ = settings;
  dirty_ = true;
  new_settings_ = true;
}

void NavigationSystem::mark_dirty() {
  if (!explicit_) dirty_ = true;
}

std::shared_ptr<const NavMesh> NavigationSystem::mesh() const {
  return world_ != nullptr ? world_->mesh() : nullptr;
}

NavWorld& NavigationSystem::ensure_world() {
  if (world_ == nullptr || dirty_) rebuild();
  return *world_;
}

void NavigationSystem::rebuild() {
  dirty_ = false;
  NavGeometry gathered;
  if (!explicit_) gathered = gather_scene_geometry(owner_);
  const NavGeometry& ground = explicit_ ? *explicit_ : gathered;

  std::shared_ptr<const NavMesh> mesh;
  if (ground.terrains.empty() && ground.indices.empty()) {
    error_ = "nothing to bake: no walkable ground in the scene";
    if (!agents_.empty()) log_line("navigation: " + error_);
  } else {
    NavBakeResult result = cache_->get_or_bake(ground, bake_settings_);
    mesh = std::move(result.mesh);
    error_ = std::move(result.error);
  }
  // Same ground as before (a marked collider went and came back): the crowd walks on.
  if (world_ != nullptr && world_->mesh() == mesh && !new_settings_) return;
  new_settings_ = false;
  world_ = std::make_unique<NavWorld>(std::move(mesh), world_settings_);
  for (std::size_t i = 0; i < agents_.size(); ++i) place(i);
}

void NavigationSystem::scene_unloaded() {
  world_.reset();
  explicit_.reset();
  dirty_ = true;
  // Agents kept across the load go into the next scene's world when it is made.
  for (NavAgent* a : agents_) a->id_ = AgentId{};
  std::fill(ids_.begin(), ids_.end(), AgentId{});
}

// --- Agents --------------------------------------------------------------------------------

void NavigationSystem::add(NavAgent& a) {
  if (a.listed_) return;
  a.listed_ = true;
  a.destination_.reset();
  agents_.push_back(&a);
  ids_.push_back(a.id_);
  // Without a world yet (a scene being built), the world's first build places it. A world
  // about to be remade on changed ground may turn out to stand: place it there now.
  if (world_ != nullptr) place(agents_.size() - 1);
}

void NavigationSystem::remove(NavAgent& a) {
  if (!a.listed_) return;
  if (world_ != nullptr) world_->remove_agent(a.id_);
  a.id_ = AgentId{};
  a.listed_ = false;
  a.destination_.reset();
  const auto at = std::find(agents_.begin(), agents_.end(), &a);
  ids_.erase(ids_.begin() + (at - agents_.begin()));
  agents_.erase(at);
}

void NavigationSystem::place(std::size_t i) {
  NavAgent& a = *agents_[i];
  const Transform& t = a.transform();
  a.written_position_ = t.position();
  a.written_yaw_ = yaw_of(t);
  a.pushed_ = a.params();
  a.pushed_stopped_ = a.is_stopped;
  a.id_ = world_->add_agent(a.written_position_ - kUp * a.base_offset, a.pushed_);
  world_->set_yaw(a.id_, a.written_yaw_);
  world_->set_stopped(a.id_, a.is_stopped);
  if (a.destination_ && !world_->set_destination(a.id_, *a.destination_)) a.destination_.reset();
  ids_[i] = a.id_;
}

void NavigationSystem::navigation_phase() {
  // Nothing has needed navigation yet: do not bake for a scene that has no use for it.
  if (agents_.empty() && world_ == nullptr) return;
  NavWorld& w = ensure_world();
  // Agents a few places ahead in a pass, and their objects a little closer, are fetched
  // while this one is handled: they lie all over memory. `place_of` gives a step of the pass
  // its place in agents_.
  constexpr std::size_t kAhead = 8, kObjectAhead = 4;
  const auto fetch_ahead = [this](std::size_t k, std::size_t steps, auto place_of) {
    if (k + kAhead < steps) prefetch_lines(agents_[place_of(k + kAhead)], 3);
    if (k + kObjectAhead < steps)
      prefetch_lines(&agents_[place_of(k + kObjectAhead)]->scene_object(), 2);
  };
  const std::size_t n = agents_.size();
  const auto every = [](std::size_t i) { return i; };
  follow_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    fetch_ahead(i, n, every);
    follow_[i] = before_step(*agents_[i]) ? 1 : 0;
  }
  w.update(owner_.clock().dt());
  // An agent that sat the step out at rest has nothing to take from it (its object already
  // stands where it stands and faces its way), and a herd standing watch is mostly such
  // agents: the pass after the step visits the others, found from the world's own records, and
  // those whose placing changed (before_step).
  stepped_.clear();
  for (std::size_t i = 0; i < n; ++i)
    if (follow_[i] != 0 || !w.sat_out(ids_[i])) stepped_.push_back(static_cast<std::uint32_t>(i));
  const auto stepped = [this](std::size_t k) { return std::size_t{stepped_[k]}; };
  for (std::size_t k = 0; k < stepped_.size(); ++k) {
    fetch_ahead(k, stepped_.size(), stepped);
    after_step(*agents_[stepped_[k]]);
  }
}

float NavigationSystem::object_yaw(NavAgent& a) {
  const glm::quat r = a.transform().rotation();
  if (!math::same_bits(r, a.yaw_rotation_)) {
    a.yaw_rotation_ = r;
    // As Transform::forward() has it.
    a.yaw_of_rotation_ = math::yaw_of(r * glm::vec3(0.0f, 0.0f, 1.0f));
  }
  return a.yaw_of_rotation_;
}

bool NavigationSystem::before_step(NavAgent& a) {
  NavWorld& w = *world_;
  if (!w.alive(a.id_)) return false;
  const AgentParams p = a.params();
  if (p.speed != a.pushed_.speed) w.set_speed(a.id_, p.speed);
  if (p.acceleration != a.pushed_.acceleration) w.set_acceleration(a.id_, p.acceleration);
  if (p.radius != a.pushed_.radius) w.set_radius(a.id_, p.radius);
  if (p.angular_speed != a.pushed_.angular_speed) w.set_angular_speed(a.id_, p.angular_speed);
  a.pushed_ = AgentParams{p.speed, p.acceleration, p.radius, a.pushed_.height, p.angular_speed};
  if (a.is_stopped != a.pushed_stopped_) {
    w.set_stopped(a.id_, a.is_stopped);
    a.pushed_stopped_ = a.is_stopped;
  }

  const Transform& t = a.transform();
  const glm::vec3 now = t.position();
  const glm::vec3 moved = now - a.written_position_;
  if (glm::dot(moved, moved) > kMovedBy * kMovedBy) {
    // Put somewhere by someone else: follow, and keep heading where it was going.
    if (w.warp(a.id_, now - kUp * a.base_offset) && a.destination_ &&
        !w.set_destination(a.id_, *a.destination_))
      a.destination_.reset();
    a.written_position_ = now;
  }
  if (a.update_rotation) {
    const float yaw = object_yaw(a);
    if (yaw_gap(yaw, a.written_yaw_) > kTurnedBy) {
      w.set_yaw(a.id_, yaw);
      a.written_yaw_ = yaw;
    }
  }
  return a.base_offset != a.placed_base_offset_ || a.turns_object() != a.placed_turning_;
}

void NavigationSystem::after_step(NavAgent& a) {
  NavWorld& w = *world_;
  // Off the mesh it never moves, and neither does its object.
  if (!w.alive(a.id_) || !w.on_mesh(a.id_)) return;
  if (a.stopping_distance > 0.0f && w.has_path(a.id_) && !w.path_pending(a.id_)) {
    // Let go early enough that braking at the agent's acceleration ends at the distance.
    const glm::vec3 v = w.velocity(a.id_);
    const float braking = a.acceleration > 0.0f ? glm::dot(v, v) / (2.0f * a.acceleration) : 0.0f;
    if (w.remaining_distance(a.id_) <= a.stopping_distance + braking) {
      w.reset_path(a.id_);
      a.destination_.reset();
    }
  }
  Transform& t = a.transform();
  a.placed_base_offset_ = a.base_offset;
  a.placed_turning_ = a.turns_object();
  const glm::vec3 p = w.position(a.id_) + kUp * a.base_offset;
  if (p != a.written_position_) {
    t.set_position(p);
    a.written_position_ = t.position();
  }
  if (a.turns_object()) {
    const float yaw = w.yaw(a.id_);
    if (yaw_gap(yaw, a.written_yaw_) > kTurnedBy) {
      t.set_rotation(glm::angleAxis(glm::radians(yaw), kUp));
      a.written_yaw_ = object_yaw(a);
    }
  }
}

}  // namespace engine

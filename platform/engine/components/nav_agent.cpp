/*
 * Passes an agent's orders and queries on to the NavigationSystem's crowd. Enabling lists the
 * agent there and disabling takes it out. In between, calls go through live_world(), which builds
 * the navigation world if needed and yields null for an unlisted or dead agent, so queries then
 * answer false, none or zero. The orders also keep destination_ in step, which the system hands
 * over again when it rebuilds the world.
 */
#include "platform/engine/components/nav_agent.hpp"

#include "platform/engine/components/navigation_system.hpp"
#include "platform/engine/core/world.hpp"

namespace engine {

NavAgent::NavAgent(const NavAgent& other)
    : Component(other),
      speed(other.speed),
      acceleration(other.acceleration),
      angular_speed(other.angular_speed),
      radius(other.radius),
      height(other.height),
      stopping_distance(other.stopping_distance),
      base_offset(other.base_offset),
      is_stopped(other.is_stopped),
      update_rotation(other.update_rotation) {}

std::unique_ptr<Component> NavAgent::clone() const {
  return std::make_unique<NavAgent>(*this);
}

AgentParams NavAgent::params() const {
  return AgentParams{.speed = speed,
                     .acceleration = acceleration,
                     .radius = radius,
                     .height = height,
                     .angular_speed = angular_speed};
}

NavWorld* NavAgent::live_world() const {
  if (!listed_) return nullptr;
  // May rebuild the world and place the whole crowd again, which gives this agent a new id, so id_
  // is read only afterwards.
  NavWorld& w = world().system<NavigationSystem>().ensure_world();
  return w.alive(id_) ? &w : nullptr;
}

bool NavAgent::set_destination(const glm::vec3& point) {
  NavWorld* w = live_world();
  if (w == nullptr || !w->set_destination(id_, point)) return false;
  destination_ = point;
  return true;
}

void NavAgent::reset_path() {
  // Cleared first, since live_world() may rebuild and would hand a standing destination to the new
  // world.
  destination_.reset();
  if (NavWorld* w = live_world()) w->reset_path(id_);
}

bool NavAgent::warp(const glm::vec3& point) {
  NavWorld* w = live_world();
  if (w == nullptr || !w->warp(id_, point)) return false;
  destination_.reset();
  Transform& t = transform();
  t.set_position(w->position(id_) + glm::vec3(0.0f, base_offset, 0.0f));
  // Read back from the transform, so that the next before_step() sees no move by others and does
  // not warp the agent again.
  written_position_ = t.position();
  return true;
}

bool NavAgent::on_mesh() const {
  const NavWorld* w = live_world();
  return w != nullptr && w->on_mesh(id_);
}
bool NavAgent::has_path() const {
  const NavWorld* w = live_world();
  return w != nullptr && w->has_path(id_);
}
bool NavAgent::path_pending() const {
  const NavWorld* w = live_world();
  return w != nullptr && w->path_pending(id_);
}
NavPathStatus NavAgent::path_status() const {
  const NavWorld* w = live_world();
  return w != nullptr ? w->path_status(id_) : NavPathStatus::none;
}
float NavAgent::remaining_distance() const {
  const NavWorld* w = live_world();
  return w != nullptr ? w->remaining_distance(id_) : 0.0f;
}
glm::vec3 NavAgent::velocity() const {
  const NavWorld* w = live_world();
  return w != nullptr ? w->velocity(id_) : glm::vec3(0.0f);
}
glm::vec3 NavAgent::desired_velocity() const {
  const NavWorld* w = live_world();
  return w != nullptr ? w->desired_velocity(id_) : glm::vec3(0.0f);
}

void NavAgent::on_enable() {
  world().system<NavigationSystem>().add(*this);
}

void NavAgent::on_disable() {
  if (NavigationSystem* s = world().find_system<NavigationSystem>()) s->remove(*this);
}

}  // namespace engine

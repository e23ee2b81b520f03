/*
 * Keeps agents in a table of slots and hands those standing on the mesh to a Detour crowd. A
 * handle pairs a slot index with a generation, and a lookup refuses stale ones. While a slot has a
 * crowd index, the crowd holds the true position; otherwise the slot does. Enabling, warping and
 * removal go through one pair of steps, placing and taking off, which keep the crowd, the walking
 * list and the slots in agreement. Parameters live in the slot and are copied to the crowd, so
 * they outlast time off the mesh.
 */
#include "platform/engine/nav/nav_world.hpp"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "platform/engine/log/log.hpp"
#include "platform/engine/nav/nav_crowd_setup.hpp"
#include "platform/engine/nav/nav_world_slot.hpp"

namespace engine {
namespace {

glm::vec3 vec(const float* v) {
  return glm::vec3(v[0], v[1], v[2]);
}

// Nodes for the world's own queries (placement, sampling, rays, remaining distance).
constexpr int kQueryNodes = 2048;

// Tuning comes from scene data: a value that is not a finite number in range falls back to
// its default rather than upsetting the crowd.
AgentParams sanitized(const AgentParams& in, float max_radius) {
  const AgentParams d;
  // Zero is accepted for speed, acceleration and turning but not for sizes. A speed of 0 stands,
  // while -1, NaN or infinity gives the default.
  auto pick = [](float v, float fallback, bool zero_ok) {
    return std::isfinite(v) && (v > 0.0f || (zero_ok && v == 0.0f)) ? v : fallback;
  };
  AgentParams out;
  out.speed = pick(in.speed, d.speed, true);
  out.acceleration = pick(in.acceleration, d.acceleration, true);
  // The limit applies after the fallback, so even the default radius cannot exceed what the crowd
  // was set up for.
  out.radius = std::min(pick(in.radius, d.radius, false), max_radius);
  out.height = pick(in.height, d.height, false);
  out.angular_speed = pick(in.angular_speed, d.angular_speed, true);
  return out;
}

}  // namespace

NavWorld::NavWorld(std::shared_ptr<const NavMesh> mesh, NavWorldSettings settings)
    : mesh_(std::move(mesh)),
      settings_(settings),
      query_(nullptr, dtFreeNavMeshQuery),
      crowd_(nullptr, dtFreeCrowd),
      filter_(std::make_unique<dtQueryFilter>()) {
  assert(settings_.max_agents > 0 && settings_.max_agent_radius > 0.0f &&
         settings_.path_requests_per_frame > 0);
  filter_->setIncludeFlags(kNavWalkableFlag);
  if (!mesh_) return;
  query_.reset(dtAllocNavMeshQuery());
  crowd_.reset(dtAllocCrowd());
  if (!query_ || dtStatusFailed(query_->init(mesh_->raw(), kQueryNodes)) || !crowd_ ||
      !init_crowd(*crowd_, *mesh_->raw(), settings_.max_agents, settings_.max_agent_radius)) {
    log_line("nav: could not set up the crowd for " + std::to_string(settings_.max_agents) +
             " agents; every agent stays off the mesh");
    // Both are dropped together, so a non-null crowd_ implies a usable query.
    query_.reset();
    crowd_.reset();
  }
}

// Defined here because deleting the filter needs its full type, which the header only declares.
// Members are destroyed in reverse order, so the crowd and query go before the mesh they point
// into.
NavWorld::~NavWorld() = default;

// The pointer leads into slots_ and is invalid once add_agent grows that vector.
NavWorld::Slot* NavWorld::live(AgentId id) {
  if (id.index >= slots_.size()) return nullptr;
  Slot& s = slots_[id.index];
  return s.alive && s.generation == id.generation ? &s : nullptr;
}

const NavWorld::Slot* NavWorld::live(AgentId id) const {
  return const_cast<NavWorld*>(this)->live(id);
}

AgentId NavWorld::add_agent(glm::vec3 position, const AgentParams& params) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  // Resetting the slot would also reset its generation, and handles from earlier users of the slot
  // could then match again.
  const std::uint32_t generation = s.generation;
  s = Slot{};
  s.generation = generation;
  s.alive = true;
  s.params = sanitized(params, settings_.max_agent_radius);
  s.position = position;
  ++live_count_;
  // The slot must be filled in first, since placing reads its parameters. If placing fails, the
  // handle is still valid.
  place(index, position);
  return AgentId{index, generation};
}

bool NavWorld::remove_agent(AgentId id) {
  Slot* s = live(id);
  if (s == nullptr) return false;
  take_off(id.index);
  s->alive = false;
  s->queued = false;
  // Generation 0 is never handed out, so a default handle never matches.
  s->generation = s->generation == UINT32_MAX ? 1 : s->generation + 1;
  free_.push_back(id.index);
  --live_count_;
  return true;
}

bool NavWorld::alive(AgentId id) const {
  return live(id) != nullptr;
}

// The agent must not be in the crowd already. Without a crowd, a polygon nearby or a free place,
// the slot just keeps the given position and a negative crowd index.
void NavWorld::place(std::uint32_t index, glm::vec3 position) {
  Slot& s = slots_[index];
  assert(s.crowd_index < 0);
  s.position = position;
  if (!crowd_) return;
  const Resolved r = nearest(position, settings_.placement_extent);
  if (r.ref == 0) return;
  const dtCrowdAgentParams p = crowd_agent_params(s.params, s.stopped);
  // The crowd hands out its first inactive place, which a resting agent also looks like.
  wake_all();
  const int ci = crowd_->addAgent(&r.point.x, &p);
  if (ci < 0) {
    log_line("nav: all " + std::to_string(settings_.max_agents) +
             " crowd places are taken; the agent stays off the mesh");
    return;
  }
  s.position = r.point;
  s.crowd_index = ci;
  // Remembers where the slot sits in walking_, so that taking it off needs no search.
  s.walking_at = static_cast<std::uint32_t>(walking_.size());
  walking_.push_back(index);
}

void NavWorld::take_off(std::uint32_t index) {
  Slot& s = slots_[index];
  clear_destination(s);
  if (s.crowd_index < 0) return;
  // Read before removal, because the crowd may give this place to another agent afterwards.
  s.position = vec(crowd_->getAgent(s.crowd_index)->npos);
  wake(s);
  crowd_->removeAgent(s.crowd_index);
  s.crowd_index = -1;
  // The last entry fills the gap. Taking slot 4 out of {4, 7, 9} gives {9, 7}, and slot 9 now
  // records position 0. If the slot is itself last, it is written over itself and popped.
  const std::uint32_t moved = walking_.back();
  walking_[s.walking_at] = moved;
  slots_[moved].walking_at = s.walking_at;
  walking_.pop_back();
}

void NavWorld::set_enabled(AgentId id, bool enabled) {
  Slot* s = live(id);
  if (s == nullptr || s->enabled == enabled) return;
  s->enabled = enabled;
  if (enabled) {
    // This is the position saved when the agent was taken off, or a later warp's target.
    place(id.index, s->position);
  } else {
    take_off(id.index);
  }
}

bool NavWorld::enabled(AgentId id) const {
  const Slot* s = live(id);
  return s != nullptr && s->enabled;
}

bool NavWorld::on_mesh(AgentId id) const {
  const Slot* s = live(id);
  return s != nullptr && s->crowd_index >= 0;
}

bool NavWorld::warp(AgentId id, glm::vec3 point) {
  Slot* s = live(id);
  if (s == nullptr) return false;
  if (!s->enabled) {
    s->position = point;
    return true;
  }
  // Checked before the agent is taken off, so a point with no mesh nearby leaves its place and
  // destination alone.
  if (!crowd_ || nearest(point, settings_.placement_extent).ref == 0) return false;
  take_off(id.index);
  place(id.index, point);
  // A walking agent has just freed a place for itself, but one that was off the mesh may find the
  // crowd full.
  return s->crowd_index >= 0;
}

glm::vec3 NavWorld::position(AgentId id) const {
  const Slot* s = live(id);
  if (s == nullptr) return glm::vec3(0.0f);
  return s->crowd_index >= 0 ? vec(crowd_->getAgent(s->crowd_index)->npos) : s->position;
}

glm::vec3 NavWorld::velocity(AgentId id) const {
  const Slot* s = live(id);
  if (s == nullptr || s->crowd_index < 0) return glm::vec3(0.0f);
  return vec(crowd_->getAgent(s->crowd_index)->vel);
}

glm::vec3 NavWorld::desired_velocity(AgentId id) const {
  const Slot* s = live(id);
  if (s == nullptr || s->crowd_index < 0) return glm::vec3(0.0f);
  return vec(crowd_->getAgent(s->crowd_index)->nvel);
}

float NavWorld::yaw(AgentId id) const {
  const Slot* s = live(id);
  return s == nullptr ? 0.0f : s->yaw;
}

void NavWorld::set_yaw(AgentId id, float degrees) {
  Slot* s = live(id);
  if (s == nullptr || !std::isfinite(degrees)) return;
  // The remainder keeps the sign of its input: -90 stays -90 and becomes 270, while 725 becomes 5.
  const float wrapped = std::fmod(degrees, 360.0f);
  s->yaw = wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

AgentParams NavWorld::params(AgentId id) const {
  const Slot* s = live(id);
  return s == nullptr ? AgentParams{} : s->params;
}

void NavWorld::push_params(Slot& s) {
  // Nothing is lost for an agent off the mesh: placing it later builds the crowd's parameters from
  // the same slot.
  if (s.crowd_index < 0) return;
  wake(s);
  const dtCrowdAgentParams p = crowd_agent_params(s.params, s.stopped);
  crowd_->updateAgentParameters(s.crowd_index, &p);
}

void NavWorld::set_speed(AgentId id, float speed) {
  Slot* s = live(id);
  // Written as a negated comparison so that NaN is refused too; the second test catches infinity.
  if (s == nullptr || !(speed >= 0.0f) || !std::isfinite(speed)) return;
  s->params.speed = speed;
  push_params(*s);
}

void NavWorld::set_acceleration(AgentId id, float acceleration) {
  Slot* s = live(id);
  if (s == nullptr || !(acceleration >= 0.0f) || !std::isfinite(acceleration)) return;
  s->params.acceleration = acceleration;
  push_params(*s);
}

void NavWorld::set_radius(AgentId id, float radius) {
  Slot* s = live(id);
  if (s == nullptr || !(radius > 0.0f) || !std::isfinite(radius)) return;
  s->params.radius = std::min(radius, settings_.max_agent_radius);
  push_params(*s);
}

void NavWorld::set_angular_speed(AgentId id, float degrees_per_second) {
  Slot* s = live(id);
  if (s == nullptr || !(degrees_per_second >= 0.0f) || !std::isfinite(degrees_per_second)) return;
  // Not pushed, because a Detour crowd has no facing; turning is this world's own work.
  s->params.angular_speed = degrees_per_second;
}

void NavWorld::set_stopped(AgentId id, bool stopped) {
  Slot* s = live(id);
  // Leaving early when nothing changes also avoids waking a resting agent for no reason.
  if (s == nullptr || s->stopped == stopped) return;
  s->stopped = stopped;
  push_params(*s);
}

bool NavWorld::is_stopped(AgentId id) const {
  const Slot* s = live(id);
  return s != nullptr && s->stopped;
}

}  // namespace engine

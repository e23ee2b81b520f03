// Destinations, path requests and the per-frame step of the navigation world.

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/math/angles.hpp"
#include "platform/engine/nav/nav_world.hpp"
#include "platform/engine/nav/nav_world_slot.hpp"

namespace engine {
namespace {

glm::vec3 vec(const float* v) {
  return glm::vec3(v[0], v[1], v[2]);
}

// Heading changes below this speed (m/s) are jitter from neighbours pushing, not walking.
constexpr float kTurnSpeed = 0.1f;

bool follows_corridor(const dtCrowdAgent& a) {
  return a.targetState == DT_CROWDAGENT_TARGET_VALID ||
         a.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float turn_towards(float from, float to, float max_step) {
  float delta = math::fmod_near(to - from, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  const float step = std::fabs(delta) <= max_step ? delta : std::copysign(max_step, delta);
  float out = math::fmod_near(from + step, 360.0f);
  return out < 0.0f ? out + 360.0f : out;
}

}  // namespace

bool NavWorld::at_path_end(float remaining, float speed_sq, float radius) const {
  if (remaining <= settings_.arrival_distance) return true;
  // Steering keeps an agent its radius off the mesh's edges, so an end on an edge (as a
  // partial path's often is) is only ever neared: halted that close counts as there.
  return remaining <= radius + settings_.arrival_distance && speed_sq < kTurnSpeed * kTurnSpeed;
}

NavWorld::Resolved NavWorld::resolve_destination(glm::vec3 point) {
  for (const Memo& m : memo_) {
    if (m.used && m.input == point) return m.result;
  }
  Memo& m = memo_[memo_next_];
  memo_next_ = (memo_next_ + 1) % static_cast<int>(std::size(memo_));
  m = Memo{point, nearest(point, settings_.destination_extent), true};
  return m.result;
}

bool NavWorld::set_destination(AgentId id, glm::vec3 point) {
  Slot* s = live(id);
  if (s == nullptr || s->crowd_index < 0) return false;
  const Resolved r = resolve_destination(point);
  if (r.ref == 0) return false;
  s->has_destination = true;
  s->destination = r.point;
  s->destination_ref = r.ref;
  if (s->arrived) {
    // Sent again to where it stands: nothing to plan.
    if (glm::distance(r.point, s->planned_point) <= settings_.arrival_distance) return true;
    s->arrived = false;
    queue_request(id.index);
    return true;
  }
  if (s->queued) return true;  // the queued request takes the latest destination
  const glm::vec3 at = vec(crowd_->getAgent(s->crowd_index)->npos);
  if (!s->planned || needs_replan(s->planned_point, r.point, at, settings_)) {
    queue_request(id.index);
  }
  return true;
}

void NavWorld::queue_request(std::uint32_t index) {
  Slot& s = slots_[index];
  if (s.queued) return;
  s.queued = true;
  requests_.push_back(index);
}

void NavWorld::clear_destination(Slot& s) {
  if (s.crowd_index >= 0 && (s.planned || s.arrived)) {
    wake(s);
    crowd_->resetMoveTarget(s.crowd_index);
  }
  s.has_destination = false;
  s.planned = false;
  s.queued = false;  // its queue entry is skipped when it comes up
  s.arrived = false;
  s.arrived_partial = false;
}

std::optional<glm::vec3> NavWorld::destination(AgentId id) const {
  const Slot* s = live(id);
  if (s == nullptr || !s->has_destination) return std::nullopt;
  return s->destination;
}

void NavWorld::reset_path(AgentId id) {
  if (Slot* s = live(id)) clear_destination(*s);
}

bool NavWorld::has_path(AgentId id) const {
  const Slot* s = live(id);
  if (s == nullptr || s->crowd_index < 0 || !s->planned) return false;
  return follows_corridor(*crowd_->getAgent(s->crowd_index));
}

bool NavWorld::path_pending(AgentId id) const {
  return path_status(id) == NavPathStatus::pending;
}

NavPathStatus NavWorld::path_status(AgentId id) const {
  const Slot* s = live(id);
  if (s == nullptr || s->crowd_index < 0 || !s->has_destination) return NavPathStatus::none;
  if (s->queued) return NavPathStatus::pending;
  if (s->arrived) return s->arrived_partial ? NavPathStatus::partial : NavPathStatus::complete;
  const dtCrowdAgent& a = *crowd_->getAgent(s->crowd_index);
  switch (a.targetState) {
    case DT_CROWDAGENT_TARGET_VALID:
      return a.partial ? NavPathStatus::partial : NavPathStatus::complete;
    case DT_CROWDAGENT_TARGET_FAILED:
      return NavPathStatus::failed;
    default:
      return NavPathStatus::pending;
  }
}

bool NavWorld::arrived(AgentId id) const {
  const Slot* s = live(id);
  return s != nullptr && s->arrived;
}

float NavWorld::path_remaining(const Slot& s) const {
  const dtCrowdAgent& a = *crowd_->getAgent(s.crowd_index);
  const glm::vec3 at = vec(a.npos);
  if (!s.planned || !follows_corridor(a)) return glm::distance(at, s.destination);
  // The crowd keeps only the next few corners of the straight path.
  float d = 0.0f;
  glm::vec3 p = at;
  for (int i = 0; i < a.ncorners; ++i) {
    const glm::vec3 c = vec(&a.cornerVerts[i * 3]);
    d += glm::distance(p, c);
    p = c;
  }
  const glm::vec3 end = vec(a.corridor.getTarget());
  if (a.ncorners == 0 || (a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END) == 0) {
    d += glm::distance(p, end);
  }
  // A quick partial path stands in while the full one waits in the crowd's queue.
  if (a.targetState != DT_CROWDAGENT_TARGET_VALID) d += glm::distance(end, s.planned_point);
  return d;
}

float NavWorld::remaining_distance(AgentId id) const {
  const Slot* s = live(id);
  if (s == nullptr || s->crowd_index < 0 || !s->has_destination || s->arrived) return 0.0f;
  if (s->queued && !s->planned) return glm::distance(position(id), s->destination);
  return path_remaining(*s);
}

void NavWorld::send_requests() {
  int budget = settings_.path_requests_per_frame;
  while (budget > 0 && !requests_.empty()) {
    const std::uint32_t index = requests_.front();
    requests_.pop_front();
    Slot& s = slots_[index];
    if (!s.alive || !s.queued || s.crowd_index < 0) continue;  // cancelled since
    s.queued = false;
    wake(s);
    crowd_->requestMoveTarget(s.crowd_index, static_cast<dtPolyRef>(s.destination_ref),
                              &s.destination.x);
    s.planned = true;
    s.planned_point = s.destination;
    --budget;
  }
}

void NavWorld::update(float dt) {
  if (!(dt > 0.0f) || !crowd_) return;  // also refuses NaN
  send_requests();
  wake_near_movers();
  note_positions(dt);
  crowd_->update(dt, nullptr);
  after_step(dt);
  rest_still_agents();
}

void NavWorld::after_step(float dt) {
  for (std::uint32_t index : walking_) {
    Slot& s = slots_[index];
    // At rest: no destination and no velocity, so nothing below applies.
    if (s.resting) continue;
    const dtCrowdAgent& a = *crowd_->getAgent(s.crowd_index);
    const float speed_sq = a.vel[0] * a.vel[0] + a.vel[2] * a.vel[2];
    if (s.planned && !s.queued && a.targetState == DT_CROWDAGENT_TARGET_VALID &&
        at_path_end(path_remaining(s), speed_sq, s.params.radius)) {
      if (glm::distance(s.destination, s.planned_point) > settings_.arrival_distance) {
        // Reached a destination that has since moved a little: take the last stretch.
        queue_request(index);
      } else {
        s.arrived_partial = a.partial;
        crowd_->resetMoveTarget(s.crowd_index);
        s.planned = false;
        s.arrived = true;
      }
    }
    if (s.params.angular_speed > 0.0f && speed_sq > kTurnSpeed * kTurnSpeed) {
      const float heading = glm::degrees(std::atan2(a.vel[0], a.vel[2]));
      s.yaw = turn_towards(s.yaw, heading, s.params.angular_speed * dt);
    }
  }
}

}  // namespace engine

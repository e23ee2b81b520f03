// Resting agents: an agent at rest with nothing moving near it leaves the crowd's step.
//
// The crowd steps every agent it holds each frame: neighbours, avoidance sampling, a move along
// the mesh, even for an animal standing watch that has not moved for minutes. An agent whose
// last step changed nothing but its replanning clock (no destination, no velocity, the same
// position to the bit, its wall list current, every neighbour at rest and clear of it) would
// have the same step again, as long as nothing that moves comes near; its clock is kept here. Such
// an agent is marked inactive in the crowd, so the crowd skips it, until something could reach it:
// any agent still stepping within the guard distance, or any call that changes it, puts it back
// before the crowd's next step. The guard covers the widest neighbour query of any agent, its
// radius and a cell of the crowd's proximity grid, so no stepping agent could have found it there.

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/engine/nav/nav_world.hpp"
#include "platform/engine/nav/nav_world_slot.hpp"

namespace engine {
namespace {

bool zero(const float* v) {
  return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f;
}

// floor(v) as an integer, for v well within the integer range (positions in metres over a
// cell size): the library's floor is a call on the baseline instruction set, and this pass
// takes several per agent.
std::int32_t floor_int(float v) {
  const auto i = static_cast<std::int32_t>(v);  // toward zero
  return i - (static_cast<float>(i) > v ? 1 : 0);
}

float dist2d_sq(const float* a, const float* b) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return dx * dx + dz * dz;
}

}  // namespace

std::uint32_t NavWorld::rest_cell(std::int32_t ix, std::int32_t iz) const {
  // Two cells sharing an entry only cost a few more distance tests.
  const auto h =
      static_cast<std::uint32_t>(ix) * 73856093u ^ static_cast<std::uint32_t>(iz) * 19349663u;
  return h & static_cast<std::uint32_t>(kRestCells - 1);
}

void NavWorld::wake(Slot& s) {
  if (!s.resting) return;
  s.resting = false;
  crowd_->getEditableAgent(s.crowd_index)->active = true;
  --resting_count_;
}

void NavWorld::wake_all() {
  if (resting_count_ == 0) return;
  for (std::uint32_t index : walking_) wake(slots_[index]);
}

void NavWorld::wake_near_movers() {
  if (resting_count_ == 0) return;
  // How near a stepping agent must come to wake one at rest, pair by pair. Its neighbours are
  // the agents whose centres lie within its query range (5 radii, see crowd_agent_params), and
  // the one at rest would see it within its own: the guard is the wider of the two ranges, the
  // resting agent's radius and a little to spare. But the crowd's proximity grid hands a query
  // at most kGridQueryCap agents from the cells its range overlaps (3 of the world's largest
  // radii wide), near or not; where that many could be there, one at rest a cell beyond the
  // stepping agent's range could still push a neighbour out, and its range counts a cell
  // further. Measured along each axis, as the grid does.
  const float cell = 3.0f * settings_.max_agent_radius;
  // As the grid files a position: by its inverse cell size.
  const float per_cell = 1.0f / cell;
  const auto grid_index = [per_cell](float v) { return floor_int(v * per_cell); };

  // One pass over the crowd: where every agent stands, the stepping ones and those at rest
  // apart, and every agent, at rest or not, counted into the grid's cells as the crowd files
  // it (each cell its radius overlaps). Cells that share a counter only count more, so the
  // counts never fall short of what the grid would hold.
  std::fill(grid_counts_.begin(), grid_counts_.end(), std::uint16_t{0});
  movers_.clear();
  sleepers_.clear();
  float radius = 0.0f;
  for (std::uint32_t index : walking_) {
    const Slot& s = slots_[index];
    // One at rest stands where it came to rest (its step began there, see at_rest, and
    // nothing moves it while it rests), so its record in the crowd is not read.
    const float* p = s.resting ? &s.stepped_from.x : crowd_->getAgent(s.crowd_index)->npos;
    const float r = s.params.radius;
    radius = std::max(radius, r);
    if (s.resting)
      sleepers_.push_back({p[0], p[2], r, index, 0u});
    else
      movers_.push_back({p[0], p[2], r, 0.0f, 0u});
    for (std::int32_t iz = grid_index(p[2] - r); iz <= grid_index(p[2] + r); ++iz)
      for (std::int32_t ix = grid_index(p[0] - r); ix <= grid_index(p[0] + r); ++ix) {
        std::uint16_t& n = grid_counts_[rest_cell(ix, iz)];
        if (n < UINT16_MAX) ++n;
      }
  }
  // The widest guard of any pair, the size of the cells the agents are bucketed in: a pair
  // that near lies in the same cell or in neighbouring ones. A thousandth wider, so that the
  // rounding of the inverse never makes a cell narrower than the guard.
  constexpr float kSpare = 0.5f;  // m
  const float wide_guard = 6.0f * radius + kSpare + cell;
  const float per_bucket = 1.0f / (wide_guard * 1.001f);
  // Whether a query of `range` about (x, z) could meet the grid's cap. A hundredth of a
  // metre more either way stands for the grid's own rounding at cell edges.
  const auto crowded = [&](float x, float z, float range) {
    const float reach = range + 0.01f;
    std::uint32_t n = 0;
    for (std::int32_t iz = grid_index(z - reach); iz <= grid_index(z + reach); ++iz)
      for (std::int32_t ix = grid_index(x - reach); ix <= grid_index(x + reach); ++ix)
        n += grid_counts_[rest_cell(ix, iz)];
    return n >= kGridQueryCap;
  };
  const auto bucket_of = [&](float x, float z) {
    return std::pair{floor_int(x * per_bucket), floor_int(z * per_bucket)};
  };
  const auto near = [&](const Mover& m, const Sleeper& a) {
    const float guard = std::max(m.reach, 5.0f * a.radius) + a.radius + kSpare;
    return std::fabs(m.x - a.x) <= guard && std::fabs(m.z - a.z) <= guard;
  };
  // Files the agents of one side by bucket (a counting sort into rest_order_).
  const auto file = [&](auto& agents) {
    std::fill(rest_starts_.begin(), rest_starts_.end(), 0u);
    for (const auto& g : agents) ++rest_starts_[g.cell + 1];
    for (std::size_t c = 1; c < rest_starts_.size(); ++c) rest_starts_[c] += rest_starts_[c - 1];
    rest_order_.resize(agents.size());
    rest_fill_.assign(rest_starts_.begin(), rest_starts_.end() - 1);
    for (std::uint32_t k = 0; k < agents.size(); ++k) rest_order_[rest_fill_[agents[k].cell]++] = k;
  };
  // Calls `visit(k)` for the filed agents k in the 3 by 3 buckets about (x, z) until it
  // answers true.
  const auto around = [&](float x, float z, auto&& visit) {
    const auto [ix, iz] = bucket_of(x, z);
    for (std::int32_t dz = -1; dz <= 1; ++dz)
      for (std::int32_t dx = -1; dx <= 1; ++dx) {
        const std::uint32_t c = rest_cell(ix + dx, iz + dz);
        for (std::uint32_t k = rest_starts_[c]; k < rest_starts_[c + 1]; ++k)
          if (visit(rest_order_[k])) return;
      }
  };

  // The stepping agents' reaches.
  for (Mover& m : movers_) {
    const float range = 5.0f * m.radius;
    m.reach = crowded(m.x, m.z, range) ? range + cell : range;
    const auto [ix, iz] = bucket_of(m.x, m.z);
    m.cell = rest_cell(ix, iz);
  }
  // Every agent at rest near one that steps wakes; the stepping ones are those of the pass
  // above, not the ones woken here. The fewer side is the one looked through: the stepping
  // agents in a stampede, those at rest in a calm herd.
  if (sleepers_.size() <= movers_.size()) {
    file(movers_);
    for (const Sleeper& a : sleepers_) {
      bool woken = false;
      around(a.x, a.z, [&](std::uint32_t k) { return woken = near(movers_[k], a); });
      if (woken) wake(slots_[a.slot]);
    }
  } else {
    for (Sleeper& a : sleepers_) {
      const auto [ix, iz] = bucket_of(a.x, a.z);
      a.cell = rest_cell(ix, iz);
    }
    file(sleepers_);
    for (const Mover& m : movers_)
      around(m.x, m.z, [&](std::uint32_t k) {
        const Sleeper& a = sleepers_[k];
        if (slots_[a.slot].resting && near(m, a)) wake(slots_[a.slot]);
        return false;
      });
  }
}

bool NavWorld::sat_out(AgentId id) const {
  // Waking clears `resting`, and no agent comes to rest before the next update has noted
  // its slot again, so the pair holds only while nothing touched it.
  const Slot* s = live(id);
  return s != nullptr && s->crowd_index >= 0 && s->resting && s->sat_out;
}

void NavWorld::note_positions(float dt) {
  for (std::uint32_t index : walking_) {
    Slot& s = slots_[index];
    s.sat_out = s.resting;
    if (!s.resting) {
      // Only an agent without a destination can come to rest in this step.
      const dtCrowdAgent& a = *crowd_->getAgent(s.crowd_index);
      s.stepped_from_kept = a.targetState == DT_CROWDAGENT_TARGET_NONE;
      if (s.stepped_from_kept) std::memcpy(&s.stepped_from.x, a.npos, 12);
    } else {
      // The one thing the crowd's step changes on an agent at rest: its replanning clock.
      crowd_->getEditableAgent(s.crowd_index)->targetReplanTime += dt;
    }
  }
}

bool NavWorld::at_rest(const Slot& s) const {
  if (s.queued || s.crowd_index < 0 || !s.stepped_from_kept) return false;
  const dtCrowdAgent& a = *crowd_->getAgent(s.crowd_index);
  if (a.state != DT_CROWDAGENT_STATE_WALKING || a.targetState != DT_CROWDAGENT_TARGET_NONE)
    return false;
  if (!zero(a.vel) || !zero(a.nvel) || !zero(a.dvel)) return false;
  if (std::memcmp(a.npos, &s.stepped_from.x, 12) != 0) return false;
  // The wall list is fetched again once the agent is this far from where it was last fetched.
  const float refetch = a.params.collisionQueryRange * 0.25f;
  if (dist2d_sq(a.npos, a.boundary.getCenter()) > refetch * refetch) return false;
  for (int j = 0; j < a.nneis; ++j) {
    const dtCrowdAgent& n = *crowd_->getAgent(a.neis[j].idx);
    if (!zero(n.vel) || !zero(n.dvel)) return false;
    const float clear = a.params.radius + n.params.radius;
    if (dist2d_sq(a.npos, n.npos) <= clear * clear) return false;
  }
  return true;
}

void NavWorld::rest_still_agents() {
  if (!settings_.rest_still_agents) return;
  for (std::uint32_t index : walking_) {
    Slot& s = slots_[index];
    if (s.resting || !at_rest(s)) continue;
    s.resting = true;
    crowd_->getEditableAgent(s.crowd_index)->active = false;
    ++resting_count_;
  }
}

}  // namespace engine

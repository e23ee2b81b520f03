#pragma once
// The last few sweeps and their answers, for a caller that asks the same sweep again with
// nothing changed on the layers it looks at. A player standing still probes the room above
// its head and the ground below its feet every frame with the same shapes from the same
// place; in a crowd of moving bodies on a layer those probes leave out, each probe would
// still walk every body's leaf in the broadphase tree.
//
// A sweep's answer depends on its arguments, on whether queries see triggers, and on the
// colliders of the layers in its mask: their poses, their being there (added, removed,
// enabled), and their layer. The physics world counts each layer's changes of those kinds;
// an answer is remembered with the sum of the counts of its mask's layers, which grows
// whenever any of them changes. Inside PhysicsWorld only (see world_state.hpp).

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include <glm/vec3.hpp>

#include "platform/engine/physics/collider_desc.hpp"
#include "platform/engine/physics/physics_results.hpp"

namespace engine {

// Changes per layer that a query on that layer could see.
class LayerChanges {
 public:
  void note(int layer) { ++count_[static_cast<std::size_t>(layer)]; }
  // Grows whenever a layer in `mask` changes; the counts only grow, so it never comes back.
  std::uint64_t on(std::uint32_t mask) const {
    std::uint64_t sum = 0;
    for (int layer = 0; layer < kLayerCount; ++layer)
      if ((mask & layer_bit(layer)) != 0) sum += count_[static_cast<std::size_t>(layer)];
    return sum;
  }

 private:
  std::array<std::uint64_t, kLayerCount> count_{};
};

class SweepMemo {
 public:
  // Everything a sweep's answer depends on besides the colliders, compared bit for bit.
  struct Key {
    std::uint64_t changes = 0;  // LayerChanges::on(mask) when asked
    glm::vec3 from{0.0f};
    glm::vec3 direction{0.0f};
    float distance = 0.0f;
    float radius = 0.0f;
    float height = 0.0f;  // 0 for a sphere
    std::uint32_t mask = 0;
    std::uint32_t triggers = 0;  // whether queries saw triggers
    std::uint32_t spare = 0;     // fills the tail, so that no padding is compared
  };

  // The remembered answer to the same sweep, or nothing.
  const std::optional<RayHit>* find(const Key& key) const {
    for (const Entry& e : entries_)
      if (e.used && std::memcmp(&e.key, &key, sizeof(Key)) == 0) return &e.answer;
    return nullptr;
  }
  void keep(const Key& key, const std::optional<RayHit>& answer) {
    Entry& e = entries_[next_];
    next_ = (next_ + 1) % entries_.size();
    e.used = true;
    e.key = key;
    e.answer = answer;
  }

 private:
  struct Entry {
    bool used = false;
    Key key;
    std::optional<RayHit> answer;
  };
  // A standing player's probes in a frame: the room above, the ground below from there, and
  // the same again for a step or a stance change.
  std::array<Entry, 4> entries_{};
  std::size_t next_ = 0;
};

// Keys are compared as bytes: no padding may hide between their fields.
static_assert(sizeof(SweepMemo::Key) == 8 + 2 * 12 + 3 * 4 + 3 * 4);

}  // namespace engine

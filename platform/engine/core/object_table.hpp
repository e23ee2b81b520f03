#pragma once
// Generational slot table behind every handle. Lookups are O(1) and a slot
// that is reused never answers for its previous owner.

#include <cstdint>
#include <vector>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/prefetch.hpp"

namespace engine {

class ObjectTable {
 public:
  ObjectId add(Object* object);
  void remove(ObjectId id);
  Object* get(ObjectId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  // Asks for the slot that get(id) will read; a hint only.
  void prefetch(ObjectId id) const {
    if (id.index < slots_.size()) prefetch_lines(&slots_[id.index]);
  }
  std::size_t live_count() const { return slots_.size() - free_.size(); }
  // Objects removed so far; see Handle::get.
  std::uint64_t removals() const { return removals_; }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::uint64_t removals_ = 0;
};

}  // namespace engine

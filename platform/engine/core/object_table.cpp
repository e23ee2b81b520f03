/*
 * Gives objects slots, reusing the last freed first; remove bumps the slot's generation, so ids
 * handed out earlier no longer match in get.
 */
#include "platform/engine/core/object_table.hpp"

#include <cassert>

namespace engine {

ObjectId ObjectTable::add(Object* object) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& s = slots_[index];
  s.object = object;
  // Slot 5 first gives {5, 1}; after one removal it gives {5, 2}.
  return ObjectId{index, s.generation};
}

void ObjectTable::remove(ObjectId id) {
  assert(get(id) != nullptr);
  Slot& s = slots_[id.index];
  s.object = nullptr;
  // Generation 0 is reserved for "no object"; skip it on wrap-around.
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(id.index);
  ++removals_;
}

}  // namespace engine

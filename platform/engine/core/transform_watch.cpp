#include "platform/engine/core/transform_watch.hpp"

#include "platform/engine/core/scene_object.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/core/world.hpp"

namespace engine {

int TransformWatch::add_reader(bool marked_only) {
  for (int i = 0; i < kMaxReaders; ++i) {
    Reader& r = readers_[i];
    if (r.live) continue;
    r.live = true;
    r.overflowed = true;
    // Room for a crowd's worth of moved objects a frame, so steady frames do not grow it.
    r.listed.reserve(kReserved);
    r.handed.reserve(kReserved);
    r.listed.clear();
    r.handed.clear();
    live_mask_ = static_cast<std::uint8_t>(live_mask_ | (1u << i));
    if (!marked_only) everything_mask_ = static_cast<std::uint8_t>(everything_mask_ | (1u << i));
    return i;
  }
  return -1;
}

void TransformWatch::remove_reader(int reader, const World& world) {
  if (reader < 0 || reader >= kMaxReaders) return;
  // The slot's marks go with it, so that a later reader there starts clean.
  const auto bit = static_cast<std::uint8_t>(1u << reader);
  for (const auto& g : world.objects()) {
    Transform& t = g->transform();
    t.watch_bits_ = static_cast<std::uint8_t>(t.watch_bits_ & ~bit);
    t.watch_interest_ = static_cast<std::uint8_t>(t.watch_interest_ & ~bit);
    t.watch_below_ = static_cast<std::uint8_t>(t.watch_below_ & ~bit);
  }
  Reader& r = readers_[reader];
  r.live = false;
  r.listed.clear();
  r.handed.clear();
  live_mask_ = static_cast<std::uint8_t>(live_mask_ & ~(1u << reader));
  everything_mask_ = static_cast<std::uint8_t>(everything_mask_ & ~(1u << reader));
}

void TransformWatch::mark_interest(int reader, Transform& t) {
  if (reader < 0 || reader >= kMaxReaders) return;
  t.watch_interest_ = static_cast<std::uint8_t>(t.watch_interest_ | (1u << reader));
}

bool TransformWatch::interested(int reader, const Transform& t) {
  return reader >= 0 && reader < kMaxReaders && (t.watch_interest_ & (1u << reader)) != 0;
}

void TransformWatch::mark_below(int reader, Transform& t) {
  if (reader < 0 || reader >= kMaxReaders) return;
  t.watch_below_ = static_cast<std::uint8_t>(t.watch_below_ | (1u << reader));
}

bool TransformWatch::marked_below(int reader, const Transform& t) {
  return reader >= 0 && reader < kMaxReaders && (t.watch_below_ & (1u << reader)) != 0;
}

void TransformWatch::note(Transform& t) {
  const std::uint8_t wanted =
      static_cast<std::uint8_t>(everything_mask_ | (live_mask_ & t.watch_interest_));
  const std::uint8_t missing = static_cast<std::uint8_t>(wanted & ~t.watch_bits_);
  if (missing == 0) return;
  const ObjectId id = t.scene_object().id();
  for (int i = 0; i < kMaxReaders; ++i) {
    if ((missing & (1u << i)) == 0) continue;
    Reader& r = readers_[i];
    if (r.overflowed) continue;  // it refreshes everything at its next take
    if (r.listed.size() >= kMaxListed) {
      r.overflowed = true;
      r.listed.clear();
      continue;
    }
    r.listed.push_back(id);
  }
  t.watch_bits_ = static_cast<std::uint8_t>(t.watch_bits_ | missing);
}

TransformWatch::Taken TransformWatch::take(int reader, const World& world) {
  Reader& r = readers_[reader];
  const std::uint8_t bit = static_cast<std::uint8_t>(1u << reader);
  const bool overflowed = r.overflowed;
  r.handed.swap(r.listed);
  r.listed.clear();
  r.overflowed = false;
  if (overflowed) {
    // Marks of objects that were never listed are cleared in one pass.
    r.handed.clear();
    for (const auto& g : world.objects())
      g->transform().watch_bits_ = static_cast<std::uint8_t>(g->transform().watch_bits_ & ~bit);
  } else {
    // Only scene objects are listed (note takes the id of a transform's object), and an id
    // never names another object after its own is gone: the cast needs no check.
    for (const ObjectId id : r.handed)
      if (auto* g = static_cast<SceneObject*>(world.lookup(id)))
        g->transform().watch_bits_ = static_cast<std::uint8_t>(g->transform().watch_bits_ & ~bit);
  }
  return {&r.handed, overflowed};
}

}  // namespace engine

#pragma once
// Which transforms changed, for readers that keep world poses of their own
// (the physics system's colliders, the NPC registry's grid). Each reader has
// its own list of the objects whose transform changed pose, parent or layer
// since it last took the list; an object is listed once however often it
// changed. A change moves the world pose of the whole subtree below it, so a
// reader looks at the listed objects' descendants too.
//
// A reader may narrow what it hears of to the objects it marked (mark_interest):
// the physics system marks each collider's object and its parents, so that the
// many transforms of drawn models that carry no collider cost it nothing.
//
// One per world, on its thread. Reusing the lists' storage keeps steady frames
// free of allocations.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/core/object.hpp"

namespace engine {

class Transform;

class TransformWatch {
 public:
  static constexpr int kMaxReaders = 8;
  // A reader that has not taken its list for this many changed objects gets
  // a full refresh instead (its list is dropped and `overflowed` says so).
  static constexpr std::size_t kMaxListed = std::size_t{1} << 16;
  static constexpr std::size_t kReserved = 4096;

  // A reader slot, or -1 when all are taken. A new reader starts overflowed:
  // it has never seen the poses, so its first take asks for a full refresh.
  // `marked_only`: the reader hears only of objects it marked with mark_interest.
  int add_reader(bool marked_only = false);
  void remove_reader(int reader, const class World& world);
  // The reader hears of changes of `t` from now on. Marks stay until the object goes.
  static void mark_interest(int reader, Transform& t);
  static bool interested(int reader, const Transform& t);
  // The reader marked something below `t` (set by whoever marks a path up from a mark),
  // so that a walk down from a changed object skips branches with nothing marked.
  static void mark_below(int reader, Transform& t);
  static bool marked_below(int reader, const Transform& t);

  // Called by Transform on every change of pose, parent or layer.
  void note(Transform& t);

  struct Taken {
    const std::vector<ObjectId>* objects;  // valid until the next take by this reader
    bool overflowed;                       // refresh everything: the list is incomplete
  };
  // The reader's list since its last take; the next changes start a new one.
  Taken take(int reader, const class World& world);

 private:
  struct Reader {
    bool live = false;
    bool overflowed = false;
    std::vector<ObjectId> listed;
    std::vector<ObjectId> handed;  // what the last take gave out
  };
  Reader readers_[kMaxReaders];
  std::uint8_t live_mask_ = 0;
  std::uint8_t everything_mask_ = 0;  // live readers that hear of every object
};

}  // namespace engine

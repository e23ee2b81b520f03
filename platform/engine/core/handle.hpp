#pragma once
// Handles: references across objects that know when their target is gone.
// Never keep a raw pointer to another object past the current call; keep a
// Handle and ask it.

#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/engine/core/errors.hpp"
#include "platform/engine/core/object.hpp"

namespace engine {

// Defined by the world: the live object behind an id, or nullptr.
Object* lookup_object(const World* world, ObjectId id);
// Defined by the world: how many objects it has let go of so far. While the count
// stands, every object that was live still is, at the same address.
std::uint64_t object_removals(const World* world);

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  // From a live object (or nullptr). Implicit so that `Handle<Text> h = text;` reads naturally.
  Handle(T* object) {
    if (object != nullptr && object->registered()) {
      world_ = &object->world();
      id_ = object->id();
    }
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Handle(const Handle<U>& other) : world_(other.world()), id_(other.id()) {}

  // The object, or nullptr when it is gone (or the handle is empty). The object
  // found is kept with the world's count of removals and given again while that
  // count stands, without the world's table: the systems resolve thousands of
  // handles a frame, each a fetch from a table slot lying anywhere in memory.
  T* get() const {
    if (world_ == nullptr) return nullptr;
    const std::uint64_t removals = object_removals(world_);
    if (found_ == nullptr || found_at_ != removals) {
      found_ = lookup_object(world_, id_);  // a miss is not kept: the id may not be live yet
      found_at_ = removals;
    }
    return static_cast<T*>(found_);
  }
  // Checked access: a gone target ends the running operation.
  T& operator*() const { return checked(); }
  T* operator->() const { return &checked(); }
  T& checked() const {
    T* p = get();
    if (p == nullptr)
      throw MissingReference(empty() ? "empty reference" : "reference to a destroyed object");
    return *p;
  }

  bool alive() const { return get() != nullptr; }
  explicit operator bool() const { return alive(); }
  bool empty() const { return world_ == nullptr; }
  void reset() { *this = Handle(); }

  World* world() const { return world_; }
  ObjectId id() const { return id_; }

  friend bool operator==(const Handle& a, const Handle& b) {
    return a.world_ == b.world_ && a.id_ == b.id_;
  }

  // Rebinds to another object id (used when copying a hierarchy).
  void rebind(World* world, ObjectId id) {
    world_ = world;
    id_ = id;
    found_ = nullptr;
  }

 private:
  World* world_ = nullptr;
  ObjectId id_{};
  // The object last found, when the world had let go of found_at_ objects; never
  // followed once that count has moved on.
  mutable Object* found_ = nullptr;
  mutable std::uint64_t found_at_ = 0;
};

// A handle of a more derived type, empty when the target is not a T.
template <class T, class U>
Handle<T> handle_cast(const Handle<U>& h) {
  return Handle<T>(dynamic_cast<T*>(h.get()));
}

}  // namespace engine

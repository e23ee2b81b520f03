#pragma once
// Base of everything the world tracks by id: scene objects and components.

#include <cstdint>

namespace engine {

class World;

// A slot index plus the generation the slot had when the object took it. A
// freed slot bumps its generation, so stale ids never match a newer object.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live object
  bool valid() const { return generation != 0; }
  friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
 public:
  virtual ~Object() = default;
  ObjectId id() const { return id_; }
  World& world() const { return *world_; }
  bool registered() const { return world_ != nullptr; }

 protected:
  Object() = default;
  // A copy is a new object: it gets its own id when the world registers it.
  Object(const Object&) {}
  Object& operator=(const Object&) { return *this; }

 private:
  friend class World;
  friend class ObjectTable;
  ObjectId id_{};
  World* world_ = nullptr;
};

}  // namespace engine

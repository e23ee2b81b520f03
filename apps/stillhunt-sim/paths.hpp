#pragma once
// Finds the scene objects and behaviours that scripts name. Nothing here
// throws: a name that resolves to nothing gives a reason that a failure
// message can show as what was found.

#include <string>
#include <string_view>

#include "apps/stillhunt-sim/script/ast.hpp"

namespace engine {
class Behaviour;
class SceneObject;
class World;
}  // namespace engine

namespace sim {

struct FoundObject {
  engine::SceneObject* object = nullptr;
  std::string why;  // set when object is null

  explicit operator bool() const { return object != nullptr; }
};

struct FoundBehaviour {
  engine::Behaviour* behaviour = nullptr;
  std::string why;

  explicit operator bool() const { return behaviour != nullptr; }
};

// The one live behaviour of the class: none or several is a reason, naming how many.
FoundBehaviour one_live(const engine::World& world, std::string_view class_name);

// The one live behaviour of the class, or with an instance number the N-th
// live one in creation order.
FoundBehaviour member_owner(const engine::World& world, const MemberRef& member);

// CLASS, CLASS#N, CLASS.FIELD, CLASS.FIELD[I], "NAME", then /I child steps.
FoundObject resolve(const engine::World& world, const Path& path);

}  // namespace sim

/*
 * Turns the names a script writes into live objects and behaviours of the world. A path starts
 * from a class, an object field or an object name, and then steps down through child indices.
 * Failures are returned as a null pointer with a reason rather than thrown, and callers put that
 * reason in their messages. The pointers found are not owned, and each lookup asks the world
 * afresh, so a result should be used at once and not kept across frames.
 */
#include "apps/stillhunt-sim/paths.hpp"

#include <fmt/format.h>

#include "apps/stillhunt-sim/script/lexer.hpp"
#include "apps/stillhunt-sim/script/overloaded.hpp"
#include "platform/engine/core/world.hpp"

namespace sim {
namespace {

// An empty reference and one to a destroyed object both fail, with different reasons; what names
// the field for the message.
FoundObject from_ref(const engine::ObjectRef& ref, const std::string& what) {
  if (engine::SceneObject* g = ref.get()) return {g, {}};
  return {nullptr, fmt::format("{} {}", what, ref.empty() ? "is empty" : "is destroyed")};
}

// Without an instance number the class must have exactly one live behaviour; with one, that entry
// of the live list is taken.
FoundObject from_class(const engine::World& world, const ClassRoot& root) {
  if (!root.instance) {
    FoundBehaviour one = one_live(world, root.class_name);
    if (!one) return {nullptr, std::move(one.why)};
    return {&one.behaviour->scene_object(), {}};
  }
  const auto live = world.behaviours_of(root.class_name);
  const auto n = static_cast<std::size_t>(*root.instance);
  // Numbers count from 0, so with 2 live behaviours #1 is the last and #2 fails. The cast turns a
  // negative number into a huge one, which this check refuses as well.
  if (n >= live.size())
    return {nullptr,
            fmt::format("{}#{} with {} live {}", root.class_name, n, live.size(), root.class_name)};
  return {&live[n]->scene_object(), {}};
}

// The behaviour holding the field must be the only live one of its class. Its field then leads to
// an object, which may lie anywhere in the world.
FoundObject from_field(const engine::World& world, const FieldRoot& root) {
  FoundBehaviour one = one_live(world, root.class_name);
  if (!one) return {nullptr, std::move(one.why)};
  const engine::FieldInfo* field = one.behaviour->class_info().field(root.field);
  const std::string name = root.class_name + "." + root.field;
  if (field == nullptr)
    return {nullptr, fmt::format("no field {} on {}", root.field, root.class_name)};
  const engine::FieldValue value = field->get(*one.behaviour);
  // The index must suit the field: a list without an index and a single reference with one are
  // both refused, each with its own reason.
  if (!root.index) {
    if (const auto* ref = std::get_if<engine::ObjectRef>(&value)) return from_ref(*ref, name);
    return {nullptr, fmt::format("{} is not an object reference", name)};
  }
  const auto* list = std::get_if<std::vector<engine::ObjectRef>>(&value);
  if (list == nullptr) return {nullptr, fmt::format("{} is not a list of objects", name)};
  const auto i = static_cast<std::size_t>(*root.index);
  if (i >= list->size())
    return {nullptr, fmt::format("{}[{}] with {} entries", name, i, list->size())};
  return from_ref((*list)[i], fmt::format("{}[{}]", name, i));
}

FoundObject from_name(const engine::World& world, const NameRoot& root) {
  if (engine::SceneObject* g = world.find_any(root.name)) return {g, {}};
  return {nullptr, fmt::format("no object named {}", quote_text(root.name))};
}

}  // namespace

// Refuses to pick one of several: with 3 live the caller gets a reason and no behaviour, so a
// script has to say which one it means.
FoundBehaviour one_live(const engine::World& world, std::string_view class_name) {
  const auto live = world.behaviours_of(class_name);
  if (live.size() == 1) return {live.front(), {}};
  if (live.empty()) return {nullptr, fmt::format("no live {}", class_name)};
  return {nullptr, fmt::format("{} live {}, not one", live.size(), class_name)};
}

// Used for reading and setting fields and for calling operations. An instance number lifts the
// demand for a single live behaviour.
FoundBehaviour member_owner(const engine::World& world, const MemberRef& member) {
  if (!member.instance) return one_live(world, member.class_name);
  const auto live = world.behaviours_of(member.class_name);
  const auto n = static_cast<std::size_t>(*member.instance);
  if (n >= live.size())
    return {nullptr, fmt::format("{}#{} with {} live {}", member.class_name, n, live.size(),
                                 member.class_name)};
  return {live[n], {}};
}

FoundObject resolve(const engine::World& world, const Path& path) {
  FoundObject found = std::visit(Overloaded{
                                     [&](const ClassRoot& r) { return from_class(world, r); },
                                     [&](const FieldRoot& r) { return from_field(world, r); },
                                     [&](const NameRoot& r) { return from_name(world, r); },
                                 },
                                 path.root);
  // With no child steps the root's result is returned as it is, failed or not. Otherwise each step
  // goes one level down from the object reached so far, so children 2 then 0 mean the first child
  // of the third child.
  for (const int step : path.children) {
    if (!found) return found;
    const engine::Transform& t = found.object->transform();
    const auto i = static_cast<std::size_t>(step);
    // Checked before child() is called, and the message names the parent where the path broke off,
    // not the root.
    if (i >= t.child_count())
      return {nullptr, fmt::format("child {} of {} with {} children", step,
                                   quote_text(found.object->name()), t.child_count())};
    found.object = &t.child(static_cast<std::ptrdiff_t>(i)).scene_object();
  }
  return found;
}

}  // namespace sim

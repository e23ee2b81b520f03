#include "platform/kit/view/view_rig.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/engine/render/render_list.hpp"

namespace kit {

ViewRig* find_view_rig(engine::World& world) {
  // Looked up, never created: this runs from trigger reports inside a phase.
  // Cameras enter the render list as they are enabled, so a world with a
  // main camera has one.
  const auto* list = world.find_system<engine::RenderList>();
  const engine::Camera* camera = list != nullptr ? list->main_camera() : nullptr;
  if (camera == nullptr) return nullptr;
  for (const auto& c : camera->scene_object().components())
    if (auto* rig = dynamic_cast<ViewRig*>(c.get())) return rig;
  return nullptr;
}

ViewRig* ViewRigRef::get(engine::World& world) {
  if (engine::Component* c = rig_.get()) return dynamic_cast<ViewRig*>(c);
  ViewRig* rig = find_view_rig(world);
  rig_ = dynamic_cast<engine::Component*>(rig);
  return rig;
}

}  // namespace kit

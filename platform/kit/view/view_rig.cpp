#include "platform/kit/view/view_rig.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/engine/render/render_state.hpp"

namespace kit {

ViewRig* find_view_rig(engine::World& world) {
  const engine::Camera* camera = world.system<engine::RenderState>().main_camera();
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

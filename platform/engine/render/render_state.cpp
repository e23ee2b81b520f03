/*
 * Keeps one camera pose between calls and recomputes it when the transform watch reports a change
 * or another camera asks. The watch reader is claimed on first use, survives scene unloads and is
 * given back on destruction.
 */
#include "platform/engine/render/render_state.hpp"

#include "platform/engine/core/transform_watch.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/engine/render/render_list.hpp"

namespace engine {

Camera* RenderState::main_camera() const {
  const RenderList* list = world_->find_system<RenderList>();
  return list != nullptr ? list->main_camera() : nullptr;
}

RenderState::~RenderState() {
  if (pose_reader_ >= 0) world_->transform_watch().remove_reader(pose_reader_, *world_);
}

RenderState::CameraPose RenderState::camera_pose(Camera& camera) {
  Transform& t = camera.transform();
  TransformWatch& watch = world_->transform_watch();
  if (pose_reader_ < 0 && pose_watching_) {
    pose_reader_ = watch.add_reader(/*marked_only=*/true);
    pose_watching_ = pose_reader_ >= 0;
  }
  // With no reader to report changes, the pose is worked out on every call.
  if (pose_reader_ < 0) return {t.position(), t.forward()};
  // Taking hands over the changes since the last call, so the pose must be refreshed in this same
  // call.
  const TransformWatch::Taken changed = watch.take(pose_reader_, *world_);
  const ObjectId id = camera.scene_object().id();
  if (changed.overflowed || !changed.objects->empty() || id != pose_object_) {
    // Marks on a former path only cost a needless refresh when that object changes.
    for (Transform* p = &t; p != nullptr; p = p->parent())
      TransformWatch::mark_interest(pose_reader_, *p);
    pose_object_ = id;
    pose_ = {t.position(), t.forward()};
  }
  return pose_;
}

void RenderState::scene_unloaded() {
  // The assignment below resets every field. The temporary holds no reader, so its destructor
  // gives none back.
  const glm::vec2 keep_screen = screen_size;
  const int keep_reader = pose_reader_;
  const bool keep_watching = pose_watching_;
  *this = RenderState(*world_);
  screen_size = keep_screen;
  // The watch keeps its reader; the kept pose went with the scene.
  pose_reader_ = keep_reader;
  pose_watching_ = keep_watching;
}

}  // namespace engine

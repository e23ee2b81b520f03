/*
 * Hands the view from the player's camera to the photo camera and back. Enter() copies the pose
 * and lens, swaps cameras and panels and sets photoActive; Leave() swaps them back. That flag
 * pairs the calls: a second Enter() in a row, or a Leave() with no Enter() before it, returns at
 * once.
 */
#include "game/camera/photo_mode.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_components.hpp"

namespace game {

const engine::ClassInfo& PhotoMode::class_info() const {
  using P = PhotoMode;
  static const engine::ClassInfo info = engine::ClassInfoBuilder<P>("PhotoMode")
                                            .field("photoCamera", &P::photoCamera)
                                            .field("playerCamera", &P::playerCamera)
                                            .field("pausePanel", &P::pausePanel)
                                            .field("photoPanel", &P::photoPanel)
                                            .field("photoActive", &P::photoActive)
                                            .op("Enter", &P::Enter)
                                            .op("Leave", &P::Leave)
                                            .build();
  return info;
}

void PhotoMode::Enter() {
  if (photoActive) return;
  // Both cameras are looked up before anything is changed. The panels are optional by contrast:
  // each is tested where it is used, and an absent one is skipped.
  engine::Camera& player = playerCamera.checked();
  engine::SceneObject& photo = photoCamera.checked();
  // Start from the player's view, with its lens.
  const engine::Transform& from = player.transform();
  photo.transform().set_position_and_rotation(from.position(), from.rotation());
  // A photo object without a Camera still takes the pose and is activated; only the lens copy is
  // left out.
  if (auto* lens = photo.get_component<engine::Camera>()) {
    lens->field_of_view = player.field_of_view;
    lens->near_plane = player.near_plane;
    lens->far_plane = player.far_plane;
    lens->main = true;
  }
  player.set_enabled(false);  // the photo camera is the main one now
  photo.set_active(true);
  if (engine::SceneObject* p = pausePanel.get()) p->set_active(false);
  if (engine::SceneObject* p = photoPanel.get()) p->set_active(true);
  photoActive = true;
}

void PhotoMode::Leave() {
  if (!photoActive) return;
  photoActive = false;
  if (engine::SceneObject* p = photoPanel.get()) p->set_active(false);
  if (engine::SceneObject* p = pausePanel.get()) p->set_active(true);
  if (engine::SceneObject* photo = photoCamera.get()) photo->set_active(false);
  playerCamera.checked().set_enabled(true);
}

}  // namespace game

/*
 * Registers Dismiss under the name that a button's operation gives, and closes a notice by
 * deactivating the object, so it can be shown again later.
 */
#include "game/menu/dismiss_notice.hpp"

#include "platform/engine/core/scene_object.hpp"

namespace game {

const engine::ClassInfo& DismissNotice::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<DismissNotice>("DismissNotice")
                                            .op("Dismiss", &DismissNotice::Dismiss)
                                            .build();
  return info;
}

void DismissNotice::Dismiss() {
  scene_object().set_active(false);
}

}  // namespace game

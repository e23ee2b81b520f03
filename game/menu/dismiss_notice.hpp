#pragma once
// A notice that its own button closes: the operation Dismiss hides the object the
// behaviour sits on. The menu's failed-video notice uses it; nothing else hides that notice.

#include "platform/engine/core/behaviour.hpp"

namespace game {

class DismissNotice : public engine::Behaviour {
 public:
  const engine::ClassInfo& class_info() const override;
  void Dismiss();
};

}  // namespace game

#pragma once
// A panel button that clicks: its UI button presses this behaviour, which
// plays the click of the source beside it to its end (heard even when the
// press hides the panel) and then calls `operation` on `target`.

#include <string>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace engine {
class AudioSourceComponent;
}

namespace game {

class UiClick final : public engine::Behaviour {
 public:
  engine::Handle<engine::Behaviour> target;
  std::string operation;
  engine::Handle<engine::AudioSourceComponent> click;

  const engine::ClassInfo& class_info() const override;

  // The click, then the operation. A target without the operation is logged.
  void Press();
};

}  // namespace game

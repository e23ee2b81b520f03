/*
 * Plays a click and then calls an operation by name on another behaviour, logging when the target
 * is gone or does not know the name.
 */
#include "game/level/ui_click.hpp"

#include "platform/engine/components/audio_source_component.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"

namespace game {

const engine::ClassInfo& UiClick::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<UiClick>("UiClick")
                                            .field("target", &UiClick::target)
                                            .field("operation", &UiClick::operation)
                                            .field("click", &UiClick::click)
                                            .op("Press", &UiClick::Press)
                                            .build();
  return info;
}

void UiClick::Press() {
  // Comes before the operation, which may hide this panel. A missing source only makes the press
  // silent.
  if (engine::AudioSourceComponent* source = click.get()) source->play_to_end();
  engine::Behaviour* b = target.get();
  if (b == nullptr) {
    engine::log_line("\"" + scene_object().name() + "\" has no target for " + operation);
    return;
  }
  // The name is resolved at the time of the press, so a misspelt operation shows up here, in the
  // log, with the target's class.
  if (!world().call_operation(*b, operation, 0))
    engine::log_line("\"" + scene_object().name() + "\": " + std::string(b->class_info().name) +
                     " has no operation " + operation);
}

}  // namespace game

#pragma once
// The reward notice: tells the player how the latest rewarded video ended,
// from the saved key "reward", whether or not its scene asked for a video, and
// resets the key to 0 once it has shown an outcome. Behaviours update in
// creation order, so a scene's waiting reader of "reward" must be created
// before its notice to take an outcome first.

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/ui/widgets.hpp"

namespace engine {
class World;
}

namespace game {

class ShowReward : public engine::Behaviour {
 public:
  engine::Handle<engine::Text> Result;

  const engine::ClassInfo& class_info() const override;

 protected:
  void start() override;
  void update() override;
};

// A notice object ("RewardNotice": widget, text, ShowReward) on the screen's
// upper middle. Call it after the scene's waiting reader of "reward" exists.
ShowReward& create_reward_notice(engine::World& world);

}  // namespace game

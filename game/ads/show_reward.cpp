#include "game/ads/show_reward.hpp"

#include "game/common/progress_keys.hpp"
#include "platform/engine/core/world.hpp"

namespace game {

const engine::ClassInfo& ShowReward::class_info() const {
  static const engine::ClassInfo info = engine::ClassInfoBuilder<ShowReward>("ShowReward")
                                            .field("Result", &ShowReward::Result)
                                            .build();
  return info;
}

void ShowReward::start() {
  Result->set_text("Loaded");
}

void ShowReward::update() {
  Progress progress(world().store());
  if (progress.get(Key::Reward) == 1) {
    Result->set_text("Congratulation you got your reward");
  } else if (progress.get(Key::Reward) == 2) {
    Result->set_text("Sorry! Video failed to load");
  } else {
    return;
  }
  progress.set(Key::Reward, 0);
}

ShowReward& create_reward_notice(engine::World& world) {
  engine::SceneObject& object = world.create_object("RewardNotice");
  object.set_layer(5);  // UI
  // A quiet line along the bottom, just above the banner's band: it reads
  // "Loaded" until a video's outcome replaces it, and must not cover the
  // panels' own texts.
  object.add_component<engine::Widget>().rect =
      engine::UiRect::centred({0.5f, 0.f}, {600.f, 40.f}, {0.f, 128.f});
  auto& text = object.add_component<engine::Text>();
  text.size = 30.f;
  text.align = engine::Text::Align::Center;
  text.color = {1.f, 1.f, 1.f, 0.8f};
  auto& notice = object.add_component<ShowReward>();
  notice.Result = &text;
  return notice;
}

}  // namespace game

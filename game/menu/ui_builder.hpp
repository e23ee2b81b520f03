#pragma once
// Helpers that declare the menu's widgets: panels, texts, buttons (whose label text is
// always child 0), image buttons and bars. Rectangles are in screen fractions with pixel
// sizes at the 1920x1080 reference, origin at the bottom left.

#include <cstdint>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/widgets.hpp"

namespace game::ui {

namespace palette {
inline constexpr glm::vec4 kClear{0.f, 0.f, 0.f, 0.f};
inline constexpr glm::vec4 kDim{0.f, 0.f, 0.f, 0.55f};  // behind a dialog, over the menu
inline constexpr glm::vec4 kDialog{0.11f, 0.14f, 0.12f, 0.96f};
inline constexpr glm::vec4 kOpaque{0.06f, 0.08f, 0.07f, 1.f};
inline constexpr glm::vec4 kBar{0.f, 0.f, 0.f, 0.45f};
inline constexpr glm::vec4 kButton{0.22f, 0.38f, 0.24f, 0.95f};
inline constexpr glm::vec4 kAccent{0.85f, 0.55f, 0.15f, 0.95f};
inline constexpr glm::vec4 kQuiet{0.3f, 0.3f, 0.32f, 0.95f};
inline constexpr glm::vec4 kText{0.96f, 0.95f, 0.9f, 1.f};
inline constexpr glm::vec4 kGold{1.f, 0.84f, 0.3f, 1.f};
}  // namespace palette

// Text sizes in reference pixels: a phone held in landscape shows 1080 reference pixels
// over about 7 cm, so 40 reads comfortably and nothing goes below 30.
namespace size {
inline constexpr float kTitle = 110.f;
inline constexpr float kHeading = 64.f;
inline constexpr float kButton = 48.f;
inline constexpr float kBody = 40.f;
inline constexpr float kSmall = 32.f;
}  // namespace size

engine::SceneObject& panel(engine::World& world, engine::Transform& parent, std::string name,
                           engine::UiRect rect, glm::vec4 background, bool active);

engine::SceneObject& text(engine::World& world, engine::Transform& parent, std::string name,
                          std::string words, engine::UiRect rect, float text_size,
                          glm::vec4 color = palette::kText,
                          engine::Text::Align align = engine::Text::Align::Center);

struct ButtonDesc {
  std::string name;
  std::string label;
  engine::UiRect rect;
  std::string operation;
  std::optional<std::int32_t> argument{};
  glm::vec4 background = palette::kButton;
  float text_size = size::kButton;
};
// A button bound to `target`'s operation, with its label text as child 0.
engine::SceneObject& button(engine::World& world, engine::Transform& parent,
                            engine::Behaviour& target, const ButtonDesc& desc);

// A horizontal bar from 0 to 1.
engine::Slider& bar(engine::World& world, engine::Transform& parent, std::string name,
                    engine::UiRect rect);

}  // namespace game::ui

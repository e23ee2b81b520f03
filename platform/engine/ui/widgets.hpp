#pragma once
// UI widgets as components: the scene declares them headless; the window lays
// out and draws the active ones; scripts read the same data.

#include <cstdint>
#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/ui/rect.hpp"

namespace engine {

// Placement and background of a UI element; a panel is a widget with a
// visible background.
class Widget : public Component {
 public:
  UiRect rect;
  glm::vec4 background{0.f, 0.f, 0.f, 0.f};  // RGBA; alpha 0 draws nothing
  // False for decoration drawn over the view (a crosshair, a scope's mask):
  // clicks and touches pass through it to what lies under it.
  bool takes_input = true;
  std::unique_ptr<Component> clone() const override { return std::make_unique<Widget>(*this); }
  const char* kind_name() const override { return "Widget"; }
};

class Text : public Component {
 public:
  std::string text;
  float size = 36.f;  // pixels at the reference resolution
  glm::vec4 color{1.f, 1.f, 1.f, 1.f};
  enum class Align : std::uint8_t { Left, Center, Right } align = Align::Center;

  void set_text(std::string t) { text = std::move(t); }
  std::unique_ptr<Component> clone() const override { return std::make_unique<Text>(*this); }
  const char* kind_name() const override { return "Text"; }
};

class Slider : public Component {
 public:
  float min_value = 0.f;
  float max_value = 1.f;
  glm::vec4 fill_color{0.3f, 0.8f, 0.3f, 1.f};

  float value() const { return value_; }
  // Clamped to [min_value, max_value], as a bar can show nothing else.
  void set_value(float v);
  std::unique_ptr<Component> clone() const override { return std::make_unique<Slider>(*this); }
  const char* kind_name() const override { return "Slider"; }

 private:
  float value_ = 0.f;
};

// A picture by sprite id; the front end maps ids to drawings.
class Image : public Component {
 public:
  std::string sprite;
  glm::vec4 tint{1.f, 1.f, 1.f, 1.f};
  std::unique_ptr<Component> clone() const override { return std::make_unique<Image>(*this); }
  const char* kind_name() const override { return "Image"; }
};

// A button bound to one public operation of a behaviour, by name, with an
// optional integer argument. Pressing it goes through the world so errors and
// the transcript are handled like any other call.
class Button : public Component {
 public:
  Handle<Behaviour> target;
  std::string operation;
  std::optional<std::int32_t> argument;
  bool interactable = true;

  // True when the press reached an operation.
  bool press();
  std::unique_ptr<Component> clone() const override { return std::make_unique<Button>(*this); }
  const char* kind_name() const override { return "Button"; }
};

// A surface of the on-screen touch controls that the window reads itself
// rather than as a button press. A move pad turns a finger's offset from its
// centre into the move axes; a look pad turns a finger's drag into the look
// axes (and, while one is up, the mouse looks and fires in the window); a held
// button keeps a virtual button of the touch input down while a finger is on
// it. Each finger is tracked on its own, so several work at once.
class TouchControl : public Component {
 public:
  enum class Kind : std::uint8_t { MovePad, LookPad, HeldButton } kind = Kind::HeldButton;
  std::string button;  // virtual button name for a held button, e.g. "Fire"

  std::unique_ptr<Component> clone() const override {
    return std::make_unique<TouchControl>(*this);
  }
  const char* kind_name() const override { return "TouchControl"; }
};

}  // namespace engine

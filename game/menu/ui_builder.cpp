/*
 * Builds menu widgets as scene objects, each resting on panel(), which creates the object, puts it
 * on its parent's layer and gives it a Widget. The text, button and bar builders add their own
 * component to that object, and a button also gets a text object beneath it.
 */
#include "game/menu/ui_builder.hpp"

namespace game::ui {

engine::SceneObject& panel(engine::World& world, engine::Transform& parent, std::string name,
                           engine::UiRect rect, glm::vec4 background, bool active) {
  engine::SceneObject& g = world.create_object(std::move(name), &parent);
  g.set_layer(parent.scene_object().layer());
  auto& w = g.add_component<engine::Widget>();
  w.rect = rect;
  w.background = background;
  g.set_active(active);
  return g;
}

engine::SceneObject& text(engine::World& world, engine::Transform& parent, std::string name,
                          std::string words, engine::UiRect rect, float text_size, glm::vec4 color,
                          engine::Text::Align align) {
  engine::SceneObject& g = panel(world, parent, std::move(name), rect, palette::kClear, true);
  auto& t = g.add_component<engine::Text>();
  t.text = std::move(words);
  t.size = text_size;
  t.color = color;
  t.align = align;
  return g;
}

engine::SceneObject& button(engine::World& world, engine::Transform& parent,
                            engine::Behaviour& target, const ButtonDesc& desc) {
  // The label has to be the first child made under this object to be child 0, so extra children
  // can be added only after button() returns.
  engine::SceneObject& g = panel(world, parent, desc.name, desc.rect, desc.background, true);
  auto& b = g.add_component<engine::Button>();
  b.target = &target;
  b.operation = desc.operation;
  b.argument = desc.argument;
  // The label covers the button exactly; it is child 0, where scripts and the menu look.
  text(world, g.transform(), desc.name + " Text", desc.label, desc.rect, desc.text_size);
  return g;
}

engine::Slider& bar(engine::World& world, engine::Transform& parent, std::string name,
                    engine::UiRect rect) {
  engine::SceneObject& g = panel(world, parent, std::move(name), rect, palette::kClear, true);
  auto& s = g.add_component<engine::Slider>();
  // Gunstatus sets these bars to (Gunindex + 1) / count, so with five guns the first shows 0.2 and
  // the last fills the bar at 1.
  s.min_value = 0.f;
  s.max_value = 1.f;
  s.fill_color = palette::kAccent;
  return s;
}

}  // namespace game::ui

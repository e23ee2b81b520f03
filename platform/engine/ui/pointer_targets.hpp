#pragma once
// Which widget a point of the screen reaches, and which buttons a pad or the
// keyboard can move between. Drawing order is creation order, so the last
// active widget under a point is the one on top, and it alone takes the input:
// a dialog's shaded panel stops a click from reaching the buttons behind it.
//
// Points and rectangles are screen pixels with the origin at the bottom left,
// as UiRect::resolve gives them.

#include <glm/vec2.hpp>
#include <vector>

#include "platform/engine/core/handle.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace engine {

class World;

// True for a widget that stops input where it lies: a button, a bar, a picture,
// a touch control or anything with a visible background. Bare texts, clear
// panels and decoration (Widget::takes_input false) let input through to what
// lies under them.
bool takes_input(const SceneObject& object);

// The topmost active widget that takes input at the point, or nullptr.
SceneObject* topmost_at(const World& world, glm::vec2 screen, glm::vec2 point);

// The interactable buttons a player can reach now: active, and on top at their
// own centre (a button under an open dialog is not reachable). Drawing order.
std::vector<Handle<SceneObject>> reachable_buttons(const World& world, glm::vec2 screen);

// The button to move to from `from` in direction `dir` (a unit step such as
// {1, 0} for right): the nearest one whose centre lies within 60 degrees of the
// direction, distance along the direction counting less than across it. Empty
// when none lies that way. With `from` empty, the first reachable button.
Handle<SceneObject> next_focus(const std::vector<Handle<SceneObject>>& buttons,
                               const Handle<SceneObject>& from, glm::vec2 dir, glm::vec2 screen);

}  // namespace engine

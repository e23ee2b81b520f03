#pragma once
// The virtual buttons and axes the game reads. The window maps keys, mouse, touch controls and
// gamepads onto these; scripts feed them by the same text.

#include <array>
#include <string_view>

namespace touch::names {

// Axes, each in [-1, 1] except the look and scroll axes, which carry this frame's motion.
inline constexpr std::string_view horizontal = "Horizontal";
inline constexpr std::string_view vertical = "Vertical";
inline constexpr std::string_view mouse_x = "Mouse X";
inline constexpr std::string_view mouse_y = "Mouse Y";
inline constexpr std::string_view mouse_scroll_wheel = "Mouse Scroll Wheel";

// Buttons.
inline constexpr std::string_view fire = "Fire";
inline constexpr std::string_view aim = "Aim";
inline constexpr std::string_view reload = "Reload";
inline constexpr std::string_view use = "Use";
inline constexpr std::string_view jump = "Jump";
inline constexpr std::string_view sprint = "Sprint";
inline constexpr std::string_view crouch = "Crouch";
inline constexpr std::string_view prone = "Prone";
inline constexpr std::string_view lean_left = "Lean Left";
inline constexpr std::string_view lean_right = "Lean Right";
inline constexpr std::string_view toggle_camera = "Toggle Camera";
inline constexpr std::string_view throw_grenade = "Throw Grenade";
inline constexpr std::string_view melee_attack = "Melee Attack";
inline constexpr std::string_view pause = "Pause";

inline constexpr std::array<std::string_view, 5> axes = {horizontal, vertical, mouse_x, mouse_y,
                                                         mouse_scroll_wheel};
inline constexpr std::array<std::string_view, 14> buttons = {
    fire,  aim,       reload,     use,           jump,          sprint,       crouch,
    prone, lean_left, lean_right, toggle_camera, throw_grenade, melee_attack, pause};

}  // namespace touch::names

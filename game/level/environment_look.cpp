/*
 * Copies this component's fog and ambient fields into the world's shared RenderState once per
 * enable. Editing a field later has no effect until the next enable, and the values stay until
 * something else writes them, so the last one enabled wins.
 */
#include "game/level/environment_look.hpp"

#include "platform/engine/render/render_state.hpp"

namespace game {

const engine::ClassInfo& EnvironmentLook::class_info() const {
  static const engine::ClassInfo info =
      engine::ClassInfoBuilder<EnvironmentLook>("EnvironmentLook")
          .field("fog", &EnvironmentLook::fog)
          .field("fog_color", &EnvironmentLook::fog_color)
          .field("fog_density", &EnvironmentLook::fog_density)
          .field("ambient", &EnvironmentLook::ambient)
          .field("ground_ambient", &EnvironmentLook::ground_ambient)
          .build();
  return info;
}

void EnvironmentLook::on_enable() {
  auto& state = world().system<engine::RenderState>();
  state.fog = fog;
  state.fog_color = fog_color;
  state.fog_density = fog_density;
  state.ambient = ambient;
  state.ground_ambient = ground_ambient;
}

}  // namespace game

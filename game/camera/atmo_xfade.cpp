/*
 * Trigger events from the player's collider set the fade state and start a routine, which moves
 * sky, light and fog one step a frame toward the dark or bright targets. Both routines share step,
 * which blends from the values as they stand, so a reversal needs no stored starting point. The
 * state has to be set before the routine starts, because each loop runs only while it matches.
 * Progress is judged by the light's intensity alone; tint and fog have no end test of their own.
 */
#include "game/camera/atmo_xfade.hpp"

#include "platform/engine/components/collider.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/interpolation.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/engine/render/render_state.hpp"

namespace game {

namespace {
constexpr std::string_view kTint = "_Tint";
constexpr std::string_view kPlayerMaterial = "Player";
constexpr float kFirstStep = 0.00001f;  // t of a fade's first step

glm::vec4 rgba(glm::vec3 c) {
  return {c, 1.f};
}
}  // namespace

const engine::ClassInfo& AtmoXfade::class_info() const {
  using A = AtmoXfade;
  static const engine::ClassInfo info = engine::ClassInfoBuilder<A>("AtmoXfade")
                                            .field("skyBright", &A::skyBright)
                                            .field("skyDark", &A::skyDark)
                                            .field("dirLight", &A::dirLight)
                                            .field("lightBright", &A::lightBright)
                                            .field("lightDark", &A::lightDark)
                                            .field("minLightIntensity", &A::minLightIntensity)
                                            .field("maxLightIntensity", &A::maxLightIntensity)
                                            .state("curIntensity", &A::curIntensity)
                                            .field("useRenderFog", &A::useRenderFog)
                                            .field("fogBright", &A::fogBright)
                                            .field("fogDark", &A::fogDark)
                                            .field("minFog", &A::minFog)
                                            .field("maxFog", &A::maxFog)
                                            .field("fadeState", &A::fadeState)
                                            .field("fadeTime", &A::fadeTime)
                                            .build();
  return info;
}

void AtmoXfade::start() {
  if (skyMat) skyMat->set_color(kTint, skyBright);
  if (engine::Light* light = dirLight.get()) light->color = glm::vec3(lightBright);
  auto& render = world().system<engine::RenderState>();
  // Switches fog for the whole scene, not just for the inside of the volume.
  render.fog = useRenderFog;
  if (useRenderFog) render.fog_color = glm::vec3(fogBright);
  // The light's intensity and the fog's density stay as the scene has them.
  curIntensity = maxLightIntensity;
}

bool AtmoXfade::is_player(const engine::Collider& c) {
  return !c.material.empty() && c.material == kPlayerMaterial;
}

void AtmoXfade::on_trigger_enter(engine::Collider& other) {
  if (!is_player(other)) return;
  fadeState = FadeState::FadeDark;
  start_routine("FadeDark", FadeDark());
}

void AtmoXfade::on_trigger_exit(engine::Collider& other) {
  if (!is_player(other)) return;
  fadeState = FadeState::FadeBright;
  start_routine("FadeBright", FadeBright());
}

void AtmoXfade::step(glm::vec4 sky, glm::vec4 light_color, float intensity, glm::vec4 fog,
                     float density, float t) {
  namespace m = engine::math;
  // Sky, then light: a missing one ends the routine at that step.
  engine::Material& mat = skyMat ? *skyMat : throw engine::MissingReference("skyMat is not set");
  // A material that has no tint yet fades from transparent black.
  mat.set_color(kTint, m::lerp(mat.get_color(kTint).value_or(glm::vec4(0.f)), sky, t));
  engine::Light& light = dirLight.checked();
  light.color = glm::vec3(m::lerp(rgba(light.color), light_color, t));
  // Read before the write below, so curIntensity trails the light by one step. Once the light
  // reaches its target, the loop therefore takes one more step, which reads the final value and
  // lets the loop end.
  curIntensity = light.intensity;
  light.intensity = m::smooth_step(curIntensity, intensity, t);
  if (useRenderFog) {
    auto& render = world().system<engine::RenderState>();
    render.fog_color = glm::vec3(m::lerp(rgba(render.fog_color), fog, t));
    render.fog_density = m::smooth_step(render.fog_density, density, t);
  }
}

// The loop tests the intensity read at the start of the previous step.
engine::Routine AtmoXfade::FadeDark() {
  // Local to the routine, so each fade begins again from almost 0. With a fadeTime of 80 s and
  // frames of 0.02 s, t grows by 0.00025 a frame and stands near 0.05 after 4 s.
  float t = kFirstStep;
  while (fadeState == FadeState::FadeDark && minLightIntensity < curIntensity) {
    step(skyDark, lightDark, minLightIntensity, fogDark, maxFog, t);
    co_await engine::next_frame();
    t += world().clock().dt() / fadeTime;
  }
}

engine::Routine AtmoXfade::FadeBright() {
  float t = kFirstStep;
  // Mirrors FadeDark with a rising intensity, and aims at minFog because the fog is thinner
  // outside. If curIntensity already equals maxLightIntensity, as start leaves it, no step is
  // taken.
  while (fadeState == FadeState::FadeBright && curIntensity < maxLightIntensity) {
    step(skyBright, lightBright, maxLightIntensity, fogBright, minFog, t);
    co_await engine::next_frame();
    t += world().clock().dt() / fadeTime;
  }
}

}  // namespace game

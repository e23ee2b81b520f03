#pragma once
// A dark place: a trigger volume that fades the sky's tint, the sun and the
// scene fog toward dark values while the player is inside and back toward
// bright ones when the player leaves. The player is known by the physics
// material "Player" on its collider; any other collider is ignored.
//
// Each fade step moves the values a growing fraction t of the remaining way
// (t grows by frame time / fadeTime from almost 0), so a fade starts very
// gently and speeds up. Entering and leaving in quick succession hands the
// fade to the newer routine from wherever the values stand; the older one
// ends at its next test. Colours are RGBA in [0, 1].

#include <glm/vec4.hpp>

#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/render/material.hpp"

namespace engine {
class Light;
}

namespace game {

enum class FadeState : std::int32_t { FadeDark = 0, FadeBright = 1 };

class AtmoXfade final : public engine::Behaviour {
 public:
  static constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.f};
  static constexpr glm::vec4 kBlack{0.f, 0.f, 0.f, 1.f};

  engine::MaterialRef skyMat;  // its "_Tint" is faded
  glm::vec4 skyBright = kGrey;
  glm::vec4 skyDark = kBlack;
  engine::Handle<engine::Light> dirLight;
  glm::vec4 lightBright = kGrey;
  glm::vec4 lightDark = kBlack;
  float minLightIntensity = 0.2f;   // inside
  float maxLightIntensity = 0.85f;  // outside

 private:
  float curIntensity = 0.85f;  // the light's intensity at the last fade step

 public:
  bool useRenderFog = true;
  glm::vec4 fogBright = kGrey;
  glm::vec4 fogDark = kBlack;
  float minFog = 0.004f;  // density outside, per metre
  float maxFog = 0.02f;   // density inside, per metre
  FadeState fadeState = FadeState::FadeBright;
  float fadeTime = 80.f;  // s over which the fade fraction grows from 0 to 1

  const engine::ClassInfo& class_info() const override;

 protected:
  void start() override;
  void on_trigger_enter(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;

 private:
  static bool is_player(const engine::Collider& c);
  engine::Routine FadeDark();
  engine::Routine FadeBright();
  // One step of either fade toward the given targets, at fraction t.
  void step(glm::vec4 sky, glm::vec4 light, float intensity, glm::vec4 fog, float density, float t);
};

}  // namespace game

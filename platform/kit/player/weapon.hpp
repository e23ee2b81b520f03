#pragma once
// One of the player's weapons: its magazine and reserve, the fire-rate gate,
// the shot's ray from the main camera and what a hit does.
//
// Times (burstStart, releaseTimer) are game-time stamps in seconds; -16
// stands for a time long past. The weapon inventory draws a weapon, which
// stamps the time from which readyTime counts.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/components/raycast_hit.hpp"
#include "platform/engine/core/behaviour.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace engine {
class AudioSourceComponent;
}

namespace kit {

// Decides the shot's sound; the spread and ballistics are tuning fields.
enum class WeaponKind : std::int32_t { rifle = 0, shotgun = 1, bow = 2 };

// The clip a shot plays: by kind, muffled for a silenced firearm.
std::string_view fire_sound_name(WeaponKind kind, bool silenced);

class Weapon final : public engine::Behaviour {
 public:
  static constexpr float kLongAgo = -16.f;

  bool owned = false;             // bought; only owned weapons can be drawn
  std::int32_t ammo = 0;          // reserve rounds outside the magazine
  std::int32_t magazine = 0;      // rounds loaded
  std::int32_t magazineSize = 5;  // rounds the magazine holds
  float damage = 50.f;            // hit points one hit takes from a character's health
  float range = 300.f;            // metres the shot's ray reaches
  float fireRate = 1.f;           // shots per second at most
  float burstStart = kLongAgo;    // game time of the current burst's first shot
  bool silenced = false;          // animals do not hear its shots
  bool scopeForcesFirstPerson = false;
  float readyTime = 0.5f;         // seconds after being drawn before it fires
  float releaseTimer = kLongAgo;  // game time of the last shot or trigger release
  float meleeSwingDelay = 0.f;    // seconds of a melee swing; 0: the weapon has none
  float recoil = 1.f;             // degrees the view kicks up per shot (read by the look)
  float spread = 0.f;             // degrees: half-angle of the cone each pellet leaves in
  std::int32_t pellets = 1;       // rays per shot (a shotgun's shot), each within the spread
  std::int32_t hitMask = -1;      // layer mask the shot's ray tests (all bits: every layer)
  WeaponKind kind = WeaponKind::rifle;

  // Called for every hit of this weapon, with the object that holds the hit
  // collider, before the weapon's own damage handling. Returns whether a hit
  // handler on that very object took the hit. Set by the level scene.
  std::function<bool(engine::SceneObject& hit_object)> on_hit;
  // Called for every pellet that strikes something, with the world point and
  // the surface normal there (for the impact's look), before any hit handling.
  std::function<void(glm::vec3 point, glm::vec3 normal, engine::SceneObject& struck)> on_impact;

  // Sound: each shot plays shotClip and a reload that moves rounds plays
  // reloadClip, as one-shots of `audio`. Either may be empty (silent).
  engine::ClipRef shotClip;
  engine::ClipRef reloadClip;
  engine::Handle<engine::AudioSourceComponent> audio;

  const engine::ClassInfo& class_info() const override;

  // One shot: needs the weapon ready, a round in the magazine and the
  // fire-rate interval since the last shot. Spends the round, stamps the
  // burst and casts one ray per pellet; every object struck is one hit(),
  // with the pellets that struck it. False when it could not fire.
  bool fire();
  // Fills the magazine from the reserve, as far as the reserve goes.
  void reload();
  // The per-hit path of a shot: the on_hit hook once, then damage x pellets
  // on a CharacterHealth of the object or of a parent. Spends nothing.
  void hit(engine::SceneObject& hit_object, std::int32_t pellets_struck = 1);

  // The inventory's draw: readyTime counts from now.
  void drawn();
  bool ready() const;
  // A new shot now would start a new burst.
  bool burst_over() const;
  std::string_view fire_sound() const { return fire_sound_name(kind, silenced); }
  // The trigger was let go: the view may settle 0.1 s later.
  void trigger_released();

  // A shot comes within this many seconds after the fire-rate interval to
  // count as part of the running burst; a held trigger fires within a frame
  // of the interval, and frames are at most 0.1 s.
  static constexpr double kBurstSlack = 0.15;

 private:
  double now() const;
  void play(const engine::ClipRef& clip);
  double interval() const;

  double drawn_at_ = kLongAgo;
  double last_shot_ = kLongAgo;
  struct Struck {
    engine::Handle<engine::SceneObject> object;
    std::int32_t pellets = 0;
  };
  std::vector<engine::RaycastHit> hits_;  // reused by every pellet's query
  std::vector<Struck> struck_;            // objects one shot struck, in the order first struck
};

}  // namespace kit

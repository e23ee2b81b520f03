#include "game/scenes/animal_builder.hpp"

#include <map>
#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "game/ai/ai.hpp"
#include "game/ai/animal_pose.hpp"
#include "game/level/ai_damaged.hpp"
#include "game/level/animal_gait.hpp"
#include "game/level/body_removing.hpp"
#include "game/level/carcass_body.hpp"
#include "game/models/animal_models.hpp"
#include "platform/engine/anim/quadruped_controller.hpp"
#include "platform/engine/audio/clip_library.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_components.hpp"
#include "platform/kit/npc/character_health.hpp"
#include "platform/kit/npc/npc_attack.hpp"

namespace game {
namespace {

// Hit points of the kit's health for each point of the hit handler's: the
// player's shots run the hit handler down first (it leaves the carcass and
// counts the kill); the health is what the dog's strikes run down.
constexpr float kHealthPerHandlerPoint = 2.f;

glm::vec4 rgba(Rgb c) {
  return {c.r, c.g, c.b, 1.f};
}

// Clips are generated once per name for the whole program.
engine::ClipRef clip(std::string_view name) {
  static std::map<std::string, engine::ClipRef, std::less<>> made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  engine::ClipRef c = engine::generate_clip(name);
  made.emplace(std::string(name), c);
  return c;
}

// The breed's model: its place in kAnimals; the dog takes the wolf's build.
std::size_t model_index(const Breed& breed) {
  for (std::size_t i = 0; i < kAnimals.size(); ++i)
    if (kAnimals[i].name == breed.name) return i;
  return 2;
}

// A carcass: inactive under its animal until the hit handler (or the dog's
// death) leaves a copy where the animal dies, which removes itself 5 s later.
// The copy's holder takes the animal's own model, whose state machine then
// plays the fall onto its side.
engine::SceneObject& build_carcass(engine::World& world, engine::Transform& animal,
                                   const Breed& breed, engine::SceneObject& model) {
  engine::SceneObject& carcass = world.create_object(std::string(breed.name) + " Carcass", &animal);
  carcass.set_active(false);
  carcass.add_component<bodyRemoving>();
  engine::SceneObject& holder = world.create_object("Body", &carcass.transform());
  holder.add_component<CarcassBody>().Model = &model;
  return carcass;
}

}  // namespace

engine::SceneObject& build_animal(engine::World& world, engine::Transform* parent,
                                  const Breed& breed, const std::string& name, AnimalRole role) {
  engine::World::BuildScope scope(world);
  engine::SceneObject& animal = world.create_object(name, parent);
  animal.set_layer(kAnimalLayer);
  engine::Transform& t = animal.transform();
  auto hide = engine::make_material(std::string(breed.name) + " hide", rgba(breed.color));

  // The model child carries the state machine and the pose it drives (the
  // head always, the legs in a strike); the gait on the animal swings the legs
  // with its pace and swaps in the far form.
  engine::SceneObject& model = world.create_object("Model", &t);
  const AnimalModel parts = build_animal_model(world, model.transform(), model_index(breed), hide);
  engine::QuadrupedAnimTuning tuning;
  tuning.attack_length = 2.f * breed.delay_shoot_time;
  tuning.walk_length = 2.f * breed.walk_step_time;
  tuning.run_length = 2.f * breed.run_step_time;
  auto& animator =
      model.add_component<engine::AnimatorComponent>(engine::make_quadruped_controller(tuning));
  auto& pose = model.add_component<AnimalPose>();
  pose.animator = &animator;
  pose.legs.assign(parts.hips.begin(), parts.hips.end());
  pose.knees.assign(parts.knees.begin(), parts.knees.end());
  pose.head = parts.neck;
  pose.body = {parts.root, parts.far};
  // On its flank, the body's midline lies half its width above the ground,
  // over where the animal stood.
  pose.lyingOffset = {breed.leg_height + 0.5f * breed.body_height, 0.5f * breed.body_width, 0.f};
  pose.foldDrop = 0.2f * breed.leg_height;
  auto& gait = animal.add_component<AnimalGait>();
  gait.Hips.assign(parts.hips.begin(), parts.hips.end());
  gait.Knees.assign(parts.knees.begin(), parts.knees.end());
  gait.Detail = parts.root;
  gait.Far = parts.far;
  gait.stride = 2.2f * breed.leg_height;
  gait.runSpeed = breed.run_speed;
  pose.gait = &gait;

  // The hit handler sits on the object whose collider the shots hit.
  auto& body = animal.add_component<engine::Collider>();
  body.shape = engine::BoxShape{
      .half_extents = 0.5f * glm::vec3(breed.body_width, breed.body_height + breed.leg_height,
                                       breed.body_length + breed.head_size)};
  body.center = {0.f, 0.5f * (breed.body_height + breed.leg_height), 0.f};
  engine::SceneObject& carcass = build_carcass(world, t, breed, model);
  auto& health = [&]() -> kit::CharacterHealth& {
    if (role == AnimalRole::companion) {
      // The dog's death swaps in its carcass and reports no kill.
      auto& h = animal.add_component<kit::CharacterHealth>();
      h.hitPoints = breed.health;
      h.ragdoll = false;
      h.deadModel = &carcass;
      return h;
    }
    auto& hits = animal.add_component<Ai_Damaged>();
    hits.Damage = breed.hit_damage;
    hits.My_Health = breed.health;
    hits.Dead_Dear = &carcass;
    auto& h = animal.add_component<kit::CharacterHealth>();
    h.hitPoints = kHealthPerHandlerPoint * breed.health;
    return h;
  }();
  (void)health;
  auto& strike = animal.add_component<kit::NpcAttack>();
  strike.range = breed.strike_range;
  strike.damage = breed.strike_damage;

  auto& nav = animal.add_component<engine::NavAgent>();
  nav.radius = 0.5f * breed.body_width + 0.1f;
  nav.height = breed.leg_height + breed.body_height;
  nav.angular_speed = 360.f;

  auto& ai = animal.add_component<AI>();
  ai.objectWithAnims = &model;
  ai.factionNum = breed.faction;
  ai.walkSpeed = breed.walk_speed;
  ai.runSpeed = breed.run_speed;
  ai.attackRange = breed.attack_range;
  ai.attackRangeAmt = breed.attack_range;
  ai.listenRange = breed.listen_range;
  ai.shootRange = breed.shoot_range;
  ai.eyeHeight = breed.eye_height;
  ai.delayShootTime = breed.delay_shoot_time;
  ai.shotDuration = breed.shot_duration;
  ai.walkStepTime = breed.walk_step_time;
  ai.runStepTime = breed.run_step_time;
  ai.standWatch = true;
  ai.footSteps = {clip(breed.step_sound_1), clip(breed.step_sound_2)};
  ai.alertSnds = {clip(breed.alert_sound)};
  ai.tauntSnds = {clip(breed.taunt_sound)};
  if (role == AnimalRole::companion) {
    // Usable: aimed at, it shows the use button, and the level wires the use
    // action on it to CommandNPC.
    animal.set_tag("Usable");
    ai.standWatch = true;
    ai.followOnUse = true;
    ai.followPlayer = true;
    ai.ignoreFriendlyFire = true;
    ai.followFx1 = clip(kDogFollowSound);
    ai.followFx2 = clip(breed.alert_sound);
    ai.stayFx1 = ai.stayFx2 = clip(kDogStaySound);
    ai.moveToFx1 = clip(kDogFollowSound);
  }
  return animal;
}

}  // namespace game

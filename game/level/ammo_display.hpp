#pragma once
// Sits on the ammunition display (the level controller's Ammoobj). Every frame
// while the display is up, it shows the weapon in hand as
// "<rounds loaded> / <reserve>", written only when a number changed; with no
// weapon in hand it is empty (as the scene builds it).

#include <cstdint>
#include <limits>

#include "platform/engine/core/behaviour.hpp"

namespace engine {
class Text;
}
namespace kit {
class WeaponInventory;
}

namespace game {

class AmmoDisplay final : public engine::Behaviour {
 public:
  engine::Handle<kit::WeaponInventory> inventory;
  engine::Handle<engine::Text> text;

  const engine::ClassInfo& class_info() const override;

 protected:
  void update() override;

 private:
  static constexpr std::int32_t kNothing = std::numeric_limits<std::int32_t>::min();
  std::int32_t shown_magazine_ = kNothing;
  std::int32_t shown_reserve_ = kNothing;
};

}  // namespace game

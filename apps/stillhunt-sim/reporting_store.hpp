#pragma once
// Wraps the saved store so that every write is seen by the transcript at the
// moment it is made, whoever makes it (a behaviour, a script, the ad network).

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/engine/store/int_store.hpp"

namespace sim {

class ReportingStore : public engine::IntStore {
 public:
  using Observer = std::function<void(std::string_view key, std::int32_t value)>;

  // The inner store must outlive this one.
  explicit ReportingStore(engine::IntStore& inner) : inner_(inner) {}

  void set_observer(Observer observer) { observer_ = std::move(observer); }

  std::int32_t get_int(std::string_view key, std::int32_t default_value) const override;
  void set_int(std::string_view key, std::int32_t value) override;
  void commit() override { inner_.commit(); }

 private:
  engine::IntStore& inner_;
  Observer observer_;
};

}  // namespace sim

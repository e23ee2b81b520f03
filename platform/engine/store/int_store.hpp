#pragma once
// The saved progress store as every reader and writer sees it: named 32-bit
// signed integers. Reads never fail (absent keys give the caller's default);
// writes are visible to the next read at once and become durable at commit().

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class IntStore {
 public:
  virtual ~IntStore() = default;

  virtual int32_t get_int(std::string_view key, int32_t default_value) const = 0;
  virtual void set_int(std::string_view key, int32_t value) = 0;
  // End of frame: make this frame's writes durable as one transaction, so that
  // writes that belong together land together or not at all.
  virtual void commit() = 0;
};

// A store that lives only as long as the object: for tests of other modules
// and for runs that must leave nothing on disk.
class MemoryStore : public IntStore {
 public:
  int32_t get_int(std::string_view key, int32_t default_value) const override {
    const auto it = values_.find(key);
    return it == values_.end() ? default_value : it->second;
  }
  void set_int(std::string_view key, int32_t value) override {
    const auto it = values_.find(key);
    if (it == values_.end()) {
      values_.emplace(std::string(key), value);
    } else {
      it->second = value;
    }
  }
  void commit() override {}

  // Everything written so far, for tests that check what a module stored.
  const std::map<std::string, int32_t, std::less<>>& values() const { return values_; }

 private:
  std::map<std::string, int32_t, std::less<>> values_;
};

}  // namespace engine

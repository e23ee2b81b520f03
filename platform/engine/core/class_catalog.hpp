#pragma once
// The behaviour classes a program is built with, by name, with their tables of
// public fields and operations. A class's table lives in its class_info(), which
// needs an instance; the catalog makes one, outside any world, to reach it. So
// a script's names can be checked before any scene exists.

#include <map>
#include <string_view>
#include <vector>

#include "platform/engine/core/class_info.hpp"

namespace engine {

class ClassCatalog {
 public:
  // T's table. T must be default-constructible without a world, as every
  // behaviour is: its constructor only sets field defaults.
  template <class T>
  void add() {
    const T probe{};
    add(probe.class_info());
  }
  // The table outlives the catalog: it is a function-local static of its class.
  void add(const ClassInfo& info) { classes_[info.name] = &info; }

  const ClassInfo* find(std::string_view name) const {
    const auto it = classes_.find(name);
    return it != classes_.end() ? it->second : nullptr;
  }
  std::vector<std::string_view> names() const {
    std::vector<std::string_view> out;
    for (const auto& [name, info] : classes_) out.push_back(name);
    return out;
  }
  bool empty() const { return classes_.empty(); }

 private:
  std::map<std::string_view, const ClassInfo*, std::less<>> classes_;
};

}  // namespace engine

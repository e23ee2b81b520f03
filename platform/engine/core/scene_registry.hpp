#pragma once
// Scenes by build index. A builder creates the scene's objects and sets their
// fields; lifecycle calls run after it returns, as for a loaded scene.

#include <functional>
#include <map>
#include <string>

namespace engine {

class World;
using SceneBuilder = std::function<void(World&)>;

struct SceneEntry {
  std::string name;
  SceneBuilder build;
};

class SceneRegistry {
 public:
  void add(int build_index, std::string name, SceneBuilder build) {
    scenes_[build_index] = SceneEntry{std::move(name), std::move(build)};
  }
  const SceneEntry* find(int build_index) const {
    auto it = scenes_.find(build_index);
    return it == scenes_.end() ? nullptr : &it->second;
  }
  int count() const { return static_cast<int>(scenes_.size()); }

 private:
  std::map<int, SceneEntry> scenes_;
};

}  // namespace engine

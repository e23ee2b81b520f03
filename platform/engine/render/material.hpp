#pragma once
// Surface look of a drawn object: a base colour, an unlit switch, and named
// colours a shader reads (the sky's "_Tint", say). Shared between renderers
// by pointer so a change to one material shows on every object that uses it.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec4.hpp>

namespace engine {

struct Material {
  std::string name;
  glm::vec4 color{1.f, 1.f, 1.f, 1.f};
  bool unlit = false;
  std::map<std::string, glm::vec4, std::less<>> colors;

  std::optional<glm::vec4> get_color(std::string_view key) const {
    auto it = colors.find(key);
    if (it == colors.end()) return std::nullopt;
    return it->second;
  }
  void set_color(std::string_view key, glm::vec4 c) {
    colors.insert_or_assign(std::string(key), c);
  }
  bool has_color(std::string_view key) const { return colors.find(key) != colors.end(); }
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef make_material(std::string name, glm::vec4 color, bool unlit = false) {
  auto m = std::make_shared<Material>();
  m->name = std::move(name);
  m->color = color;
  m->unlit = unlit;
  return m;
}

}  // namespace engine

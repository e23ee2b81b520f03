#include "platform/engine/core/label.hpp"

#include <memory>
#include <set>
#include <string>

namespace engine {

Label Label::intern(std::string_view text) {
  // Node-based set: element addresses never move, so views stay valid.
  static std::set<std::string, std::less<>> table;
  auto it = table.find(text);
  if (it == table.end()) it = table.emplace(text).first;
  return Label(std::string_view(*it));
}

}  // namespace engine

/*
 * Chooses the directory for saved progress by taking the first source that gives a usable value,
 * which only builds a path, and in a separate step creates that directory, reporting any failure
 * there as text.
 */
#include "platform/engine/store/data_dir.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

std::optional<std::filesystem::path> env_path(const char* name) {
  const char* value = std::getenv(name);
  // Set but empty counts as unset, so the next source is tried.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

std::optional<std::filesystem::path> account_home() {
  const passwd* pw = getpwuid(getuid());
  if (pw == nullptr || pw->pw_dir == nullptr || *pw->pw_dir == '\0') return std::nullopt;
  return std::filesystem::path(pw->pw_dir);
}

}  // namespace

std::filesystem::path resolve_data_dir(std::optional<std::filesystem::path> option) {
  if (option && !option->empty()) return *option;
  // A relative value is passed over: XDG_DATA_HOME=data falls through to HOME, while /srv/data
  // gives /srv/data/stillhunt.
  if (const auto xdg = env_path("XDG_DATA_HOME"); xdg && xdg->is_absolute()) {
    return *xdg / "stillhunt";
  }
  if (const auto home = env_path("HOME")) return *home / ".local" / "share" / "stillhunt";
  if (const auto home = account_home()) return *home / ".local" / "share" / "stillhunt";
  return std::filesystem::path(".") / "stillhunt";
}

std::string ensure_data_dir(const std::filesystem::path& dir) {
  std::error_code ec;
  const auto status = std::filesystem::status(dir, ec);
  if (std::filesystem::is_directory(status)) return {};
  if (std::filesystem::exists(status)) return "it exists and is not a directory";
  // Returns false with no error when the directory appeared after the status check, so the mode is
  // replaced only on a directory this call made.
  const bool created = std::filesystem::create_directories(dir, ec);
  if (ec) return ec.message();
  if (created) {
    // Only the leaf: parents such as ~/.local/share are shared with other programs.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
  }
  if (!std::filesystem::is_directory(dir, ec)) return "it could not be created";
  return {};
}

}  // namespace engine

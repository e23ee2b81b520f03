#include "platform/engine/store/aside.hpp"

#include <fcntl.h>
#include <stdio.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

// The rollback journal too: a file from another program may have one.
constexpr std::array<const char*, 4> kSuffixes = {"", "-wal", "-shm", "-journal"};

std::filesystem::path with_suffix(const std::filesystem::path& p, const char* suffix) {
  return std::filesystem::path(p.string() + suffix);
}

bool taken(const std::filesystem::path& p) {
  std::error_code ec;
  // symlink_status: a dangling link still occupies the name.
  return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// Renames without replacing. Returns 0 or an errno value (EEXIST when the
// target name is in use).
int rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  const int err = errno;
  if (err != EINVAL && err != ENOSYS) return err;
  // File systems without the flag: the store's lock keeps other copies of the
  // game away, so checking first leaves no one to race with.
  if (taken(to)) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::string utc_stamp(std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  const std::size_t n = std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return std::string(buf, n);
}

std::filesystem::path free_aside_name(const std::filesystem::path& file,
                                      std::chrono::system_clock::time_point when) {
  const std::string base = file.string() + ".bad-" + utc_stamp(when);
  for (int n = 0;; ++n) {
    const std::filesystem::path candidate(n == 0 ? base : base + "-" + std::to_string(n));
    bool free = true;
    for (const char* suffix : kSuffixes) free = free && !taken(with_suffix(candidate, suffix));
    if (free) return candidate;
  }
}

std::filesystem::path move_aside(const std::filesystem::path& file,
                                 std::chrono::system_clock::time_point when, std::string& error) {
  std::filesystem::path target;
  std::filesystem::path first_moved;
  // Bounded retries: a name can only become taken between the check and the
  // rename if something outside the game creates it.
  for (int attempt = 0; attempt < 100; ++attempt) {
    target = free_aside_name(file, when);
    bool collided = false;
    first_moved.clear();
    for (const char* suffix : kSuffixes) {
      const auto from = with_suffix(file, suffix);
      if (!taken(from)) continue;
      const auto to = with_suffix(target, suffix);
      const int err = rename_no_replace(from, to);
      if (err == EEXIST && first_moved.empty()) {
        collided = true;
        break;
      }
      if (err != 0) {
        error = "cannot rename " + from.string() + " to " + to.string() + ": " + std::strerror(err);
        return {};
      }
      if (first_moved.empty()) first_moved = to;
    }
    if (!collided) {
      if (first_moved.empty()) error = "nothing to move at " + file.string();
      return first_moved;
    }
  }
  error = "no free name to move " + file.string() + " aside";
  return {};
}

}  // namespace engine

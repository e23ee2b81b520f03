#pragma once
// An exclusive advisory lock on a file next to the store, held for the store's
// whole life so that two running copies can never both write. Taking it never
// waits: a lock held elsewhere is reported at once.

#include <filesystem>
#include <string>

namespace engine {

class StoreLock {
 public:
  enum class Outcome { kLocked, kHeldElsewhere, kCannotWrite };

  StoreLock() = default;
  ~StoreLock() { release(); }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;
  StoreLock(StoreLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  StoreLock& operator=(StoreLock&& other) noexcept;

  // Creates the lock file (mode 0600) when missing. On any outcome but
  // kLocked, error holds a clear reason.
  Outcome acquire(const std::filesystem::path& lock_file, std::string& error);
  void release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine

#include "platform/engine/store/store_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

StoreLock::Outcome StoreLock::acquire(const std::filesystem::path& lock_file, std::string& error) {
  release();
  // The lock file itself is never removed: unlinking it while another process
  // waits to open it would let two processes lock two different files.
  const int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = std::strerror(errno);
    return Outcome::kCannotWrite;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      error = "another running copy of the game holds it";
      return Outcome::kHeldElsewhere;
    }
    error = std::strerror(err);
    return Outcome::kCannotWrite;
  }
  fd_ = fd;
  return Outcome::kLocked;
}

void StoreLock::release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace engine

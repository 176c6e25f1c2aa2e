/*
 * Takes a non-blocking exclusive flock on the lock file and keeps the descriptor open, so the lock
 * lasts until the object is destroyed or the process ends.
 */
#include "shell/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace tervala {

std::filesystem::path SingleInstance::lockPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::filesystem::path folder =
      runtime && *runtime ? std::filesystem::path(runtime) : std::filesystem::temp_directory_path();
  return folder / kName;
}

SingleInstance::SingleInstance() {
  const int fd = ::open(lockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Any other flock error leaves taken_ false and fd_ at -1, so unavailable() reports true.
    taken_ = errno == EWOULDBLOCK;
    ::close(fd);
    return;
  }
  fd_ = fd;
}

SingleInstance::~SingleInstance() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace tervala

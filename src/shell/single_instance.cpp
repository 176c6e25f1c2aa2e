#include "shell/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/file_io.h"

namespace tervala {

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() {
  if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path SingleInstance::lockFile() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::filesystem::path folder =
      runtime && *runtime ? std::filesystem::path(runtime) : std::filesystem::temp_directory_path();
  return folder / "Tervala_Server";
}

bool SingleInstance::acquire() {
  if (fd_ >= 0) return true;
  const auto path = lockFile();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0)
    throw FileError("Cannot open \"" + path.string() + "\": " + std::strerror(errno));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

}  // namespace tervala

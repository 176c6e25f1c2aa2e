#pragma once
#include <filesystem>

namespace tervala {

// The guard against a second running copy: an exclusive lock on the file
// Tervala_Server in $XDG_RUNTIME_DIR (the temp folder when unset), held until
// the process ends.
class SingleInstance {
 public:
  SingleInstance();
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // False when another copy holds the lock. Throws FileError when the lock
  // file cannot be opened.
  bool acquire();

  static std::filesystem::path lockFile();

 private:
  int fd_ = -1;
};

}  // namespace tervala

#pragma once
#include <filesystem>

namespace tervala {

// The guard against a second running copy: an exclusive lock on the file
// Tervala_Server in $XDG_RUNTIME_DIR (the temp folder when unset), held until
// the process ends.
class SingleInstance {
 public:
  static constexpr char kName[] = "Tervala_Server";

  SingleInstance();
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // False only when another copy holds the lock.
  bool acquired() const { return !taken_; }
  // The lock file could not be opened: the guard is not in force.
  bool unavailable() const { return fd_ < 0 && !taken_; }
  static std::filesystem::path lockPath();

 private:
  int fd_ = -1;
  bool taken_ = false;
};

}  // namespace tervala

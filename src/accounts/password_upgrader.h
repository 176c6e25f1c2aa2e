#pragma once
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace tervala {

struct ServerState;

// Rewrites plaintext passwords of the user table as Argon2id hashes on a
// thread of its own, so a large old users.ini neither delays start-up nor
// stalls requests: each hash is computed without the server-wide lock, which
// is taken only to swap one row's password in, and to save users.ini after
// every batch and at the end.
class PasswordUpgrader {
 public:
  static constexpr size_t kRowsPerSave = 32;

  explicit PasswordUpgrader(ServerState& state);
  ~PasswordUpgrader();
  PasswordUpgrader(const PasswordUpgrader&) = delete;
  PasswordUpgrader& operator=(const PasswordUpgrader&) = delete;

  // Starts the thread and hooks it to the user table. Call under no lock.
  void start();
  // Ends the thread after the row in hand; rows not yet converted stay plaintext.
  void stop();
  // Blocks until no plaintext password is left (or the upgrader stops).
  void waitIdle();

 private:
  struct Plain {
    std::string login;
    std::string password;
  };

  void wake();
  void run();
  void convertAll(size_t& unsaved);
  bool takeNext(Plain& next);
  void apply(const Plain& plain, const std::string& stored, size_t& unsaved);
  void save();

  ServerState& state_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  bool pending_ = false;
  bool idle_ = false;
  std::thread thread_;
};

}  // namespace tervala

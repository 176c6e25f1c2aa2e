#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "accounts/password_upgrader.h"
#include "common/server_state.h"
#include "protocol/command_table.h"
#include "protocol/network_pool.h"
#include "protocol/tcp_service.h"

namespace tervala {

struct StartupOptions {
  std::filesystem::path dataFolder;     // adr
  std::filesystem::path programFolder;  // where setting.000 is looked for after the data folder
  size_t networkThreads = NetworkPool::kDefaultThreads;
};

// A start-up step that cannot go on (a port outside 0 to 65535, ...).
class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The server without its window: owns the shared state, the command table,
// the network threads and the services, and runs the start-up sequence.
// The window and the headless runner both drive it from the main thread.
class Application {
 public:
  Application(StartupOptions options, const Clock& clock, Log& log);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Start-up, in order: data folder, users.ini, setting.ini (copied from
  // setting.000 when missing), SetLoad, organisation name and connection info,
  // the TCP service on tcp_port. Throws FileError or StartupError; a service
  // that cannot listen is logged and start-up still completes.
  void start();
  // Stops the services and the password conversion; safe to call twice.
  void stop();

  ServerState& state() { return state_; }
  // Handlers may be plugged in before start().
  CommandTable& commands() { return commands_; }
  // The bound TCP port, 0 while not listening.
  uint16_t tcpPort() const { return tcp_.port(); }

 private:
  void prepareDataFolder();
  void loadUsers();
  void ensureSettingsFile();
  void buildConnectionInfo();
  void startTcpService();

  StartupOptions options_;
  ServerState state_;
  CommandTable commands_;
  PasswordUpgrader upgrader_;
  NetworkPool pool_;
  TcpService tcp_;
  bool upgraderStarted_ = false;
};

}  // namespace tervala

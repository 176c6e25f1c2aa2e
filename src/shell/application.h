#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "accounts/password_upgrader.h"
#include "common/event_loop.h"
#include "common/server_state.h"
#include "content/housekeeping.h"
#include "protocol/command_table.h"
#include "protocol/network_pool.h"
#include "protocol/tcp_service.h"
#include "shell/network_service.h"
#include "shell/services.h"
#include "web/content_handler.h"
#include "web/content_service.h"

namespace tervala {

struct StartupOptions {
  std::filesystem::path dataFolder;     // adr
  std::filesystem::path programFolder;  // where setting.000 is looked for after the data folder
  size_t networkThreads = NetworkPool::kDefaultThreads;
  // The main loop the housekeeping tick runs on; without one there is no tick.
  // It must outlive the Application.
  EventLoop* mainLoop = nullptr;
};

// The server without its window: owns the shared state, the command table,
// the network threads and both services, and runs the start-up sequence.
// The window and the headless runner both drive it from the main thread.
class Application {
 public:
  Application(StartupOptions options, const Clock& clock, Log& log);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Start-up, in order: data folder, an empty game table, local addresses, the content folders
  // and their empty error pages, the classroom file, users.ini, setting.ini
  // (copied from setting.000 when missing) and SetLoad, connection info, the
  // placeholder pages, the bell folder, ServerStart, then the housekeeping
  // timer whether the services started or not. Throws FileError or
  // PortRangeError; services that cannot listen are logged and start-up
  // still completes.
  void start();
  // Closing: the stop flag, both services down without a log line, the
  // housekeeping timer, the network threads and the password conversion.
  // Ignores errors; safe to call twice.
  void stop();

  ServerState& state() { return state_; }
  // Handlers may be plugged in before start().
  CommandTable& commands() { return commands_; }
  // The start/stop button and the state pictures bind to this.
  Services& services() { return services_; }
  // The housekeeping tick (Timer2), switched with the services.
  Housekeeping& housekeeping() { return housekeeping_; }
  // The machine's addresses as found at start-up, for the settings screen.
  const std::vector<std::string>& addresses() const { return addresses_; }
  // The bound ports, 0 while not listening.
  uint16_t tcpPort() const { return tcp_.port(); }
  uint16_t httpPort() const { return content_.port(); }

 private:
  void prepareDataFolder();
  void clearGameTable();
  void switchHousekeeping(bool on);
  void ensureClassroomFile();
  void loadUsers();
  void ensureSettingsFile();
  void buildConnectionInfo();

  StartupOptions options_;
  ServerState state_;
  CommandTable commands_;
  PasswordUpgrader upgrader_;
  NetworkPool pool_;
  TcpService tcp_;
  ContentHandler contentHandler_;
  ContentService content_;
  NetworkServiceOf<TcpService> tcpSwitch_;
  NetworkServiceOf<ContentService> contentSwitch_;
  Services services_;
  Housekeeping housekeeping_;
  std::vector<std::string> addresses_;
  bool upgraderStarted_ = false;
};

}  // namespace tervala

/*
 * Holds the server's parts and runs them. The constructor wires the shared state, command table,
 * network pool and both services. start() puts the data folder, users and settings in place before
 * the pool and services come up, and stop() takes them down in reverse. The services object
 * switches the housekeeping tick through the callbacks given here, so the tick goes on and off
 * with the services.
 */
#include "shell/application.h"

#include "common/file_io.h"
#include "shell/connect_info.h"
#include "shell/data_folders.h"
#include "shell/local_addresses.h"
#include "shell/settings.h"
#include "shell/settings_template.h"

namespace tervala {
// Members are built in declaration order, so options_ is moved in first and state_ then reads
// dataFolder from the moved-to member; reordering the fields in the header would break that.
Application::Application(StartupOptions options, const Clock& clock, Log& log)
    : options_(std::move(options)),
      state_(options_.dataFolder, clock, log),
      commands_(makeCommandTable()),
      upgrader_(state_),
      pool_(options_.networkThreads),
      tcp_(state_, commands_, pool_.context()),
      contentHandler_(state_),
      content_(pool_.context(), contentHandler_),
      tcpSwitch_(tcp_),
      contentSwitch_(content_),
      services_(state_, tcpSwitch_, contentSwitch_),
      housekeeping_(state_) {
  services_.setHousekeeping([this] { switchHousekeeping(true); },
                            [this] { switchHousekeeping(false); });
}

// stop() runs before any member is destroyed, so the threads and the tick end while the state they
// use still exists.
Application::~Application() { stop(); }

// Turning off always stops the tick; turning on does nothing without a main loop.
void Application::switchHousekeeping(bool on) {
  if (!on) {
    housekeeping_.stop();
  } else if (options_.mainLoop) {
    housekeeping_.start(*options_.mainLoop);
  }
}

void Application::start() {
  prepareDataFolder();
  clearGameTable();
  addresses_ = localAddresses();
  createDataFolders(state_.adr);
  writeEmptyErrorPages(state_.adr);
  ensureClassroomFile();
  loadUsers();
  ensureSettingsFile();
  // ensureSettingsFile comes first so setting.ini exists for SetLoad, and buildConnectionInfo
  // reads state_.settings, so it comes after SetLoad.
  SetLoad(state_);
  buildConnectionInfo();
  writePlaceholderPages(state_.adr);
  createBellFolder(state_.adr);
  // The pool runs before ServerStart so a service that starts listening has threads to serve it.
  pool_.start();
  services_.ServerStart();
  // The tick runs even when the services did not start.
  switchHousekeeping(true);
}

void Application::stop() {
  state_.cl = 1;
  switchHousekeeping(false);
  // The services are deactivated while the pool still runs, since TcpService::stop needs a running
  // pool; an exception from one service does not keep the other, or the pool, from stopping.
  for (NetworkService* service : {static_cast<NetworkService*>(&tcpSwitch_),
                                  static_cast<NetworkService*>(&contentSwitch_)}) {
    try {
      service->deactivate();
    } catch (const std::exception&) {
      // Closing ignores a service that does not stop cleanly.
    }
  }
  pool_.stop();
  if (upgraderStarted_) upgrader_.stop();
  // Clearing the flag makes a second stop() skip the upgrader.
  upgraderStarted_ = false;
}

void Application::prepareDataFolder() {
  std::error_code error;
  std::filesystem::create_directories(state_.adr, error);
  if (error) throw FileError("Cannot create folder \"" + state_.adr.string() + "\": " + error.message());
}

void Application::clearGameTable() {
  std::lock_guard guard(state_.mutex);
  for (int room = 1; room <= kGameRooms; ++room) state_.game_table.room(room).clear();
}

// The classroom list with no names is an empty file.
void Application::ensureClassroomFile() {
  const auto file = state_.adr / "raspisanie" / "kab.ini";
  if (!std::filesystem::exists(file)) writeFileAtomic(file, "");
}

void Application::loadUsers() {
  {
    std::lock_guard guard(state_.mutex);
    state_.users.masClear("MasLogIn");
    if (std::filesystem::exists(state_.adr / UserTable::kFileName)) state_.users.LoadUser(state_.adr);
  }
  // Old plaintext passwords are hashed in the background, not here.
  upgrader_.start();
  upgraderStarted_ = true;
}

void Application::ensureSettingsFile() {
  const auto inData = state_.adr / kSettingsTemplate;
  const auto besideProgram = options_.programFolder / kSettingsTemplate;
  if (!installSettingsTemplate(state_.adr, {inData, besideProgram})) {
    throw FileError("Cannot open file \"" + (state_.adr / kSettingsFile).string() +
                    "\": it does not exist, and there is no template \"" + inData.string() +
                    "\" or \"" + besideProgram.string() + "\"");
  }
}

void Application::buildConnectionInfo() {
  state_.organizac.set(readOrganizationName(state_.adr));
  state_.connectInfo.set(buildConnectInfo(*state_.settings.get(), *state_.organizac.get(), "0"));
}

}  // namespace tervala

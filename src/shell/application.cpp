#include "shell/application.h"

#include "common/cp1251.h"
#include "common/file_io.h"
#include "shell/chislo.h"
#include "shell/connect_info.h"
#include "shell/settings.h"
#include "shell/settings_template.h"

namespace tervala {

using namespace literals;

Application::Application(StartupOptions options, const Clock& clock, Log& log)
    : options_(std::move(options)),
      state_(options_.dataFolder, clock, log),
      commands_(makeCommandTable()),
      upgrader_(state_),
      pool_(options_.networkThreads),
      tcp_(state_, commands_, pool_.context()) {}

Application::~Application() { stop(); }

void Application::start() {
  prepareDataFolder();
  loadUsers();
  ensureSettingsFile();
  SetLoad(state_);
  buildConnectionInfo();
  startTcpService();
}

void Application::stop() {
  state_.cl = 1;
  tcp_.stop();
  pool_.stop();
  if (upgraderStarted_) upgrader_.stop();
}

void Application::prepareDataFolder() {
  std::error_code error;
  std::filesystem::create_directories(state_.adr, error);
  if (error) throw FileError("Cannot create folder \"" + state_.adr.string() + "\": " + error.message());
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

void Application::startTcpService() {
  const int64_t port = chislo(state_.settings.get()->tcp_port);
  if (port < 0 || port > 65535) {
    throw StartupError("TCP port " + std::to_string(port) + " is outside 0 to 65535");
  }
  pool_.start();
  try {
    tcp_.start(static_cast<uint16_t>(port));
    state_.cl = 0;
    state_.log.activity(": запуск TCP сервера ..."_cp);
  } catch (const boost::system::system_error&) {
    state_.cl = 1;
    state_.log.activity(": ошибка при попытке запустить TCP сервер"_cp);
  }
}

}  // namespace tervala

/*
 * Switches the TCP and HTTP services on and off together. ServerStart reads a settings snapshot,
 * checks and converts both ports, clears the change record's publications, then activates both
 * services and logs each result. The stop flag `cl`, the housekeeping timer and the running state
 * are then set to match: all on only when both services started. The observer hears about every
 * running-state change, including after a failed start.
 */
#include "shell/services.h"

#include <cstdint>

#include "common/cp1251.h"
#include "shell/chislo.h"

namespace tervala {
namespace {

using namespace literals;

constexpr int kHighestPort = 65535;

std::uint16_t checkedPort(const std::string& text, const std::string& what) {
  // Text that is not a number gives 0 from chislo and so passes as port 0.
  const std::int64_t port = chislo(text);
  // For example, "70000" throws before anything is started.
  if (port < 0 || port > kHighestPort)
    throw PortRangeError(what + " port " + std::to_string(port) + " is outside 0 to 65535");
  return static_cast<std::uint16_t>(port);
}

}  // namespace

Services::Services(ServerState& state, NetworkService& tcp, NetworkService& http)
    : state_(state), tcp_(tcp), http_(http) {}

void Services::setHousekeeping(std::function<void()> on, std::function<void()> off) {
  timerOn_ = std::move(on);
  timerOff_ = std::move(off);
}

void Services::setObserver(std::function<void()> changed) { changed_ = std::move(changed); }

void Services::ServerStart() {
  const auto settings = state_.settings.get();
  // If any required field is empty, the server only logs a line: nothing starts and the running
  // state is unchanged.
  if (settings->file_server_port.empty() || settings->tcp_port.empty() ||
      settings->content_port.empty() || settings->content_login.empty() ||
      settings->content_password.empty()) {
    state_.log.activity(": не заполнены ВСЕ поля раздаела Порт"_cp);
    return;
  }
  const std::uint16_t tcpPort = checkedPort(settings->tcp_port, "TCP");
  const std::uint16_t httpPort = checkedPort(settings->content_port, "HTTP");
  {
    // The publications are cleared under the state mutex, before either service is started.
    std::lock_guard lock(state_.mutex);
    state_.changeRecord.clearPublications();
  }

  bool failed = false;
  // Both services are tried even when the first one fails, so each failure gets its own log line.
  try {
    tcp_.activate(tcpPort);
    state_.log.activity(": запуск TCP сервера ..."_cp);
  } catch (const std::exception&) {
    state_.log.activity(": ошибка при попытке запустить TCP сервер"_cp);
    failed = true;
  }
  try {
    http_.activate(httpPort);
    state_.log.activity(": запуск HTTP сервера ..."_cp);
  } catch (const std::exception&) {
    state_.log.activity(": ошибка при попытке запустить HTTP сервер"_cp);
    failed = true;
  }

  // On failure the timer goes off, `cl` is set, and both services are deactivated; deactivating
  // one that never started does nothing.
  if (failed) {
    timerOff();
    state_.cl = 1;
    // The one that did start is stopped again; there is nothing to report.
    try {
      tcp_.deactivate();
    } catch (const std::exception&) {
    }
    try {
      http_.deactivate();
    } catch (const std::exception&) {
    }
    setRunning(false);
    return;
  }
  // `cl` is cleared before the running state is published and the timer is started.
  state_.cl = 0;
  setRunning(true);
  timerOn();
}

void Services::ServerStop() {
  timerOff();
  state_.cl = 1;
  // The stop line is logged even when deactivate throws; the rethrow skips the HTTP stop and
  // setRunning, so running stays true.
  try {
    tcp_.deactivate();
  } catch (const std::exception&) {
    state_.log.activity(": TCP сервер остановлен"_cp);
    throw;
  }
  state_.log.activity(": TCP сервер остановлен"_cp);
  try {
    http_.deactivate();
  } catch (const std::exception&) {
    state_.log.activity(": HTTP сервер остановлен"_cp);
    throw;
  }
  state_.log.activity(": HTTP сервер остановлен"_cp);
  setRunning(false);
}

void Services::sBitBtn1Click() {
  // The decision follows the caption, which in turn follows running_.
  if (caption() == "Пуск"_cp) {
    ServerStart();
  } else {
    ServerStop();
  }
}

std::string Services::caption() const { return running_ ? "Стоп"_cp : "Пуск"_cp; }

void Services::setRunning(bool running) {
  running_ = running;
  // The observer is called on every call, even when the value does not change.
  if (changed_) changed_();
}

void Services::timerOn() {
  if (timerOn_) timerOn_();
}

void Services::timerOff() {
  if (timerOff_) timerOff_();
}

}  // namespace tervala

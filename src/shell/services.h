#pragma once
#include <functional>
#include <stdexcept>
#include <string>

#include "common/server_state.h"
#include "shell/network_service.h"

namespace tervala {

// A port number outside 0..65535: reported to the administrator, nothing started.
class PortRangeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Starts and stops the TCP and the HTTP service together, logs it, keeps the
// stop flag `cl` and the housekeeping timer in line and exposes the state the
// start/stop button and the two pictures show. Main loop only.
class Services {
 public:
  Services(ServerState& state, NetworkService& tcp, NetworkService& http);

  // The housekeeping timer (Timer2), switched on by a successful start and
  // off by a stop or a failed start.
  void setHousekeeping(std::function<void()> on, std::function<void()> off);
  // Called after every change of the state below.
  void setObserver(std::function<void()> changed);

  // Throws PortRangeError (nothing started, nothing logged).
  void ServerStart();
  // A failure to deactivate a service is rethrown after its stop line.
  void ServerStop();
  // The start/stop button: starts while its caption is "Пуск", stops otherwise.
  void sBitBtn1Click();

  bool running() const { return running_; }
  // "Пуск" while stopped, "Стоп" while running (windows-1251).
  std::string caption() const;
  // Which state picture is shown: sImage1 while stopped, sImage2 while running.
  bool sImage1Visible() const { return !running_; }
  bool sImage2Visible() const { return running_; }

 private:
  void setRunning(bool running);
  void timerOn();
  void timerOff();

  ServerState& state_;
  NetworkService& tcp_;
  NetworkService& http_;
  std::function<void()> timerOn_;
  std::function<void()> timerOff_;
  std::function<void()> changed_;
  bool running_ = false;
};

}  // namespace tervala

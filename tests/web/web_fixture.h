/*
 * Runs the content service on two network threads over a server state kept in a temporary folder,
 * with a manual clock. Tests change settings, add accounts, call get with the login set in the
 * constructor, and read the log back as UTF-8. The destructor stops the service before releasing
 * the work guard and joining the threads.
 */
#pragma once
#include <gtest/gtest.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <thread>
#include <vector>

#include "common/clock.h"
#include "common/cp1251.h"
#include "common/log.h"
#include "common/server_state.h"
#include "support/http_client.h"
#include "support/temp_dir.h"
#include "web/content_service.h"

namespace tervala::testing {

using namespace literals;

// The content service on a loopback port over a temporary data folder, with
// two network threads.
class WebFixture : public ::testing::Test {
 protected:
  WebFixture()
      : clock_({2025, 9, 1, 8, 30, 0}), log_(clock_), state_(dir_.path(), clock_, log_),
        handler_(state_), service_(network_, handler_), work_(network_.get_executor()) {
    settings([](TSettings& s) {
      s.content_login = "web";
      s.content_password = "pass";
    });
    // The work guard, already built, keeps run() from returning on an idle context, so both
    // threads stay until the destructor.
    for (int i = 0; i < 2; ++i) threads_.emplace_back([this] { network_.run(); });
    service_.start(0);
  }
  ~WebFixture() override {
    service_.stop();
    work_.reset();
    network_.stop();
    for (auto& t : threads_) t.join();
  }

  // Changes the live settings as the settings screen would.
  template <class Change>
  void settings(Change change) {
    TSettings next = *state_.settings.get();
    change(next);
    state_.settings.set(next);
  }

  // An active account; `role` is the role name in UTF-8.
  void addAccount(const std::string& login, const std::string& password, const std::string& role,
                  const std::string& active = "1") {
    TMassLogIn row;
    row.MLlogIn = {active, "", "", utf8ToCp1251(role), login, password, "Да"_cp, "Да"_cp, "Да"_cp};
    // Network threads may read the user list while serving a request, so the push happens under
    // the state's mutex.
    std::lock_guard lock(state_.mutex);
    state_.users.MasLogIn.MLlogIn.push_back(row);
  }

  HttpReply get(const std::string& target) { return httpGet(service_.port(), target, "web", "pass"); }

  std::vector<std::string> logLines() {
    log_.drain();
    std::vector<std::string> utf8;
    for (const auto& line : log_.lines()) utf8.push_back(cp1251ToUtf8(line));
    return utf8;
  }

  // Members are built in this declaration order, not the initializer list's: the folder before the
  // state that uses its path, and network_ before the service and work guard.
  TempDir dir_;
  ManualClock clock_;
  Log log_;
  ServerState state_;
  ContentHandler handler_;
  boost::asio::io_context network_;
  ContentService service_;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
  std::vector<std::thread> threads_;
};

}  // namespace tervala::testing

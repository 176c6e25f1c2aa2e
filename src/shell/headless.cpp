/*
 * Runs the server from the console. It holds a single-instance lock, raises the open-file limit,
 * and mirrors every log line to stdout in UTF-8. It starts the Application on an Asio loop and
 * runs that loop until SIGINT or SIGTERM. Start-up failures and listening ports are reported on
 * stderr, and the log is drained before each return so queued lines are not lost.
 */
#include "shell/headless.h"

#include <sys/resource.h>

#include <boost/asio/signal_set.hpp>
#include <csignal>
#include <cstdio>
#include <iostream>

#include "common/asio_event_loop.h"
#include "common/cp1251.h"
#include "common/log_pump.h"
#include "shell/application.h"
#include "shell/single_instance.h"

namespace tervala {
namespace {

class StdoutLog final : public LogObserver {
 public:
  void lineAppended(const std::string& line) override {
    // Log lines are windows-1251, so they are converted to UTF-8 for the terminal.
    const std::string text = cp1251ToUtf8(line) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Flushing each line keeps the output current even when stdout is a pipe or a file.
    std::fflush(stdout);
  }
  // Lines already printed cannot be taken back, so a clear is ignored.
  void cleared() override {}
};

// Every connection is a descriptor: allow as many as the system lets us.
void raiseOpenFileLimit() {
  rlimit limit{};
  // Nothing changes if the limits cannot be read or the soft limit already equals the hard one;
  // the result of setrlimit is not checked.
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

int runHeadless(const std::filesystem::path& dataFolder, const std::filesystem::path& programFolder) {
  SingleInstance guard;
  // A copy already running is reported, and this copy exits with status 0.
  if (!guard.acquired()) {
    std::cerr << "Программа уже запущена" << std::endl;
    return 0;
  }
  // If the lock file cannot be opened, the server still runs and only warns.
  if (guard.unavailable()) {
    std::cerr << "tervala-server: warning: cannot open " << SingleInstance::lockPath()
              << "; a second copy would not be detected" << std::endl;
  }
  raiseOpenFileLimit();

  AsioEventLoop loop;
  SystemClock clock;
  Log log(clock);
  StdoutLog printer;
  log.setObserver(&printer);
  LogPump pump(log, loop);

  Application app({dataFolder, programFolder, NetworkPool::kDefaultThreads, &loop}, clock, log);
  app.housekeeping().setErrorReport([](const std::string& text) {
    std::cerr << "tervala-server: retention: " << text << std::endl;
  });
  try {
    app.start();
  } catch (const std::exception& error) {
    // The application is stopped and the log drained before the error is printed, so queued log
    // lines come out first.
    app.stop();
    log.drain();
    std::cerr << "tervala-server: cannot start: " << error.what() << std::endl;
    return 1;
  }
  // Each port is printed only when it is nonzero.
  if (app.tcpPort() != 0) std::cerr << "tervala-server: TCP port " << app.tcpPort() << std::endl;
  if (app.httpPort() != 0) std::cerr << "tervala-server: HTTP port " << app.httpPort() << std::endl;

  boost::asio::signal_set signals(loop.context(), SIGINT, SIGTERM);
  // The handler stops the application first and then the loop, which makes loop.run() return.
  signals.async_wait([&](const boost::system::error_code&, int) {
    app.stop();
    loop.stop();
  });
  loop.run();
  // Draining after the loop prints any lines still queued during shutdown.
  log.drain();
  return 0;
}

}  // namespace tervala

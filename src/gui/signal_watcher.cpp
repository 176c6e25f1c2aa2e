/*
 * Forwards Unix signals into Qt's event loop through a socket pair kept at file scope, so only one
 * watcher can work at a time. The handler writes the signal number as a single byte into one end.
 * A QSocketNotifier on the other end wakes the loop, which reads that byte and calls the stored
 * callback.
 */
#include "gui/signal_watcher.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace tervala {

namespace {

int pipeFds[2] = {-1, -1};

extern "C" void onUnixSignal(int number) {
  // Signal numbers fit in a byte, so SIGTERM (15) arrives as byte 15 and is passed on as 15.
  const unsigned char byte = static_cast<unsigned char>(number);
  // Nothing to do when the write fails: the loop is gone or full of signals already.
  [[maybe_unused]] const auto written = ::write(pipeFds[0], &byte, 1);
}

}  // namespace

SignalWatcher::SignalWatcher(std::initializer_list<int> numbers, std::function<void(int)> onSignal,
                             QObject* parent)
    : QObject(parent), signals_(numbers), onSignal_(std::move(onSignal)) {
  // A socket pair is two-way, so the handler writes to end 0 and the loop reads from end 1.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeFds) != 0)
    throw std::runtime_error("cannot create the signal socket pair");
  notifier_ = std::make_unique<QSocketNotifier>(pipeFds[1], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { readSignal(); });
  for (int number : numbers) {
    struct sigaction action {};
    action.sa_handler = onUnixSignal;
    sigemptyset(&action.sa_mask);
    // With SA_RESTART, system calls interrupted by the signal restart instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(number, &action, nullptr);
  }
}

SignalWatcher::~SignalWatcher() {
  // Default handling comes back before the ends are closed, and the notifier goes before the
  // descriptor it watches.
  for (int number : signals_) ::signal(number, SIG_DFL);
  notifier_.reset();
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
  pipeFds[0] = pipeFds[1] = -1;
}

void SignalWatcher::readSignal() {
  unsigned char byte = 0;
  if (::read(pipeFds[1], &byte, 1) == 1) onSignal_(byte);
}

}  // namespace tervala

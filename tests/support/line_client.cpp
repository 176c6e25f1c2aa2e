/*
 * Raw POSIX socket client for byte-level service tests. The constructor connects to loopback and
 * throws on failure. `send` loops until every byte is written. `readSome` waits with `poll` until
 * a deadline and appends one `recv` into a buffer. `read` and `readUntilClosed` feed `pending_`
 * through `readSome`, so bytes beyond the requested count are kept for the next call. `closed_` is
 * set when a send fails or a receive sees end or error, and it stops later reads from waiting.
 */
#include "support/line_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace tervala::testing {

LineClient::LineClient(uint16_t port) {
  // SOCK_CLOEXEC keeps the descriptor out of processes started with exec.
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    // errno is saved first because `close` may overwrite it before the message is built.
    const int error = errno;
    ::close(fd_);
    throw std::runtime_error("connect to port " + std::to_string(port) + ": " + std::strerror(error));
  }
}

LineClient::~LineClient() {
  if (fd_ >= 0) ::close(fd_);
}

void LineClient::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE that
    // would kill the test process.
    const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // A failed send marks the connection closed and drops the unsent rest without throwing.
      closed_ = true;
      return;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

bool LineClient::readSome(std::string& into, std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  // The remaining time is cut to whole milliseconds; zero or less means the deadline has passed.
  if (left.count() <= 0) return false;
  pollfd waiting{fd_, POLLIN, 0};
  const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
  // An interrupted wait returns true so the caller loops and recomputes the time left.
  if (ready < 0 && errno == EINTR) return true;
  if (ready <= 0) return false;
  char buffer[65536];
  const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
  if (n < 0 && errno == EINTR) return true;
  // Zero bytes means the peer closed in order; a negative value is a reset or other error, treated
  // the same.
  if (n <= 0) {
    closed_ = true;
    return false;
  }
  into.append(buffer, static_cast<size_t>(n));
  return true;
}

std::string LineClient::read(size_t count, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Stops when enough bytes are pending, the peer closed, or the time ran out.
  while (pending_.size() < count && !closed_ && readSome(pending_, deadline)) {
  }
  // `substr` clamps to what is there, so a short read returns fewer than `count` bytes.
  std::string received = pending_.substr(0, count);
  pending_.erase(0, received.size());
  return received;
}

std::string LineClient::readUntilClosed(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!closed_ && readSome(pending_, deadline)) {
  }
  return std::exchange(pending_, {});
}

}  // namespace tervala::testing

#pragma once
#include <boost/asio/io_context.hpp>
#include <cstdint>
#include <memory>

namespace tervala {

struct ServerState;
class CommandTable;

// The TCP line service: one asynchronous session per connection on the
// network pool. A request line is read without the lock, served under
// ServerState::mutex, and its reply written before the next line is served.
class TcpService {
 public:
  // `commands` must outlive the service.
  TcpService(ServerState& state, const CommandTable& commands, boost::asio::io_context& context);
  ~TcpService();
  TcpService(const TcpService&) = delete;
  TcpService& operator=(const TcpService&) = delete;

  // Listens on all local addresses; port 0 lets the system choose. Returns the
  // bound port. Throws boost::system::system_error when the port cannot be used.
  uint16_t start(uint16_t port);
  // Stops listening, closes every connection and waits until their sessions
  // have ended. The pool must be running; never call it holding the server lock.
  void stop();
  bool listening() const;
  uint16_t port() const;

 private:
  class Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace tervala

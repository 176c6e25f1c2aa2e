#pragma once
#include <boost/asio/io_context.hpp>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "web/content_handler.h"

namespace tervala {

// The HTTP content service: listens on one port on all local addresses and
// answers each request through the handler; keeps connections alive.
// Runs on the network io_context, which other threads must be running.
class ContentService {
 public:
  ContentService(boost::asio::io_context& context, const ContentHandler& handler);
  ~ContentService();
  ContentService(const ContentService&) = delete;
  ContentService& operator=(const ContentService&) = delete;

  // Binds and listens; throws boost::system::system_error when it cannot.
  // Port 0 lets the system choose.
  void start(std::uint16_t port);
  // Closes the listener and every open connection and waits until all of
  // them have ended. Does nothing when inactive. Never call it from a thread
  // that runs the network io_context.
  void stop();

  bool active() const;
  // The port actually bound while active.
  std::uint16_t port() const;

  struct Registry;

 private:
  boost::asio::io_context& context_;
  const ContentHandler& handler_;
  std::shared_ptr<Registry> registry_;
  std::uint16_t port_ = 0;
};

}  // namespace tervala

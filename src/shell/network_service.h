#pragma once
#include <cstdint>

namespace tervala {

// A listening service that start and stop switch: the TCP request service or
// the HTTP content service.
class NetworkService {
 public:
  virtual ~NetworkService() = default;
  // Binds `port` on all local addresses and listens; throws when it cannot.
  virtual void activate(std::uint16_t port) = 0;
  // Closes the listener and every connection and waits for them; does
  // nothing when inactive; throws when it fails.
  virtual void deactivate() = 0;
};

// Adapts a service with start(port) and stop() to NetworkService.
template <class Service>
class NetworkServiceOf final : public NetworkService {
 public:
  explicit NetworkServiceOf(Service& service) : service_(service) {}
  void activate(std::uint16_t port) override { service_.start(port); }
  void deactivate() override { service_.stop(); }

 private:
  Service& service_;
};

}  // namespace tervala

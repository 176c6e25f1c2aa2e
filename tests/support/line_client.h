#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace tervala::testing {

// A blocking TCP client for service tests: connects to 127.0.0.1:port, sends
// raw bytes and reads what comes back. The timeouts only keep a broken test
// from hanging; never assert on how long something took.
class LineClient {
 public:
  static constexpr std::chrono::milliseconds kPatience{10000};

  explicit LineClient(uint16_t port);  // throws std::runtime_error
  ~LineClient();
  LineClient(const LineClient&) = delete;
  LineClient& operator=(const LineClient&) = delete;

  void send(std::string_view bytes);
  // The next `count` bytes; fewer when the peer closed or the time ran out.
  std::string read(size_t count, std::chrono::milliseconds timeout = kPatience);
  // Everything until the peer closes the connection or the time runs out.
  std::string readUntilClosed(std::chrono::milliseconds timeout = kPatience);
  // True once a read has seen the peer close (or reset) the connection.
  bool closed() const { return closed_; }

 private:
  bool readSome(std::string& into, std::chrono::steady_clock::time_point deadline);

  int fd_ = -1;
  std::string pending_;  // received but not yet returned
  bool closed_ = false;
};

}  // namespace tervala::testing

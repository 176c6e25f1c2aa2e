#pragma once
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <cstddef>
#include <optional>
#include <thread>
#include <vector>

namespace tervala {

// The network threads: one io_context shared by the services, run by a small
// pool. Sessions are asynchronous, so an idle connection holds no thread.
class NetworkPool {
 public:
  static constexpr size_t kDefaultThreads = 4;

  explicit NetworkPool(size_t threads = kDefaultThreads);
  ~NetworkPool();
  NetworkPool(const NetworkPool&) = delete;
  NetworkPool& operator=(const NetworkPool&) = delete;

  boost::asio::io_context& context() { return context_; }
  void start();
  // Stop the services first: this ends the threads and drops what is pending.
  void stop();
  bool running() const { return !threads_.empty(); }

 private:
  boost::asio::io_context context_;
  size_t threadCount_;
  std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work_;
  std::vector<std::thread> threads_;
};

}  // namespace tervala

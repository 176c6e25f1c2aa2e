/*
 * Runs one io_context on a fixed number of threads. Start and stop may be repeated.
 */
#include "protocol/network_pool.h"

namespace tervala {

// A request for zero threads gets one.
NetworkPool::NetworkPool(size_t threads) : threadCount_(threads == 0 ? 1 : threads) {}

NetworkPool::~NetworkPool() { stop(); }

void NetworkPool::start() {
  if (running()) return;
  // After a previous stop the context must be restarted, or run() would return at once.
  context_.restart();
  // The work guard keeps run() going while no handler is queued.
  work_.emplace(context_.get_executor());
  for (size_t i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { context_.run(); });
}

void NetworkPool::stop() {
  if (!running()) return;
  work_.reset();
  context_.stop();
  for (auto& thread : threads_) thread.join();
  threads_.clear();
}

}  // namespace tervala

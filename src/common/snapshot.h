#pragma once
#include <atomic>
#include <memory>

namespace tervala {

// An immutable value replaced whole; readers copy the pointer and keep a
// consistent view however long they hold it.
template <class T>
class Snapshot {
 public:
  explicit Snapshot(T initial = T{}) : value_(std::make_shared<const T>(std::move(initial))) {}
  std::shared_ptr<const T> get() const { return value_.load(); }
  void set(T next) { value_.store(std::make_shared<const T>(std::move(next))); }

 private:
  std::atomic<std::shared_ptr<const T>> value_;
};

}  // namespace tervala

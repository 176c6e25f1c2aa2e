#pragma once
#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace tervala {

// Turns SIGTERM (and the other signals given) into a call on Qt's loop: the
// handler only writes a byte to a socket pair, the loop reads it and calls
// `onSignal`. One watcher per process.
class SignalWatcher final : public QObject {
 public:
  SignalWatcher(std::initializer_list<int> numbers, std::function<void(int)> onSignal,
                QObject* parent = nullptr);
  ~SignalWatcher() override;

 private:
  void readSignal();

  std::vector<int> signals_;
  std::function<void(int)> onSignal_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace tervala

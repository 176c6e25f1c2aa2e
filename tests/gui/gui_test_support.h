#pragma once
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace tervala::testing {

// Runs what Qt has queued (deferred hides, posted tasks, zero timers).
inline void processQueued() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Spins Qt's loop until `done` holds; a generous guard keeps a fault from hanging the run.
template <class Pred>
void spinUntil(Pred done) {
  QEventLoop loop;
  QTimer guard;
  guard.setSingleShot(true);
  guard.start(10000);
  while (!done() && guard.isActive()) loop.processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace tervala::testing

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

#include <QKeyEvent>
#include <QLineEdit>

namespace tervala::testing {

// Replaces a line edit's text as typing would (so its edit signals fire).
inline void typeInto(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QKeyEvent erase(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QCoreApplication::sendEvent(edit, &erase);
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(edit, &press);
  }
}

}  // namespace tervala::testing

#pragma once
#include <QAction>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <functional>

namespace tervala {

// The tray icon with its hint and the menu "Открыть" (`N2`) / "Закрыть" (`N1`);
// a double click does what "Открыть" does.
class TrayIcon final : public QObject {
 public:
  TrayIcon(std::function<void()> open, std::function<void()> close, QObject* parent = nullptr);

  void show();
  QSystemTrayIcon& icon() { return icon_; }
  QAction* openAction() const { return n2_; }
  QAction* closeAction() const { return n1_; }

 private:
  QMenu menu_;
  QAction* n2_;
  QAction* n1_;
  QSystemTrayIcon icon_;
};

}  // namespace tervala

#pragma once
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <vector>

#include "common/dialogs.h"
#include "common/server_state.h"
#include "gui/server_tab.h"
#include "gui/tray_icon.h"

namespace tervala {

// Builds the page of one tab; replaceable so that a tab can be filled later.
using PageFactory = std::function<QWidget*()>;
// An empty page with a layout, for a tab whose screen is not built yet.
QWidget* emptyPage();

// The main window: caption, fixed size, the four tabs, the tray icon, hiding
// to the tray and closing.
class TForm1 final : public QWidget {
 public:
  struct Pages {
    PageFactory bells = emptyPage;     // "Редактор звонков"
    PageFactory users = emptyPage;     // "Пользователи"
    PageFactory settings = emptyPage;  // "Настройки"
  };
  struct Actions {
    // Deactivate the TCP and then the HTTP service at close; each runs even
    // when the one before it failed.
    std::vector<std::function<void()>> stopServices;
    // Ends the program (quits the event loop).
    std::function<void()> end;
  };

  TForm1(ServerState& state, Dialogs& dialogs, Pages pages, Actions actions);

  QTabWidget* pageControl() const { return pageControl_; }
  ServerTab* serverTab() const { return serverTab_; }
  TrayIcon& tray() { return *tray_; }

  // `N2Click`: shows the window again.
  void open();
  // The end of the desktop session or SIGTERM: ends at once, without the question.
  void endSession();
  // `Timer1`: 10 ms after the window is first shown, hides it when asked to.
  void startTimer1(bool minimizeAtStart);

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void centre();
  void endNow();

  ServerState& state_;
  Dialogs& dialogs_;
  Actions actions_;
  QTabWidget* pageControl_;
  ServerTab* serverTab_;
  TrayIcon* tray_;
  bool cClose_ = false;
  bool ended_ = false;
};

}  // namespace tervala

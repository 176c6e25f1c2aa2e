#pragma once
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include "common/dialogs.h"
#include "gui/log_view.h"
#include "shell/services.h"

namespace tervala {

// The "Сервер" tab: state pictures, start/stop button, logo, clear-log
// button, game label and the log view. Controls carry their names as object
// names so that they can be found by them.
class ServerTab final : public QWidget {
 public:
  explicit ServerTab(QWidget* parent = nullptr);

  // Mirrors the log in `sMemo1`; `sSpeedButton11` clears it.
  void bindLog(Log& log);
  // The button, its caption and the pictures follow the services; a press is
  // `sBitBtn1Click`, and its errors are reported through `dialogs`.
  void bindServices(Services& services, Dialogs& dialogs);

  QLabel* sImage1() const { return sImage1_; }
  QLabel* sImage2() const { return sImage2_; }
  QPushButton* sBitBtn1() const { return sBitBtn1_; }
  QToolButton* sSpeedButton11() const { return sSpeedButton11_; }
  QLabel* sLabel6() const { return sLabel6_; }
  LogView* sMemo1() const { return sMemo1_; }

 private:
  void showServices(const Services& services);

  QLabel* sImage1_;
  QLabel* sImage2_;
  QPushButton* sBitBtn1_;
  QToolButton* sSpeedButton11_;
  QLabel* sLabel6_;
  LogView* sMemo1_;
};

}  // namespace tervala

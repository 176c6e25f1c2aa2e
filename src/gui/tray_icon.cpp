/*
 * Builds the tray icon and its two-entry context menu, whose actions call the given open and close
 * callbacks. A double click on the icon also calls open. show() displays the icon only when the
 * desktop offers a tray.
 */
#include "gui/tray_icon.h"

#include <QIcon>

#include "gui/resources.h"

namespace tervala {

TrayIcon::TrayIcon(std::function<void()> open, std::function<void()> close, QObject* parent)
    : QObject(parent) {
  loadGuiResources();
  n2_ = menu_.addAction(QStringLiteral("Открыть"));
  n2_->setObjectName("N2");
  n1_ = menu_.addAction(QStringLiteral("Закрыть"));
  n1_->setObjectName("N1");
  connect(n2_, &QAction::triggered, this, open);
  connect(n1_, &QAction::triggered, this, close);

  icon_.setIcon(QIcon(":/icons/server.svg"));
  icon_.setToolTip(QStringLiteral("Сервер \"Tervala\""));
  icon_.setContextMenu(&menu_);
  connect(&icon_, &QSystemTrayIcon::activated, this,
          [open](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick) open();
          });
}

void TrayIcon::show() {
  // Without a tray (the offscreen platform, some desktops) there is nothing to show.
  if (QSystemTrayIcon::isSystemTrayAvailable()) icon_.show();
}

}  // namespace tervala

/*
 * Builds the fixed-size main window with four tabs and a tray icon, and controls how it hides,
 * restores and ends. Minimising hides it to the tray, and the tray's callbacks reopen or close it.
 * Closing asks for confirmation unless `endSession` has set `cClose_`, then stops each service and
 * calls `endNow`, which runs at most once, sets `state_.cl` and calls `actions_.end`.
 */
#include "gui/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "common/cp1251.h"

namespace tervala {

using namespace literals;

QWidget* emptyPage() {
  auto* page = new QWidget;
  new QVBoxLayout(page);
  return page;
}

TForm1::TForm1(ServerState& state, Dialogs& dialogs, Pages pages, Actions actions)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      state_(state),
      dialogs_(dialogs),
      actions_(std::move(actions)) {
  // Without a given end action, ending quits the Qt event loop.
  if (!actions_.end) actions_.end = [] { QCoreApplication::quit(); };
  setObjectName("Form1");
  setWindowTitle(QStringLiteral("Cервер \"Tervala\" v. 2.0.3 (51105)"));
  setFixedSize(881, 574);

  serverTab_ = new ServerTab;
  pageControl_ = new QTabWidget(this);
  pageControl_->setObjectName("PageControl1");
  pageControl_->addTab(serverTab_, QStringLiteral("Сервер"));
  pageControl_->addTab(pages.bells(), QStringLiteral("Редактор звонков"));
  pageControl_->addTab(pages.users(), QStringLiteral("Пользователи"));
  pageControl_->addTab(pages.settings(), QStringLiteral("Настройки"));
  pageControl_->setCurrentIndex(0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pageControl_);

  tray_ = new TrayIcon([this] { open(); }, [this] { close(); }, this);
  tray_->show();
  setWindowIcon(tray_->icon().icon());
  // Centres the window on the primary screen's available area; with no primary screen it stays
  // put.
  centre();
}

void TForm1::centre() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

void TForm1::open() {
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

void TForm1::startTimer1(bool minimizeAtStart) {
  // After 10 ms, once the event loop runs, the window is hidden if start-up asked for the tray
  // only.
  QTimer::singleShot(10, this, [this, minimizeAtStart] {
    if (minimizeAtStart) hide();
  });
}

void TForm1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Minimising hides the window: the program then lives in the tray, with no
  // task-bar entry. Deferred, as the state change is still being delivered.
  if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
    QTimer::singleShot(0, this, [this] {
      setWindowState(windowState() & ~Qt::WindowMinimized);
      hide();
    });
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (cClose_) {
    event->accept();
    endNow();
    return;
  }
  // Declining keeps the window open and nothing is stopped.
  if (!dialogs_.ask("Закрыть приложение?"_cp)) {
    event->ignore();
    return;
  }
  event->accept();
  state_.cl = 1;
  // Each stop function is tried in turn; an exception from one does not prevent the others or the
  // end.
  for (const auto& stop : actions_.stopServices) {
    try {
      stop();
    } catch (...) {
      // Errors while stopping at close are of no interest: the program ends.
    }
  }
  endNow();
}

void TForm1::endSession() {
  // Marks the close as already decided, so a later `closeEvent` skips the question and only ends.
  cClose_ = true;
  endNow();
}

void TForm1::endNow() {
  // Guards against a second end, for example a `closeEvent` that follows `endSession`.
  if (ended_) return;
  ended_ = true;
  state_.cl = 1;
  hide();
  actions_.end();
}

}  // namespace tervala

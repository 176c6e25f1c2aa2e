/*
 * Tests for the main window TForm1: its fixed caption, size and four tabs, the tray icon that
 * hides and restores it, the start-up minimise timer, and the close path. Closing asks through the
 * scripted dialogs. On yes the window runs each stop action in order and then the end action,
 * which the fixture records in stops and ends without touching real services. A manual clock and a
 * log over a temporary folder back the ServerState.
 */
#include "gui/main_window.h"

#include <gtest/gtest.h>

#include <QAction>

#include "common/clock.h"
#include "common/log.h"
#include "gui_test_support.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using testing::processQueued;

class MainWindowTest : public ::testing::Test {
 protected:
  // Starts at 0 so each close test can check whether closing changed it to 1.
  MainWindowTest() : log(clock), state(dir.path(), clock, log) { state.cl = 0; }

  // Builds a window whose two stop actions append "tcp" and "http" and whose end action counts
  // calls. It is shown and the queue drained before any test acts on it.
  std::unique_ptr<TForm1> makeWindow() {
    TForm1::Actions actions;
    actions.stopServices = {[this] { stops.push_back("tcp"); }, [this] { stops.push_back("http"); }};
    actions.end = [this] { ++ends; };
    auto window = std::make_unique<TForm1>(state, dialogs, TForm1::Pages{}, std::move(actions));
    window->show();
    processQueued();
    return window;
  }

  ::tervala::testing::TempDir dir;
  ManualClock clock;
  Log log;
  ServerState state;
  ::tervala::testing::ScriptedDialogs dialogs;
  // Names of the stop actions, in the order they ran.
  std::vector<std::string> stops;
  int ends = 0;
};

TEST_F(MainWindowTest, CaptionSizeButtonsAndTabOrder) {
  auto window = makeWindow();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Cервер \"Tervala\" v. 2.0.3 (51105)"));
  // The first letter of the caption is the Latin C, as the program has always shown it.
  EXPECT_EQ(window->windowTitle().at(0), QChar('C'));
  EXPECT_EQ(window->size(), QSize(881, 574));
  // Equal minimum and maximum sizes keep the window from being resized.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  const auto flags = window->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

  const QTabWidget* tabs = window->pageControl();
  ASSERT_EQ(tabs->count(), 4);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("Сервер"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("Редактор звонков"));
  EXPECT_EQ(tabs->tabText(2), QStringLiteral("Пользователи"));
  EXPECT_EQ(tabs->tabText(3), QStringLiteral("Настройки"));
  EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(MainWindowTest, PageFactoriesFillTheirTabs) {
  // Only the bells factory is supplied; tab 2, whose factory is left empty, must still hold a
  // widget with a layout.
  auto* bells = new QWidget;
  TForm1::Pages pages;
  pages.bells = [bells] { return bells; };
  TForm1 window(state, dialogs, pages, {});
  EXPECT_EQ(window.pageControl()->widget(1), bells);
  ASSERT_NE(window.pageControl()->widget(2), nullptr);
  EXPECT_NE(window.pageControl()->widget(2)->layout(), nullptr);
}

TEST_F(MainWindowTest, TrayHintAndMenu) {
  auto window = makeWindow();
  auto& tray = window->tray();
  EXPECT_EQ(tray.icon().toolTip(), QStringLiteral("Сервер \"Tervala\""));
  const auto actions = tray.icon().contextMenu()->actions();
  ASSERT_EQ(actions.size(), 2);
  EXPECT_EQ(actions[0]->text(), QStringLiteral("Открыть"));
  EXPECT_EQ(actions[1]->text(), QStringLiteral("Закрыть"));
}

TEST_F(MainWindowTest, MinimiseHidesAndOpenShows) {
  auto window = makeWindow();
  // Minimising ends with the window hidden rather than minimised, checked once the queue is
  // drained.
  window->showMinimized();
  processQueued();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(window->isMinimized());

  window->tray().openAction()->trigger();
  processQueued();
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isMinimized());
}

TEST_F(MainWindowTest, DoubleClickOnTheTrayOpens) {
  auto window = makeWindow();
  window->hide();
  // A single click leaves the hidden window hidden; only a double click shows it again.
  emit window->tray().icon().activated(QSystemTrayIcon::Trigger);
  EXPECT_FALSE(window->isVisible());
  emit window->tray().icon().activated(QSystemTrayIcon::DoubleClick);
  EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, MinimizeAtStartHidesAfterTheFirstShow) {
  auto window = makeWindow();
  // The hide comes some time after the call, so the test spins until the window is gone instead of
  // checking at once.
  window->startTimer1(true);
  testing::spinUntil([&] { return !window->isVisible(); });
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, WithoutMinimizeAtStartTheWindowStays) {
  auto window = makeWindow();
  bool fired = false;
  window->startTimer1(false);
  // The 20 ms single shot gives the loop a while in which a start-up hide would have happened.
  QTimer::singleShot(20, [&] { fired = true; });
  testing::spinUntil([&] { return fired; });
  EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, CloseWithNoKeepsEverythingRunning) {
  auto window = makeWindow();
  dialogs.answer(false);
  // close() returns false because the scripted answer refuses the close.
  EXPECT_FALSE(window->close());
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].kind, "ask");
  EXPECT_EQ(dialogs.shown()[0].text, "Закрыть приложение?");
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(state.cl, 0);
  EXPECT_TRUE(stops.empty());
  EXPECT_EQ(ends, 0);
}

TEST_F(MainWindowTest, CloseWithYesSetsClStopsBothServicesAndEnds) {
  auto window = makeWindow();
  dialogs.answer(true);
  EXPECT_TRUE(window->close());
  EXPECT_EQ(state.cl, 1);
  // Both stop actions ran, tcp before http, then end once, and nothing was logged.
  EXPECT_EQ(stops, (std::vector<std::string>{"tcp", "http"}));
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(MainWindowTest, AFailingTcpStopDoesNotKeepTheHttpServiceOrTheProgramAlive) {
  TForm1::Actions actions;
  // The first stop action throws; close must still run the second one and the end action.
  actions.stopServices = {[] { throw std::runtime_error("busy"); }, [this] { stops.push_back("http"); }};
  actions.end = [this] { ++ends; };
  TForm1 window(state, dialogs, {}, std::move(actions));
  window.show();
  dialogs.answer(true);
  window.close();
  EXPECT_EQ(stops, (std::vector<std::string>{"http"}));
  EXPECT_EQ(ends, 1);
}

TEST_F(MainWindowTest, CloseFromTheTrayAsksEvenWhileHidden) {
  auto window = makeWindow();
  window->hide();
  dialogs.answer(false);
  // The tray's close action goes through the same question even while the window is hidden.
  window->tray().closeAction()->trigger();
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"Закрыть приложение?"}));
  EXPECT_EQ(ends, 0);
}

TEST_F(MainWindowTest, SessionEndEndsAtOnceWithoutTheQuestion) {
  auto window = makeWindow();
  // Ending the session skips the close question and calls the end action once.
  window->endSession();
  EXPECT_TRUE(dialogs.shown().empty());
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(state.cl, 1);
  // A close that follows (the session manager closing windows) asks nothing either.
  window->close();
  EXPECT_TRUE(dialogs.shown().empty());
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace tervala

// The "Сервер" tab and the main window with both real services on loopback.
#include <gtest/gtest.h>

#include <QTextBlock>

#include "common/cp1251.h"
#include "gui/main_window.h"
#include "gui/qt_event_loop.h"
#include "gui_test_support.h"
#include "support/line_client.h"
#include "support/live_services.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using namespace literals;

// Fixture that runs the real TCP and HTTP services on loopback under a main window whose stop
// actions stop them.
class ServerTabServicesTest : public ::testing::Test {
 protected:
  ServerTabServicesTest() : log(clock), state(dir.path(), clock, log), live(state) {
    TSettings s;
    // Port "0" lets the system pick a free port; the client reads the chosen TCP port back from
    // live.tcp.port().
    s.tcp_port = "0";
    s.content_port = "0";
    s.file_server_port = "7002";
    s.content_login = "web";
    s.content_password = "pass";
    state.settings.set(s);
    // Each log wake-up posts a drain onto the Qt loop, so draining happens on the loop's thread.
    log.setWakeUp([this] { loop.post([this] { log.drain(); }); });
    TForm1::Actions actions;
    actions.stopServices = {[this] { live.tcp.stop(); }, [this] { live.http.stop(); }};
    actions.end = [this] { ++ends; };
    window = std::make_unique<TForm1>(state, dialogs, TForm1::Pages{}, std::move(actions));
    window->serverTab()->bindLog(log);
    window->serverTab()->bindServices(live.services, dialogs);
    window->show();
  }
  ~ServerTabServicesTest() override {
    // The window goes first, and the wake-up is cleared after it so no later log line posts a
    // drain that captures this fixture.
    window.reset();
    log.setWakeUp(nullptr);
  }

  ServerTab& tab() { return *window->serverTab(); }
  QStringList viewLines() { return tab().sMemo1()->toPlainText().split('\n', Qt::SkipEmptyParts); }
  // Clicks the start/stop button and drains the log at once, so its lines are already in the view.
  void press() {
    tab().sBitBtn1()->click();
    log.drain();
  }

  ::tervala::testing::TempDir dir;
  // A fixed clock gives every expected log line the same stamp.
  ManualClock clock{{2025, 9, 1, 8, 30, 0}};
  Log log;
  ServerState state;
  QtEventLoop loop;
  ::tervala::testing::LiveServices live;
  ::tervala::testing::ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> window;
  int ends = 0;
};

TEST_F(ServerTabServicesTest, StartAndStopFlipCaptionPicturesAndLog) {
  press();
  EXPECT_EQ(tab().sBitBtn1()->text(), QStringLiteral("Стоп"));
  EXPECT_FALSE(tab().sImage1()->isVisible());
  EXPECT_TRUE(tab().sImage2()->isVisible());
  EXPECT_TRUE(live.tcp.listening());
  EXPECT_EQ(viewLines(), (QStringList{QStringLiteral("[01.09.2025] 8:30:00: запуск TCP сервера ..."),
                                      QStringLiteral("[01.09.2025] 8:30:00: запуск HTTP сервера ...")}));

  press();
  EXPECT_EQ(tab().sBitBtn1()->text(), QStringLiteral("Пуск"));
  EXPECT_TRUE(tab().sImage1()->isVisible());
  EXPECT_FALSE(tab().sImage2()->isVisible());
  EXPECT_FALSE(live.tcp.listening());
  // mid(2) skips the two start lines.
  EXPECT_EQ(viewLines().mid(2), (QStringList{QStringLiteral("[01.09.2025] 8:30:00: TCP сервер остановлен"),
                                             QStringLiteral("[01.09.2025] 8:30:00: HTTP сервер остановлен")}));
}

TEST_F(ServerTabServicesTest, APortOutOfRangeIsReportedAndNothingStarts) {
  TSettings s = *state.settings.get();
  // 70000 is above 65535, the highest TCP port, so the start is refused before anything is logged.
  s.tcp_port = "70000";
  state.settings.set(s);
  press();
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].kind, "error");
  EXPECT_EQ(tab().sBitBtn1()->text(), QStringLiteral("Пуск"));
  EXPECT_TRUE(viewLines().isEmpty());
}

TEST_F(ServerTabServicesTest, ALogOf101LinesIsTrimmedAtTheNextRequest) {
  press();
  // Two start lines plus 99 activity lines make 101.
  for (int i = 0; i < 99; ++i) log.activity(": строка"_cp);
  log.drain();
  ASSERT_EQ(viewLines().size(), 101);

  ::tervala::testing::LineClient client(live.tcp.port());
  // A request on the TCP port is what trims the log, so the test waits until the view has fewer
  // lines.
  client.send("nothingUche\n");
  testing::spinUntil([&] { return viewLines().size() < 101; });
  ASSERT_FALSE(viewLines().isEmpty());
  EXPECT_EQ(viewLines().front(), QStringLiteral("Очищено 01.09.2025 в 8:30:00"));
}

TEST_F(ServerTabServicesTest, ClosingWithNoKeepsTheServicesRunning) {
  press();
  dialogs.answer(false);
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(live.tcp.listening());
  EXPECT_TRUE(live.http.active());
  EXPECT_EQ(state.cl, 0);
  EXPECT_EQ(ends, 0);

  dialogs.answer(true);
  // After yes both stop actions have stopped the live services.
  EXPECT_TRUE(window->close());
  EXPECT_FALSE(live.tcp.listening());
  EXPECT_FALSE(live.http.active());
  EXPECT_EQ(state.cl, 1);
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace tervala

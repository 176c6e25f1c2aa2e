/*
 * Tests Services, which starts and stops a TCP line service and an HTTP content service as one
 * unit, along with the chislo number parser. The fixture builds a shared ServerState on a manual
 * clock and runs a real TcpService and ContentService on a two-thread pool. It wraps both in
 * NetworkServiceOf switches and hands those to Services, while the housekeeping and observer
 * callbacks record their calls in timer_ and changes_. Each test calls ServerStart, ServerStop or
 * the button click, then checks the log lines, caption, image flags, state_.cl and whether the
 * real sockets accept connections. Member order matters, because Services and both services take
 * references to the state, pool and switches declared above them.
 */
#include "shell/services.h"

#include "shell/chislo.h"

#include <gmock/gmock.h>

#include <boost/asio/ip/tcp.hpp>

#include "common/cp1251.h"
#include "protocol/command_table.h"
#include "protocol/network_pool.h"
#include "protocol/tcp_service.h"
#include "support/http_client.h"
#include "support/line_client.h"
#include "support/temp_dir.h"
#include "web/content_service.h"

namespace tervala {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace literals;
using testing::TempDir;

// The stamp every log line starts with, from the fixture clock set to 1 September 2025, 8:30:00.
const std::string kAt = "[01.09.2025] 8:30:00: ";

// Both real services on loopback, switched by Services.
class ServicesTest : public ::testing::Test {
 protected:
  ServicesTest()
      : clock_({2025, 9, 1, 8, 30, 0}), log_(clock_), state_(dir_.path(), clock_, log_),
        tcp_(state_, commands_, pool_.context()), handler_(state_),
        http_(pool_.context(), handler_), services_(state_, tcpSwitch_, httpSwitch_) {
    pool_.start();
    // Port "0" lets the system pick a free port for each service, and all five port-section fields
    // are filled so that ServerStart's empty-field check passes.
    settings([](TSettings& s) {
      s.tcp_port = "0";
      s.content_port = "0";
      s.file_server_port = "5092";
      s.content_login = "web";
      s.content_password = "pass";
    });
    // The callbacks record "on" and "off", so tests can see whether a start switched housekeeping
    // on and whether a stop or a failed start switched it off.
    services_.setHousekeeping([this] { timer_.push_back("on"); },
                              [this] { timer_.push_back("off"); });
    services_.setObserver([this] { ++changes_; });
  }
  // Stops both services before the pool they run on.
  ~ServicesTest() override {
    tcp_.stop();
    http_.stop();
    pool_.stop();
  }

  // Copies the current snapshot, applies the change to the copy and publishes it with set, so one
  // field can change without touching the others.
  template <class Change>
  void settings(Change change) {
    TSettings next = *state_.settings.get();
    change(next);
    state_.settings.set(next);
  }

  // Drains queued entries first, so that lines written by the last call are present, then converts
  // from windows-1251 so expectations can be written as UTF-8 literals.
  std::vector<std::string> logLines() {
    log_.drain();
    std::vector<std::string> utf8;
    for (const auto& line : log_.lines()) utf8.push_back(cp1251ToUtf8(line));
    return utf8;
  }

  // The full stopped view is a "Пуск" caption, the first image shown, cl back at 1, and neither
  // socket open.
  void expectStopped() {
    EXPECT_FALSE(services_.running());
    EXPECT_EQ(services_.caption(), "Пуск"_cp);
    EXPECT_TRUE(services_.sImage1Visible());
    EXPECT_FALSE(services_.sImage2Visible());
    EXPECT_EQ(state_.cl, 1);
    EXPECT_FALSE(tcp_.listening());
    EXPECT_FALSE(http_.active());
  }

  TempDir dir_;
  ManualClock clock_;
  Log log_;
  ServerState state_;
  NetworkPool pool_{2};
  CommandTable commands_ = makeCommandTable();
  TcpService tcp_;
  ContentHandler handler_;
  ContentService http_;
  NetworkServiceOf<TcpService> tcpSwitch_{tcp_};
  NetworkServiceOf<ContentService> httpSwitch_{http_};
  Services services_;
  std::vector<std::string> timer_;
  int changes_ = 0;
};

// Only a whole text of an optional sign followed by decimal digits counts; a stray letter, a
// space, a lone or doubled sign, a dot, a hex prefix or an empty text gives 0. For example, "+80"
// gives 80, " 80" gives 0 and "007" gives 7, and 99999999999 comes back whole in the 64-bit
// result.
TEST(Chislo, WholeTextSignedDecimalOrZero) {
  const std::pair<std::string, std::int64_t> cases[] = {
      {"5090", 5090}, {"0", 0},   {"-1", -1},    {"+80", 80},  {"70000", 70000}, {"", 0},
      {"12a", 0},     {"a12", 0}, {" 80", 0},    {"80 ", 0},   {"+", 0},         {"-", 0},
      {"+-5", 0},     {"1.5", 0}, {"0x50", 0},   {"99999999999", 99999999999}, {"007", 7},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(chislo(text), value) << text;
}

// After a successful start the log shows TCP before HTTP, housekeeping is on, the observer has
// fired once and cl is 0; the HTTP request gets an answer (500 for this file) with the configured
// login and password.
TEST_F(ServicesTest, StartLogsBothLinesAndServesBothPorts) {
  services_.ServerStart();
  EXPECT_THAT(logLines(), ElementsAre(kAt + "запуск TCP сервера ...", kAt + "запуск HTTP сервера ..."));
  EXPECT_TRUE(services_.running());
  EXPECT_EQ(services_.caption(), "Стоп"_cp);
  EXPECT_FALSE(services_.sImage1Visible());
  EXPECT_TRUE(services_.sImage2Visible());
  EXPECT_EQ(state_.cl, 0);
  EXPECT_THAT(timer_, ElementsAre("on"));
  EXPECT_EQ(changes_, 1);
  EXPECT_NE(tcp_.port(), 0);
  testing::LineClient line(tcp_.port());
  EXPECT_EQ(testing::httpGet(http_.port(), "/raspisanie/x.ini", "web", "pass").status, 500);
}

// The held acceptor keeps the port busy, so the TCP bind fails. Its error line takes the place of
// the TCP start line, yet the HTTP start line still follows, and afterwards both services are
// inactive and housekeeping is off.
TEST_F(ServicesTest, TakenTcpPortLeavesBothInactiveAfterTheHttpStartLine) {
  boost::asio::io_context io;
  boost::asio::ip::tcp::acceptor other(io, {boost::asio::ip::tcp::v4(), 0});
  const auto taken = std::to_string(other.local_endpoint().port());
  settings([&](TSettings& s) { s.tcp_port = taken; });
  services_.ServerStart();
  EXPECT_THAT(logLines(), ElementsAre(kAt + "ошибка при попытке запустить TCP сервер",
                                      kAt + "запуск HTTP сервера ..."));
  expectStopped();
  EXPECT_THAT(timer_, ElementsAre("off"));
}

// Here HTTP fails after TCP is already listening, and the TCP service is stopped again, so nothing
// is left half running.
TEST_F(ServicesTest, TakenHttpPortStopsTheTcpServiceAgain) {
  boost::asio::io_context io;
  boost::asio::ip::tcp::acceptor other(io, {boost::asio::ip::tcp::v4(), 0});
  const auto taken = std::to_string(other.local_endpoint().port());
  settings([&](TSettings& s) { s.content_port = taken; });
  services_.ServerStart();
  EXPECT_THAT(logLines(), ElementsAre(kAt + "запуск TCP сервера ...",
                                      kAt + "ошибка при попытке запустить HTTP сервер"));
  expectStopped();
}

// Empties one field at a time and restores the full settings after each start. Each of the five
// refusals logs the same single line, starts nothing and fires neither callback.
TEST_F(ServicesTest, AnyEmptyPortFieldLogsOneLineAndChangesNothing) {
  const std::function<void(TSettings&)> empties[] = {
      [](TSettings& s) { s.content_password.clear(); }, [](TSettings& s) { s.content_login.clear(); },
      [](TSettings& s) { s.tcp_port.clear(); },         [](TSettings& s) { s.content_port.clear(); },
      [](TSettings& s) { s.file_server_port.clear(); }};
  for (const auto& empty : empties) {
    const TSettings full = *state_.settings.get();
    settings(empty);
    services_.ServerStart();
    state_.settings.set(full);
  }
  const std::string line = kAt + "не заполнены ВСЕ поля раздаела Порт";
  EXPECT_THAT(logLines(), ElementsAre(line, line, line, line, line));
  EXPECT_FALSE(tcp_.listening());
  EXPECT_FALSE(http_.active());
  EXPECT_EQ(services_.caption(), "Пуск"_cp);
  EXPECT_THAT(timer_, IsEmpty());
  EXPECT_EQ(changes_, 0);
}

// The range check runs before any logging, any clearing of the change record and any housekeeping
// call. Ports above 65535 and negative ones throw PortRangeError, whose message names the field
// and the text.
TEST_F(ServicesTest, PortOutOfRangeIsAnErrorBeforeAnythingHappens) {
  {
    // Sets a timetable date under the state mutex, so the test can show that the throwing start
    // left the change record alone.
    std::lock_guard lock(state_.mutex);
    state_.changeRecord.inf_rasp_dat = "01.09.2025";
  }
  for (const char* port : {"70000", "65536", "-1", "99999999999"}) {
    settings([&](TSettings& s) { s.content_port = port; });
    EXPECT_THROW(services_.ServerStart(), PortRangeError) << port;
  }
  settings([](TSettings& s) {
    s.content_port = "0";
    s.tcp_port = "70000";
  });
  try {
    services_.ServerStart();
    ADD_FAILURE() << "no error";
  } catch (const PortRangeError& error) {
    EXPECT_STREQ(error.what(), "TCP port 70000 is outside 0 to 65535");
  }
  EXPECT_THAT(logLines(), IsEmpty());
  expectStopped();
  EXPECT_EQ(state_.changeRecord.inf_rasp_dat, "01.09.2025");
  EXPECT_THAT(timer_, IsEmpty());
}

// A letter makes chislo return 0, so each service binds port 0 and gets a system-chosen port; for
// "50a" that is not 50.
TEST_F(ServicesTest, PortTextWithALetterBindsPortZero) {
  settings([](TSettings& s) {
    s.tcp_port = "50a";
    s.content_port = "x";
  });
  services_.ServerStart();
  EXPECT_TRUE(services_.running());
  EXPECT_NE(tcp_.port(), 0);
  EXPECT_NE(tcp_.port(), 50);
  EXPECT_NE(http_.port(), 0);
}

// Start resets the timetable and menu entries of the change record to their defaults, keeps the
// three announcement fields, and writes no raspisanie/info.ini.
TEST_F(ServicesTest, StartClearsTimetableAndMenuValuesOnly) {
  ChangeRecord record;
  record.timetablePublished(clock_.now(), "01.09.25");
  record.menuPublished(clock_.now(), "01.09.25");
  record.announcementAdded(clock_.now(), "Петрова Анна"_cp);
  state_.changeRecord = record;
  services_.ServerStart();
  ChangeRecord expected;
  expected.inf_soob_dat = record.inf_soob_dat;
  expected.inf_soob_tim = record.inf_soob_tim;
  expected.inf_soob_soob = record.inf_soob_soob;
  EXPECT_EQ(state_.changeRecord, expected);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "raspisanie/info.ini"));
}

// Stop logs TCP before HTTP, switches housekeeping off and fires the observer a second time. The
// server closes the open line connection, and the HTTP client can make no further request.
TEST_F(ServicesTest, StopLogsTcpThenHttpAndClosesConnections) {
  services_.ServerStart();
  testing::LineClient line(tcp_.port());
  testing::HttpClient web(http_.port());
  web.get("/news/data.ini", "web", "pass");
  services_.ServerStop();
  EXPECT_THAT(logLines(), ElementsAre(kAt + "запуск TCP сервера ...", kAt + "запуск HTTP сервера ...",
                                      kAt + "TCP сервер остановлен", kAt + "HTTP сервер остановлен"));
  expectStopped();
  EXPECT_THAT(timer_, ElementsAre("on", "off"));
  EXPECT_EQ(changes_, 2);
  line.readUntilClosed();
  EXPECT_TRUE(line.closed());
  EXPECT_ANY_THROW(web.get("/news/data.ini", "web", "pass"));
}

// ServerStop does not check whether the services are running, so both stop lines appear even with
// nothing started.
TEST_F(ServicesTest, StopWhileStoppedStillLogsBothLines) {
  services_.ServerStop();
  EXPECT_THAT(logLines(), ElementsAre(kAt + "TCP сервер остановлен", kAt + "HTTP сервер остановлен"));
  expectStopped();
}

// Each click starts or stops depending on the current caption, and three clicks give two lines
// each, six in all.
TEST_F(ServicesTest, ButtonStartsAndStopsByItsCaption) {
  services_.sBitBtn1Click();
  EXPECT_TRUE(services_.running());
  services_.sBitBtn1Click();
  EXPECT_FALSE(services_.running());
  services_.sBitBtn1Click();
  EXPECT_TRUE(services_.running());
  EXPECT_EQ(logLines().size(), 6u);
}

// A service whose deactivation fails, which a real socket cannot be made to do.
class FailingStop final : public NetworkService {
 public:
  // Activation succeeds without binding anything, so ServerStart can complete with this service in
  // the TCP slot.
  void activate(std::uint16_t) override {}
  void deactivate() override { throw std::runtime_error("cannot stop"); }
};

// The TCP stop line is written before deactivate throws. The exception leaves ServerStop, so the
// HTTP service is never deactivated and stays active, and cl reads 1 afterwards.
TEST_F(ServicesTest, StopErrorIsReportedAfterItsLineAndEndsTheStop) {
  FailingStop failing;
  Services services(state_, failing, httpSwitch_);
  services.ServerStart();
  // Drains before counting, so that the start lines fall into `before` and only lines from the
  // stop count as new.
  log_.drain();
  const size_t before = log_.lines().size();
  EXPECT_THROW(services.ServerStop(), std::runtime_error);
  const auto lines = logLines();
  ASSERT_EQ(lines.size(), before + 1);
  EXPECT_EQ(lines.back(), kAt + "TCP сервер остановлен");
  EXPECT_TRUE(http_.active());
  EXPECT_EQ(state_.cl, 1);
}

}  // namespace
}  // namespace tervala

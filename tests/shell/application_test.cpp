/*
 * Tests for Application against temporary data and program folders, a ManualClock and a Log. Each
 * test writes setting.ini, a setting.000 template or other input files first, because start reads
 * them. It then calls start and checks the settings file on disk, the log lines, the listening
 * ports and the application state. stop closes the services, after which both port getters read 0.
 */
#include "shell/application.h"
#include "shell/chislo.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <regex>

#include "common/asio_event_loop.h"
#include "common/cp1251.h"
#include "common/file_io.h"
#include "support/line_client.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using namespace literals;
using testing::LineClient;
using testing::TempDir;
using testing::readBytes;
using testing::writeBytes;

class ApplicationTest : public ::testing::Test {
 protected:
  void start() { app.start(); }
  // Drains the log first so every line written so far is in lines(). It then turns each
  // Windows-1251 line into UTF-8 so tests can compare against UTF-8 literals.
  std::vector<std::string> logLines() {
    log.drain();
    std::vector<std::string> lines;
    for (const auto& line : log.lines()) lines.push_back(cp1251ToUtf8(line));
    return lines;
  }

  TempDir data;
  TempDir program;
  ManualClock clock{{2025, 9, 1, 8, 0, 0}};
  Log log{clock};
  // Members are constructed in declaration order, and app is built from the two folders, the clock
  // and the log, so all of them must be declared above it. log likewise follows clock.
  Application app{{data.path(), program.path(), 2}, clock, log};
};

TEST_F(ApplicationTest, StartsFromTheFilesAndAnswersConnect) {
  // setting.ini lines in order: client version 1.0, TCP port 0 (the system picks a free one), then
  // 0 and 82, which appear as the second and third reply fields. Four empty contact lines follow,
  // then the content login and password.
  writeBytes(data / "setting.ini", "1.0\r\n0\r\n0\r\n82\r\n\r\n\r\n\r\n\r\nweb\r\npw\r\n");
  writeBytes(data / "organization.txt", "Школа\n");
  // users.ini fields are separated by $ and the text is Windows-1251. The login ann and password
  // pw match the request sent below.
  writeBytes(data / "users.ini", "Ann$1$5A$" + "Ученик"_cp + "$ann$pw$" + "Да"_cp + "$" + "Да"_cp +
                                     "$" + "Да"_cp + "$\r\n");
  start();
  EXPECT_EQ(app.state().cl, 0);
  EXPECT_EQ(logLines(), (std::vector<std::string>{"[01.09.2025] 8:00:00: запуск TCP сервера ...",
                                                  "[01.09.2025] 8:00:00: запуск HTTP сервера ..."}));
  LineClient client(app.tcpPort());
  // The reply is conec, then the first connect half (version, two ports, four empty contacts), a
  // field 1, login, password, the organization name as CodOrg hex, and 0, each ending in $.
  const std::string reply = "conec1.0$0$82$$$$$1$web$pw$" + CodOrg("Школа"_cp) + "$0$";
  client.send("conecUcheann;pw;\n");
  EXPECT_EQ(client.read(reply.size()), reply);
  // After stop, cl reads 1 and both ports read 0; the client must then see its connection closed
  // with the read ending.
  app.stop();
  EXPECT_EQ(app.state().cl, 1);
  EXPECT_EQ(app.tcpPort(), 0);
  EXPECT_EQ(app.httpPort(), 0);
  client.readUntilClosed();
  EXPECT_TRUE(client.closed());
}

TEST_F(ApplicationTest, ExistingSettingsAreNeverOverwrittenByTheTemplate) {
  // An existing setting.ini wins. The template is not copied over it, and the settings come from
  // the file's own first line.
  writeBytes(data / "setting.ini", "mine\r\n0\r\n");
  writeBytes(data / "setting.000", "template\r\n0\r\n");
  start();
  EXPECT_EQ(readBytes(data / "setting.ini"), "mine\r\n0\r\n");
  EXPECT_EQ(app.state().settings.get()->client_version, "mine");
}

TEST_F(ApplicationTest, TemplateInTheDataFolderComesBeforeTheOneBesideTheProgram) {
  // With a template in both folders, the data-folder one is the one copied to setting.ini.
  writeBytes(data / "setting.000", "data\r\n0\r\n");
  writeBytes(program / "setting.000", "program\r\n0\r\n");
  start();
  EXPECT_EQ(readBytes(data / "setting.ini"), "data\r\n0\r\n");
}

TEST_F(ApplicationTest, EmptyTemplatePasswordIsReplacedByARandomOne) {
  // In this template the tenth line (the password) is empty and the eleventh is 1. The copy must
  // have 11 lines, a 16-character letters-and-digits password in the tenth that the loaded
  // settings also use, and the eleventh kept.
  writeBytes(program / "setting.000", "v\r\n0\r\n0\r\n2\r\n\r\n\r\n\r\n\r\nweb\r\n\r\n1\r\n");
  start();
  const auto lines = readLines(data / "setting.ini");
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_TRUE(std::regex_match(lines[9], std::regex("[A-Za-z0-9]{16}"))) << lines[9];
  EXPECT_EQ(app.state().settings.get()->content_password, lines[9]);
  EXPECT_EQ(lines[10], "1");
}

TEST_F(ApplicationTest, NoSettingsAndNoTemplateIsAFileError) {
  // With neither setting.ini nor a template, start throws FileError and no TCP port is opened.
  EXPECT_THROW(start(), FileError);
  EXPECT_EQ(app.tcpPort(), 0);
}

TEST_F(ApplicationTest, PortOutsideTheRangeStopsStartUp) {
  // 65536 is one past the largest TCP port. start must throw before anything reaches the log.
  writeBytes(data / "setting.ini", "v\r\n65536\r\n0\r\n2\r\n\r\n\r\n\r\n\r\nweb\r\npw\r\n");
  EXPECT_THROW(start(), PortRangeError);
  EXPECT_EQ(app.tcpPort(), 0);
  EXPECT_TRUE(logLines().empty());
}

TEST_F(ApplicationTest, BusyPortIsLoggedAndStartUpCompletes) {
  boost::asio::io_context context;
  // holder binds a free port chosen by the system and keeps it busy, so the application's TCP
  // server cannot bind the same one.
  boost::asio::ip::tcp::acceptor holder(context, {boost::asio::ip::tcp::v4(), 0});
  writeBytes(data / "setting.ini", "v\r\n" + std::to_string(holder.local_endpoint().port()) +
                                      "\r\n0\r\n2\r\n\r\n\r\n\r\n\r\nweb\r\npw\r\n");
  start();
  // start does not throw. Both ports read 0 and cl reads 1, although the HTTP start is still
  // logged after the TCP error.
  EXPECT_EQ(app.tcpPort(), 0);
  EXPECT_EQ(app.httpPort(), 0);
  EXPECT_EQ(app.state().cl, 1);
  EXPECT_EQ(logLines(), (std::vector<std::string>{
                            "[01.09.2025] 8:00:00: ошибка при попытке запустить TCP сервер",
                            "[01.09.2025] 8:00:00: запуск HTTP сервера ..."}));
}

// Uses its own AsioEventLoop in the options. Housekeeping is on after start even though the
// services failed, off after ServerStop or a failed ServerStart, on after a successful
// ServerStart, and off after stop.
TEST(ApplicationHousekeeping, TickRunsAfterStartUpEvenWhenTheServicesFailed) {
  TempDir data, program;
  ManualClock clock{{2025, 9, 1, 8, 0, 0}};
  Log log{clock};
  AsioEventLoop loop;
  Application app{{data.path(), program.path(), 2, &loop}, clock, log};
  boost::asio::io_context context;
  boost::asio::ip::tcp::acceptor holder(context, {boost::asio::ip::tcp::v4(), 0});
  writeBytes(data / "setting.ini", "v\r\n" + std::to_string(holder.local_endpoint().port()) +
                                      "\r\n0\r\n2\r\n\r\n\r\n\r\n\r\nweb\r\npw\r\n");
  app.start();
  EXPECT_FALSE(app.services().running());
  EXPECT_TRUE(app.housekeeping().isOn());
  app.services().ServerStop();
  EXPECT_FALSE(app.housekeeping().isOn());
  app.services().ServerStart();
  EXPECT_FALSE(app.housekeeping().isOn()) << "a failed start switches it off";
  // Closing holder frees the port, so the next ServerStart can bind it.
  holder.close();
  app.services().ServerStart();
  EXPECT_TRUE(app.services().running());
  EXPECT_TRUE(app.housekeeping().isOn());
  app.stop();
  EXPECT_FALSE(app.housekeeping().isOn());
}

TEST_F(ApplicationTest, StartUpEmptiesTheGameTable) {
  writeBytes(data / "setting.ini", "v\r\n0\r\n");
  // A game-table entry set before start must be empty after it.
  app.state().game_table.room(7)[1] = "1234";
  start();
  EXPECT_EQ(app.state().game_table.room(7)[1], "");
}

TEST_F(ApplicationTest, KeepsTheLocalAddressesForTheSettingsScreen) {
  writeBytes(data / "setting.ini", "v\r\n0\r\n");
  start();
  // The list kept for the settings screen must include the loopback address.
  EXPECT_NE(std::find(app.addresses().begin(), app.addresses().end(), "127.0.0.1"),
            app.addresses().end());
}

// chislo accepts only an optional sign and decimal digits filling the whole text. Empty text,
// spaces, a trailing letter, a bare sign, a hex prefix or a value too large all give 0, so a 0
// result cannot tell bad text from "0".
TEST(ChisloTest, WholeTextIntegersOnly) {
  EXPECT_EQ(chislo("7000"), 7000);
  EXPECT_EQ(chislo("-5"), -5);
  EXPECT_EQ(chislo("+5"), 5);
  for (const std::string bad : {"", " 70", "70 ", "7a", "-", "0x10", "99999999999999999999"}) {
    EXPECT_EQ(chislo(bad), 0) << bad;
  }
}

}  // namespace
}  // namespace tervala

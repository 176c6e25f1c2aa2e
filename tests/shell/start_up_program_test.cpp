/*
 * Runs the program headless as a child process over a temporary data folder and checks its stdout
 * log, its stderr and its files. Each test writes setting.000 as the installation template,
 * launches, and waits for the "HTTP port" line on stderr before talking to the real ports or
 * reading files. It then ends the program with SIGTERM or SIGINT and expects exit status 0. port()
 * reads the bound port numbers from stderr, since with port 0 in the template the system chooses
 * them.
 */
#include <signal.h>

#include <gmock/gmock.h>

#include <boost/asio/ip/tcp.hpp>
#include <regex>

#include "common/cp1251.h"
#include "common/file_io.h"
#include "shell/data_folders.h"
#include "support/http_client.h"
#include "support/line_client.h"
#include "support/program.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using testing::Program;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// The template a fresh installation brings: ports 0 so the system picks free
// ones, and no HTTP password, so the program makes one up.
const std::string kTemplate =
    "2.0.3\r\n0\r\n0\r\n5092\r\n\r\n\r\n\r\n\r\ntervala\r\n\r\n"
    "1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n0\r\n0;-1;\r\n0;-1;\r\n0;-1;\r\n0\r\n0\r\n";

class StartUpProgramTest : public ::testing::Test {
 protected:
  // Points XDG_RUNTIME_DIR at a temporary folder of its own and keeps the program's output files
  // in a third one.
  std::unique_ptr<Program> launch() {
    return std::make_unique<Program>(
        std::vector<std::string>{"--headless", "--data-dir", data.path().string()},
        std::map<std::string, std::string>{{"XDG_RUNTIME_DIR", runtime.path().string()}},
        output.path());
  }
  // Returns 0 when stderr holds no "<which> port N" line, and narrows the parsed number to 16
  // bits.
  static uint16_t port(const Program& program, const std::string& which) {
    std::smatch match;
    const std::string err = program.stderrText();
    if (!std::regex_search(err, match, std::regex(which + " port ([0-9]+)"))) return 0;
    return static_cast<uint16_t>(std::stoi(match[1]));
  }

  TempDir data;
  TempDir runtime;
  TempDir output;
};

// From the template alone the program creates the five folders, their error pages and an empty
// kab.ini, and writes a 28-line setting.ini whose tenth line holds a generated 16-character
// password. That password then works for HTTP, and with it a timetable file request returns the
// placeholder page.
TEST_F(StartUpProgramTest, FolderWithOnlyTheTemplateComesUpAndServesBothPorts) {
  writeBytes(data / "setting.000", kTemplate);
  auto program = launch();
  ASSERT_TRUE(program->waitForStderr("HTTP port ")) << program->stderrText();

  for (const char* folder : {"zametki", "news", "menu", "raspisanie", "zvonok"})
    EXPECT_TRUE(std::filesystem::is_directory(data / folder)) << folder;
  EXPECT_EQ(readBytes(data / "zametki/error.ini"), "");
  EXPECT_EQ(readBytes(data / "news/error.ini"), "");
  EXPECT_EQ(readBytes(data / "raspisanie/error.ini"), placeholderPage());
  EXPECT_EQ(readBytes(data / "menu/error.ini"), placeholderPage());
  EXPECT_EQ(readBytes(data / "raspisanie/kab.ini"), "");

  const auto settings = readLines(data / "setting.ini");
  ASSERT_EQ(settings.size(), 28u);
  const std::string password = settings[9];
  EXPECT_EQ(password.size(), 16u) << "a password of its own, not an empty one";

  const auto reply = testing::httpGet(port(*program, "HTTP"), "/raspisanie/01.09.2025.ini2",
                                      "tervala", password);
  EXPECT_EQ(reply.body, placeholderPage());
  EXPECT_EQ(testing::httpGet(port(*program, "HTTP"), "/news/data.ini", "tervala", "").body,
            "<HTML><BODY><B>200 OK</B></BODY></HTML>");

  testing::LineClient line(port(*program, "TCP"));
  // The "conecZvon" request is answered with "conec" followed by settings fields separated by '$',
  // including the generated password.
  line.send("conecZvon\n");
  const std::string expected = "conec2.0.3$0$5092$$$$$0$tervala$" + password + "$$0$";
  EXPECT_EQ(line.read(expected.size()), expected);

  // Waits for the log line of the timetable view before signalling; SIGTERM then gives exit status
  // 0, and the TCP start line comes before the HTTP one.
  ASSERT_TRUE(program->waitForStdout("просмотр расписания на 01.09.25")) << program->stdoutText();
  program->signal(SIGTERM);
  EXPECT_EQ(program->waitExit(), 0);
  const std::string out = program->stdoutText();
  const auto tcpLine = out.find(": запуск TCP сервера ...");
  const auto httpLine = out.find(": запуск HTTP сервера ...");
  ASSERT_NE(tcpLine, std::string::npos) << out;
  EXPECT_LT(tcpLine, httpLine) << out;
}

// Start-up rewrites a hand-edited menu placeholder, empties the news error page and leaves an
// existing kab.ini untouched; SIGINT also ends with status 0.
TEST_F(StartUpProgramTest, RewritesEditedPlaceholderAndKeepsTheClassroomList) {
  writeBytes(data / "setting.000", kTemplate);
  writeBytes(data / "menu/error.ini", "edited");
  writeBytes(data / "news/error.ini", "edited");
  writeBytes(data / "raspisanie/kab.ini", "101/102/\r\n");
  auto program = launch();
  ASSERT_TRUE(program->waitForStderr("HTTP port ")) << program->stderrText();
  EXPECT_EQ(readBytes(data / "menu/error.ini"), placeholderPage());
  EXPECT_EQ(readBytes(data / "news/error.ini"), "");
  EXPECT_EQ(readBytes(data / "raspisanie/kab.ini"), "101/102/\r\n");
  program->signal(SIGINT);
  EXPECT_EQ(program->waitExit(), 0);
}

TEST_F(StartUpProgramTest, PortAboveTheRangeEndsWithOneClearErrorAndNothingListening) {
  std::string settings = kTemplate;
  // The first match of "\r\n0\r\n0\r\n" (8 bytes) spans the TCP and HTTP port lines, so only the
  // HTTP port becomes 70000. The program then exits with a nonzero status, prints the range error
  // and logs no start line.
  settings.replace(settings.find("\r\n0\r\n0\r\n"), 8, "\r\n0\r\n70000\r\n");
  writeBytes(data / "setting.000", settings);
  auto program = launch();
  const auto status = program->waitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  EXPECT_THAT(program->stderrText(), ::testing::HasSubstr("HTTP port 70000 is outside 0 to 65535"));
  EXPECT_THAT(program->stdoutText(), ::testing::Not(::testing::HasSubstr("запуск")));
}

TEST_F(StartUpProgramTest, ServicesThatCannotListenAreLoggedAndTheProgramGoesOn) {
  boost::asio::io_context io;
  boost::asio::ip::tcp::acceptor other(io, {boost::asio::ip::tcp::v4(), 0});
  std::string settings = kTemplate;
  // The first "\r\n0\r\n" is the TCP port line, and it is replaced with the port the acceptor
  // holds. The TCP start fails and is logged, HTTP still starts, and the program keeps running
  // until signalled.
  settings.replace(settings.find("\r\n0\r\n"), 5,
                   "\r\n" + std::to_string(other.local_endpoint().port()) + "\r\n");
  writeBytes(data / "setting.000", settings);
  auto program = launch();
  ASSERT_TRUE(program->waitForStdout("запуск HTTP сервера ...")) << program->stdoutText();
  EXPECT_THAT(program->stdoutText(), ::testing::HasSubstr(": ошибка при попытке запустить TCP сервер"));
  program->signal(SIGTERM);
  EXPECT_EQ(program->waitExit(), 0);
}

}  // namespace
}  // namespace tervala

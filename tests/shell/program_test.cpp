/*
 * Tests that run the built server as a separate process. launch starts it headless on the shared
 * data folder. launchCopy first copies the binary into another folder, to control which settings
 * template lies beside it. Tests check stdout, stderr, exit status and, through LineClient, the
 * TCP reply. All copies share one runtime folder, so a second copy meets the first one's lock.
 */
#include <signal.h>

#include <gtest/gtest.h>

#include <regex>

#include "support/line_client.h"
#include "support/program.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using testing::LineClient;
using testing::Program;
using testing::TempDir;
using testing::writeBytes;

// The built program, headless, in a temporary data folder with its own
// XDG_RUNTIME_DIR so it never meets another copy's lock.
class ProgramTest : public ::testing::Test {
 protected:
  // Each launch writes its output under its own subfolder of output, so two running copies keep
  // their output apart.
  std::unique_ptr<Program> launch(const std::string& outputName = "first") {
    const auto folder = output / outputName;
    std::filesystem::create_directories(folder);
    return std::make_unique<Program>(
        std::vector<std::string>{"--headless", "--data-dir", data.path().string()},
        std::map<std::string, std::string>{{"XDG_RUNTIME_DIR", runtime.path().string()}}, folder);
  }
  // Runs a copy of the program from `folder`, to control what lies beside it.
  std::unique_ptr<Program> launchCopy(const TempDir& folder) {
    // copy_file fails if the target already exists, so each launchCopy needs a fresh folder.
    std::filesystem::copy_file(TERVALA_SERVER_BINARY, folder / "tervala-server");
    return std::make_unique<Program>(
        std::vector<std::string>{"--headless", "--data-dir", data.path().string()},
        std::map<std::string, std::string>{{"XDG_RUNTIME_DIR", runtime.path().string()}}, output.path(),
        folder / "tervala-server");
  }
  // Reads the port the program prints as "TCP port N" on stderr; 0 if that text has not appeared
  // yet.
  static uint16_t boundPort(const Program& program) {
    std::smatch match;
    const std::string err = program.stderrText();
    if (!std::regex_search(err, match, std::regex("TCP port ([0-9]+)"))) return 0;
    return static_cast<uint16_t>(std::stoi(match[1]));
  }

  TempDir data;
  TempDir runtime;
  TempDir output;
};

TEST_F(ProgramTest, ServesConecAndStopsOnSigterm) {
  // Port 0 in the settings: the system picks a free one and the program tells it.
  writeBytes(data / "setting.000", "9.9\r\n0\r\n0\r\n7002\r\ntel\r\n\r\n\r\n\r\nweb\r\npw\r\n");
  writeBytes(data / "organization.txt", "abc\n");
  auto program = launch();
  // Waiting for both the stderr port line and the stdout log line means the server is listening
  // before the client connects.
  ASSERT_TRUE(program->waitForStderr("TCP port ")) << program->stderrText();
  ASSERT_TRUE(program->waitForStdout("запуск TCP сервера ...")) << program->stdoutText();
  EXPECT_TRUE(std::filesystem::exists(data / "setting.ini"));

  LineClient client(boundPort(*program));
  // Fields in order: version 9.9, port 0, port 7002, phone tel, three empty contacts, 0, login,
  // password, abc as hex, and 0.
  const std::string reply = "conec9.9$0$7002$tel$$$$0$web$pw$616263$0$";
  client.send("conecZvon\n");
  EXPECT_EQ(client.read(reply.size()), reply);

  // The second copy shares the runtime folder, reports that the program is already running, and
  // exits with 0.
  auto second = launch("second");
  EXPECT_EQ(second->waitExit(), 0);
  EXPECT_NE(second->stderrText().find("Программа уже запущена"), std::string::npos);

  client.send("conecZvon\n");
  EXPECT_EQ(client.read(reply.size()), reply) << "the first copy goes on undisturbed";

  // After SIGTERM the program exits with 0 and closes the client's connection without sending
  // more.
  program->signal(SIGTERM);
  EXPECT_EQ(program->waitExit(), 0);
  EXPECT_EQ(client.readUntilClosed(), "");
  EXPECT_TRUE(client.closed());
  // Stdout log lines begin with the bracketed date, then an hour that may have one digit.
  EXPECT_TRUE(std::regex_search(program->stdoutText(),
                                std::regex(R"(^\[\d\d\.\d\d\.\d{4}\] \d{1,2}:\d\d:\d\d: запуск TCP сервера \.\.\.\n)")))
      << program->stdoutText();
}

TEST_F(ProgramTest, TemplateBesideTheProgramIsUsedAndSigintStops) {
  TempDir programFolder;
  writeBytes(programFolder / "setting.000", "v\r\n0\r\n");
  // The template beside the copied binary is copied byte for byte into setting.ini in the data
  // folder.
  auto program = launchCopy(programFolder);
  // Without the other port fields the services stay stopped; start-up completes.
  ASSERT_TRUE(program->waitForStdout("не заполнены ВСЕ поля раздаела Порт")) << program->stdoutText();
  EXPECT_EQ(testing::readBytes(data / "setting.ini"), "v\r\n0\r\n");
  // SIGINT stops the program with exit 0, as SIGTERM does.
  program->signal(SIGINT);
  EXPECT_EQ(program->waitExit(), 0);
}

TEST_F(ProgramTest, MissingSettingsIsOneClearErrorAndNonZeroExit) {
  TempDir programFolder;  // no template beside this copy of the program
  auto program = launchCopy(programFolder);
  const auto status = program->waitExit();
  // The status is checked before it is read, so a run with no exit status stops the test here.
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 1);
  const std::string err = program->stderrText();
  EXPECT_NE(err.find("setting.ini"), std::string::npos) << err;
  // The error is exactly one stderr line naming setting.ini, with exit code 1.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(ProgramTest, WithoutHeadlessPointsToTheOption) {
  // No display of any kind: the window cannot open.
  Program program({}, {{"XDG_RUNTIME_DIR", runtime.path().string()}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""},
                       {"QT_QPA_PLATFORM", ""}},
                  output.path());
  // With every display variable empty, the program must exit non-zero and name the --headless
  // option on stderr.
  const auto status = program.waitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  EXPECT_NE(program.stderrText().find("--headless"), std::string::npos);
}

}  // namespace
}  // namespace tervala

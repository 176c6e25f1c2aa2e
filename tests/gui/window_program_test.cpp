#include <signal.h>

#include <gtest/gtest.h>

#include "support/program.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using testing::Program;
using testing::TempDir;
using testing::writeBytes;

// The built program with its window on Qt's offscreen platform, in a
// temporary data folder with its own XDG_RUNTIME_DIR.
class WindowProgramTest : public ::testing::Test {
 protected:
  WindowProgramTest() {
    std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all);
    writeBytes(data / "setting.ini", "2.0.3\r\n0\r\n0\r\n7002\r\n\r\n\r\n\r\n\r\nweb\r\npw\r\n");
  }

  std::unique_ptr<Program> launch(std::vector<std::string> extra, const std::string& name) {
    std::vector<std::string> args{"--data-dir", data.path().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::filesystem::create_directories(output / name);
    return std::make_unique<Program>(
        args,
        std::map<std::string, std::string>{{"XDG_RUNTIME_DIR", runtime.path().string()},
                                           {"QT_QPA_PLATFORM", "offscreen"}},
        output / name);
  }

  TempDir data;
  TempDir runtime;
  TempDir output;
  TempDir pictures;
};

TEST_F(WindowProgramTest, StartsUpIntoTheWindowAndPicturesEachTab) {
  auto program = launch({"--screenshot", pictures.path().string()}, "shot");
  const auto status = program->waitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0) << program->stderrText();
  for (const char* name : {"1-server.png", "2-bells.png", "3-users.png", "4-settings.png", "5-moderation.png"}) {
    ASSERT_TRUE(std::filesystem::exists(pictures / name)) << name;
    EXPECT_GT(std::filesystem::file_size(pictures / name), 1000u) << name;
  }
  // Start-up ran in full before the window was pictured.
  EXPECT_TRUE(std::filesystem::exists(data / "zvonok"));
  EXPECT_TRUE(std::filesystem::exists(data / "menu" / "error.ini"));
}

TEST_F(WindowProgramTest, SigtermEndsAtOnceWithoutTheQuestion) {
  auto program = launch({}, "run");
  ASSERT_TRUE(program->waitForStderr("TCP port ")) << program->stderrText();
  program->signal(SIGTERM);
  const auto status = program->waitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
}

TEST_F(WindowProgramTest, ASecondCopySaysSoAndTheFirstGoesOn) {
  auto first = launch({}, "first");
  ASSERT_TRUE(first->waitForStderr("TCP port ")) << first->stderrText();
  // The second copy shows its message box (and says it on stderr) and waits
  // for it to be closed; nobody closes it offscreen, so it is killed after.
  auto second = launch({}, "second");
  EXPECT_TRUE(second->waitForStderr("Программа уже запущена")) << second->stderrText();
  EXPECT_FALSE(first->waitExit(std::chrono::milliseconds(0)).has_value());
}

TEST_F(WindowProgramTest, AFailingStartUpStepShowsItsError) {
  // The data folders cannot be made inside a regular file.
  writeBytes(data / "plain", "x");
  std::filesystem::create_directories(output / "broken");
  Program program({"--data-dir", (data / "plain").string()},
                  {{"XDG_RUNTIME_DIR", runtime.path().string()}, {"QT_QPA_PLATFORM", "offscreen"}},
                  output / "broken");
  EXPECT_TRUE(program.waitForStderr("plain")) << program.stderrText();
  EXPECT_EQ(program.stderrText().find("TCP port"), std::string::npos);
}

}  // namespace
}  // namespace tervala

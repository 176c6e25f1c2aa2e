/*
 * Tests for the autostart desktop entry: its text and file name, and writing or removing it with
 * applyAutostart in the data folder and a user autostart folder. They also cover choosing that
 * folder from XDG_CONFIG_HOME or HOME, and finding the running program's file. Tests pass an
 * explicit autostart folder where they can. ScopedEnv changes an environment variable only for one
 * scope.
 */
#include "shell/autostart.h"

#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tervala {
namespace {

using testing::TempDir;
using testing::readBytes;
using testing::writeBytes;
namespace fs = std::filesystem;

// Sets or unsets a variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // Copies the old value into a string before setenv, because the pointer getenv returns may not
  // stay valid once the environment changes. A null value unsets the variable.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    // Puts the old value back, or unsets the variable if it had none. name_ is only a pointer, so
    // the name passed in must outlive the object; the tests pass literals.
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

const fs::path kProgram = "/opt/tervala/tervala-server";

TEST(Autostart, EntryStartsTheProgramOnItsDataFolderQuotedForDesktopEntries) {
  // The program path has a space and the data path holds $, a quote, % and a backslash, so every
  // escape rule shows up.
  const std::string entry = autostartEntry("/opt/my app/tervala-server", "/srv/d$a\"t%a\\x");
  // In Exec both paths are quoted. $, the quote and the backslash each get a backslash, then every
  // backslash is doubled again, and % becomes %%. The single backslash in the data path ends up as
  // four.
  EXPECT_NE(entry.find("\nExec=\"/opt/my app/tervala-server\" --data-dir \"/srv/d\\\\$a\\\\\"t%%a\\\\\\\\x\"\n"),
            std::string::npos)
      << entry;
  // Path is written unquoted, with only the backslash doubled.
  EXPECT_NE(entry.find("\nPath=/srv/d$a\"t%a\\\\x\n"), std::string::npos) << entry;
  EXPECT_EQ(entry.rfind("[Desktop Entry]\nType=Application\n", 0), 0u);
  // The entry's file name is the program's file name plus .desktop.
  EXPECT_EQ(autostartEntryName(kProgram), "tervala-server.desktop");
}

TEST(Autostart, OnTwiceLeavesOneEntryOffRemovesIt) {
  TempDir data, config;
  const fs::path autostart = config / "autostart";  // not there yet
  // The autostart folder does not exist yet, so the first call must create it. The second call
  // must leave exactly one file.
  applyAutostart(true, kProgram, data.path(), autostart);
  applyAutostart(true, kProgram, data.path(), autostart);
  ASSERT_EQ(std::distance(fs::directory_iterator(autostart), fs::directory_iterator()), 1);
  EXPECT_EQ(readBytes(autostart / "tervala-server.desktop"), autostartEntry(kProgram, data.path()));
  EXPECT_EQ(readBytes(data / "tervala-server.desktop"), autostartEntry(kProgram, data.path()));

  // Turning autostart off removes only the autostart copy; the data-folder copy stays.
  applyAutostart(false, kProgram, data.path(), autostart);
  EXPECT_FALSE(fs::exists(autostart / "tervala-server.desktop"));
  EXPECT_TRUE(fs::exists(data / "tervala-server.desktop"));
  applyAutostart(false, kProgram, data.path(), autostart);  // nothing to remove: no error
}

TEST(Autostart, AnExistingEntryIsNotReplaced) {
  TempDir data, config;
  writeBytes(config / "autostart" / "tervala-server.desktop", "[Desktop Entry]\nExec=mine\n");
  // An entry already in the autostart folder is left untouched, while the data-folder copy is
  // still written.
  applyAutostart(true, kProgram, data.path(), config / "autostart");
  EXPECT_EQ(readBytes(config / "autostart" / "tervala-server.desktop"), "[Desktop Entry]\nExec=mine\n");
  EXPECT_EQ(readBytes(data / "tervala-server.desktop"), autostartEntry(kProgram, data.path()));
}

TEST(Autostart, FailuresAreSilent) {
  TempDir data, config;
  writeBytes(config / "blocker", "a file where a folder should be");
  // The autostart path runs through a file, so its folder cannot be created. The call still
  // returns normally, and the data-folder copy is written regardless.
  EXPECT_NO_THROW(applyAutostart(true, kProgram, data.path(), config / "blocker" / "autostart"));
  EXPECT_TRUE(fs::exists(data / "tervala-server.desktop"));
  EXPECT_NO_THROW(applyAutostart(false, kProgram, data.path(), config / "blocker" / "autostart"));

  // The data folder entry cannot be written: nothing reaches the autostart folder.
  EXPECT_NO_THROW(applyAutostart(true, kProgram, data / "missing", config / "autostart"));
  // The data-folder write comes first, and its failure keeps the autostart copy from being
  // written.
  EXPECT_FALSE(fs::exists(config / "autostart" / "tervala-server.desktop"));

  // A folder stands where the copy would be removed.
  fs::create_directories(config / "autostart" / "tervala-server.desktop" / "inner");
  // A non-empty folder where the entry should be removed cannot be removed, and the call still
  // does not throw.
  EXPECT_NO_THROW(applyAutostart(false, kProgram, data.path(), config / "autostart"));
}

TEST(Autostart, UsesXdgConfigHomeThenHome) {
  TempDir data, config, home;
  {
    // The three-argument applyAutostart calls use userAutostartDir, so they write and remove
    // inside this folder.
    ScopedEnv xdg("XDG_CONFIG_HOME", config.path().c_str());
    EXPECT_EQ(userAutostartDir(), config / "autostart");
    applyAutostart(true, kProgram, data.path());
    EXPECT_TRUE(fs::exists(config / "autostart" / "tervala-server.desktop"));
    applyAutostart(false, kProgram, data.path());
    EXPECT_FALSE(fs::exists(config / "autostart" / "tervala-server.desktop"));
  }
  ScopedEnv homeVar("HOME", home.path().c_str());
  {
    // A relative XDG_CONFIG_HOME is ignored in favour of HOME/.config, the same as when the
    // variable is unset.
    ScopedEnv xdg("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(userAutostartDir(), home / ".config" / "autostart");
  }
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(userAutostartDir(), home / ".config" / "autostart");
    // With HOME unset too, the folder is an empty path, and applyAutostart must still return
    // normally.
    ScopedEnv noHome("HOME", nullptr);
    EXPECT_EQ(userAutostartDir(), fs::path());
    EXPECT_NO_THROW(applyAutostart(true, kProgram, data.path()));
  }
}

TEST(Autostart, FindsItsOwnProgramFile) {
  // Run from the test executable, so the file found is that executable's.
  EXPECT_EQ(currentProgramFile().filename(), "test_shell");
}

}  // namespace
}  // namespace tervala

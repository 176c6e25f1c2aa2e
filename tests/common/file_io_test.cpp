/*
 * Checks the file helpers: readLines splits on CR LF or bare LF and throws FileError naming a
 * missing file, untilEmptyLine cuts a list at its first empty line, and the atomic writers replace
 * a file whole with CR LF line ends, leaving no temporary file even when the final rename fails.
 */
#include "common/file_io.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tervala {
namespace {

using testing::TempDir;
using testing::readBytes;
using testing::writeBytes;

TEST(ReadLines, StripsLineEndsOfEitherKind) {
  TempDir dir;
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\n\r\nc\r\n", {"a", "", "c"}},
      {"", {}},
  };
  // Each case rewrites the same file, so every read sees only that case's bytes.
  for (const auto& c : cases) {
    writeBytes(dir / "f.ini", c.bytes);
    EXPECT_EQ(readLines(dir / "f.ini"), c.lines);
  }
}

TEST(ReadLines, MissingFileThrowsWithItsName) {
  TempDir dir;
  try {
    readLines(dir / "missing.ini");
    FAIL() << "no exception";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("missing.ini"), std::string::npos);
  }
}

TEST(UntilEmptyLine, StopsAtTheFirstEmptyLine) {
  EXPECT_EQ(untilEmptyLine({"a", "b", "", "c"}), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(untilEmptyLine({"", "c"}), std::vector<std::string>{});
  EXPECT_EQ(untilEmptyLine({"a"}), std::vector<std::string>{"a"});
}

TEST(WriteFileAtomic, ReplacesTheFileAndLeavesNoTemporary) {
  TempDir dir;
  writeBytes(dir / "data.ini", "old");
  writeLinesAtomic(dir / "data.ini", {"new", "lines"});
  // Every line, the last included, ends in CR LF.
  EXPECT_EQ(readBytes(dir / "data.ini"), "new\r\nlines\r\n");
  int files = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1);
}

TEST(WriteFileAtomic, FailedRenameThrowsAndLeavesNoTemporary) {
  TempDir dir;
  // A non-empty folder with the target's name makes the replacement fail.
  std::filesystem::create_directories(dir / "data.ini" / "inside");
  EXPECT_THROW(writeFileAtomic(dir / "data.ini", "new"), FileError);
  int entries = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
  // The one entry is that folder: the temporary file did not stay.
  EXPECT_EQ(entries, 1);
}

TEST(WriteFileAtomic, MissingFolderThrows) {
  TempDir dir;
  EXPECT_THROW(writeFileAtomic(dir / "nope" / "data.ini", "x"), FileError);
}

}  // namespace
}  // namespace tervala

/*
 * Checks the board store, a per-folder file of records whose fields each end in simv. DobObjav
 * appends a record after the lines that come before the first empty one; DelRedaktNews, with
 * redakt 0, deletes the records that start with a key, or with redakt 1 replaces their text, and
 * only when the given login and password, scrambled, match the record. StrToHex and HexToStr turn
 * each character's code into kScrambleLetters digits and back.
 */
#include "content/board_store.h"

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "common/fields.h"
#include "common/file_io.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using namespace tervala::literals;
using testing::TempDir;
using testing::readBytes;
using testing::writeBytes;

const std::string V(1, simv);

// A record line of `login`/`password` with the given date, time and text.
std::string record(const std::string& login, const std::string& password, const std::string& date,
                   const std::string& time, const std::string& text,
                   const std::string& colour = "#ff008000") {
  // Fields in order: date, time, scrambled login, scrambled password, name, role, text, colour,
  // each closed by the separator.
  return date + V + time + V + StrToHex(login) + V + StrToHex(password) + V + "Иванова Мария"_cp + V +
         "Учитель"_cp + V + text + V + colour + V;
}

// The key of a record: fields 1 to 5 with their separators.
std::string keyOf(const std::string& line) {
  std::string rest = line;
  std::string key;
  // cutField drops each separator, so it is added back after every field.
  for (int i = 0; i < 5; ++i) key += cutField(rest, simv) + V;
  return key;
}

class BoardStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return dir_ / "news/data.ini"; }
  void store(const std::string& bytes) { writeBytes(file(), bytes); }
  std::string stored() const { return readBytes(file()); }

  TempDir dir_;
  // a1 and a2 differ only in text and so share a key; b1 has another author at the same moment; a3
  // has its own date and time.
  const std::string a1 = record("anna", "pw1", "01.09.2025", "8:00:01", "first");
  const std::string a2 = record("anna", "pw1", "01.09.2025", "8:00:01", "second");
  const std::string b1 = record("boris", "pw2", "01.09.2025", "8:00:01", "other");
  const std::string a3 = record("anna", "pw1", "02.09.2025", "9:10:00", "third");
};

TEST_F(BoardStoreTest, AppendCutsTheStoreAtItsFirstEmptyLine) {
  const struct {
    const char* name;
    std::string before;  // empty text: no file at all
    std::string after;
  } cases[] = {
      {"missing store", "", a3 + "\r\n"},
      {"first line empty", "\r\n" + a1 + "\r\n", a3 + "\r\n"},
      {"third line empty", a1 + "\r\n" + b1 + "\r\n\r\n" + a2 + "\r\n", a1 + "\r\n" + b1 + "\r\n" + a3 + "\r\n"},
      {"last line without CR LF", a1, a1 + "\r\n" + a3 + "\r\n"},
  };
  for (const auto& c : cases) {
    // Each case starts with no store file and an existing news folder.
    std::filesystem::remove(file());
    std::filesystem::create_directories(file().parent_path());
    if (!c.before.empty()) store(c.before);
    // The new record follows the kept lines; the empty line and all after it are dropped, and a
    // last line without CR LF gets one.
    DobObjav(dir_.path(), a3, kNewsFolder);
    EXPECT_EQ(stored(), c.after) << c.name;
  }
}

TEST_F(BoardStoreTest, DeleteRemovesEveryMatchOfTheAuthorOnly) {
  // a1 and a2 share date, time and author; b1 has the same key but another author.
  store(a1 + "\r\n" + b1 + "\r\n" + a2 + "\r\n" + a3 + "\r\n");
  // keyOf(a1) also starts a2, so both go; b1 and a3 start otherwise and stay.
  DelRedaktNews(dir_.path(), "anna", "pw1", keyOf(a1), kNewsFolder, 0);
  EXPECT_EQ(stored(), b1 + "\r\n" + a3 + "\r\n");
}

TEST_F(BoardStoreTest, DeleteNeedsTheRightPassword) {
  store(a1 + "\r\n");
  // A whole record works as a key, but the wrong password matches nothing.
  DelRedaktNews(dir_.path(), "anna", "wrong", a1, kNewsFolder, 0);
  EXPECT_EQ(stored(), a1 + "\r\n");
}

TEST_F(BoardStoreTest, DeletingTheOnlyRecordLeavesAnEmptyFile) {
  store(a1 + "\r\n");
  // The store is left as an empty file, not removed.
  DelRedaktNews(dir_.path(), "anna", "pw1", a1, kNewsFolder, 0);
  ASSERT_TRUE(std::filesystem::exists(file()));
  EXPECT_EQ(stored(), "");
}

TEST_F(BoardStoreTest, EditReplacesOnlyTheText) {
  const std::string colourful = record("anna", "pw1", "03.09.2025", "7:05:09", "old", "#ff000080");
  store(b1 + "\r\n" + colourful + "\r\n");
  // The text after the five key fields replaces field seven; role and colour stay.
  DelRedaktNews(dir_.path(), "anna", "pw1", keyOf(colourful) + "new text" + V, kNewsFolder, 1);
  EXPECT_EQ(stored(), b1 + "\r\n" + record("anna", "pw1", "03.09.2025", "7:05:09", "new text", "#ff000080") + "\r\n");
}

TEST_F(BoardStoreTest, EditMatchingNothingRewritesTheSameLines) {
  store(a1 + "\r\n" + b1 + "\r\n\r\nafter the end\r\n");
  // Nothing matches, yet the file is rewritten without the lines after the empty one.
  DelRedaktNews(dir_.path(), "anna", "pw1", keyOf(a3) + "x" + V, kNewsFolder, 1);
  EXPECT_EQ(stored(), a1 + "\r\n" + b1 + "\r\n");
}

TEST_F(BoardStoreTest, KeysThatWouldMatchEveryRecordAreIgnored) {
  // The line after the empty one proves the file was not even rewritten.
  const std::string before = a1 + "\r\n" + a2 + "\r\n\r\nafter the end\r\n";
  const struct {
    const char* name;
    std::string soobs;
    int redakt;
  } cases[] = {
      {"empty delete key", "", 0},
      {"empty edit", "", 1},
      {"edit with four separators", "01.09.2025" + V + "8:00:01" + V + StrToHex("anna") + V + StrToHex("pw1") + V, 1},
      {"edit with only the text", "new text" + V, 1},
  };
  // An empty key starts every line, and edits whose key stops short of five fields are refused, so
  // none of these touches the file.
  for (const auto& c : cases) {
    store(before);
    DelRedaktNews(dir_.path(), "anna", "pw1", c.soobs, kNewsFolder, c.redakt);
    EXPECT_EQ(stored(), before) << c.name;
  }
}

TEST_F(BoardStoreTest, DeleteAndEditOfAMissingStoreCreateNothing) {
  DelRedaktNews(dir_.path(), "anna", "pw1", a1, kNotesFolder, 0);
  DelRedaktNews(dir_.path(), "anna", "pw1", keyOf(a1) + "x" + V, kNotesFolder, 1);
  EXPECT_FALSE(std::filesystem::exists(storePath(dir_.path(), kNotesFolder)));
}

TEST_F(BoardStoreTest, UnwritableStoreThrowsAndKeepsNothingHalfDone) {
  std::filesystem::create_directories(file());  // a folder where the file must go
  EXPECT_THROW(DobObjav(dir_.path(), a1, kNewsFolder), FileError);
  EXPECT_TRUE(std::filesystem::is_directory(file()));
}

TEST(Scrambling, UsesTheTableAndRoundTrips) {
  // "A" is 0x41 and "1" is 0x31: digits 4 1 3 1.
  const std::string a1{kScrambleLetters[4], kScrambleLetters[1], kScrambleLetters[3], kScrambleLetters[1]};
  EXPECT_EQ(StrToHex("A1"), a1);
  for (const std::string login : {"ab", "User_01-x", "ZZzz09", ""}) {
    EXPECT_EQ(StrToHex(login).size(), 2 * login.size());
    EXPECT_EQ(HexToStr(StrToHex(login)), login);
  }
  // Only lower-case letters of the table appear.
  for (const char c : StrToHex("Az_-09")) EXPECT_NE(std::string_view(kScrambleLetters).find(c), std::string_view::npos);
}

TEST(Scrambling, HexToStrIgnoresStrayLettersAndAnUnpairedDigit) {
  const std::string ab = StrToHex("ab");
  // The first pair gives "a" and the unpaired third letter is dropped.
  EXPECT_EQ(HexToStr(ab.substr(0, 3)), "a");
  // The space and X Z between the pairs are skipped.
  EXPECT_EQ(HexToStr(" " + ab.substr(0, 2) + "XZ" + ab.substr(2)), "ab");
}

TEST(Scrambling, CyrillicLettersAreWrittenByTheirUnicodeCode) {
  // "Я" is U+042F: three digits, so the text does not come back whole.
  const std::string letters{kScrambleLetters[4], kScrambleLetters[2], kScrambleLetters[15]};
  EXPECT_EQ(StrToHex("Я"_cp), letters);
  // HexToStr reads the digits in pairs, so 4 2 gives 0x42, "B", and the lone last digit is
  // dropped.
  EXPECT_EQ(HexToStr(letters), "B");
}

}  // namespace
}  // namespace tervala

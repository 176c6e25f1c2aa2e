/*
 * Checks ModerationModel, the list a moderator uses to delete board records. open reads a store up
 * to its first empty line into rows of eight cells, with the login unscrambled and the password
 * left blank; deleteTicked and deleteAll then work on the store as it is on disk, remove the file
 * once nothing is left and reload the rows. Dialogs are scripted: deleteAll asks first, and a
 * store that cannot be rewritten shows an error and keeps the list.
 */
#include "content/moderation_model.h"

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "common/fields.h"
#include "common/file_io.h"
#include "content/board_store.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using namespace tervala::literals;
using testing::ScriptedDialogs;
using testing::TempDir;
using testing::readBytes;
using testing::writeBytes;

const std::string V(1, simv);

std::string record(const std::string& login, const std::string& text, const std::string& fio = "Иванова Мария"_cp,
                   const std::string& role = "Учитель"_cp) {
  // Each author's password is "secret-" plus the login, so the test can edit and delete as that
  // author.
  return "01.09.2025" + V + "8:00:01" + V + StrToHex(login) + V + StrToHex("secret-" + login) + V + fio + V + role +
         V + text + V + "#ff008000" + V;
}

class ModerationModelTest : public ::testing::Test {
 protected:
  std::filesystem::path news() const { return dir_ / "news/data.ini"; }
  std::filesystem::path notes() const { return dir_ / "zametki/data.ini"; }
  // Ticks rows by their index in the list as last loaded.
  void tick(std::initializer_list<size_t> rows) {
    for (size_t row : rows) model_.setTicked(row, true);
  }

  TempDir dir_;
  ManualClock clock_;
  Log log_{clock_};
  ServerState state_{dir_.path(), clock_, log_};
  ScriptedDialogs dialogs_;
  ModerationModel model_{state_, dialogs_};
  const std::vector<std::string> five_ = {record("anna", "one"), record("boris", "two"), record("clara", "three"),
                                          record("dmitry", "four"), record("elena", "five")};
  const std::string fiveBytes_ = five_[0] + "\r\n" + five_[1] + "\r\n" + five_[2] + "\r\n" + five_[3] + "\r\n" +
                                 five_[4] + "\r\n";
};

TEST_F(ModerationModelTest, ListsRecordsWithTheLoginUnscrambledAndNoPassword) {
  const std::string pupil = record("petya", "hello", "Ученик"_cp, "Петров Пётр 5А"_cp);
  writeBytes(news(), pupil + "\r\n" + five_[0] + "\r\n\r\n" + five_[1] + "\r\n");
  model_.open(ModeratedStore::kNews);

  EXPECT_EQ(cp1251ToUtf8(model_.caption()), "Удаление объявлений");
  ASSERT_EQ(model_.rows().size(), 2u);  // the store ends at its empty line
  const auto& row = model_.rows()[0];
  // row.line keeps the record exactly as stored.
  EXPECT_EQ(row.line, pupil);
  // The fourth cell, the password, stays empty.
  const std::array<std::string, 8> cells = {"01.09.2025", "8:00:01", "petya", "", "Ученик"_cp,
                                            "Петров Пётр 5А"_cp, "hello", "#ff008000"};
  EXPECT_EQ(row.cells, cells);
  EXPECT_FALSE(row.ticked);
}

TEST_F(ModerationModelTest, ShortLineLeavesTheMissingCellsEmpty) {
  // The scrambled login has no separator after it, so cutting it finds none and leaves its cell
  // empty, like every cell after it.
  writeBytes(news(), "02.09.2025" + V + "9:00:00" + V + StrToHex("ab") + "\r\n");
  model_.open(ModeratedStore::kNews);
  ASSERT_EQ(model_.rows().size(), 1u);
  const std::array<std::string, 8> cells = {"02.09.2025", "9:00:00", "", "", "", "", "", ""};
  EXPECT_EQ(model_.rows()[0].cells, cells);
}

TEST_F(ModerationModelTest, DeletingTwoOfFiveKeepsTheOtherThreeAsTheyWere) {
  writeBytes(news(), fiveBytes_);
  model_.open(ModeratedStore::kNews);
  tick({1, 3});
  model_.deleteTicked();

  // The three records left keep their bytes and order.
  EXPECT_EQ(readBytes(news()), five_[0] + "\r\n" + five_[2] + "\r\n" + five_[4] + "\r\n");
  ASSERT_EQ(model_.rows().size(), 3u);
  // The list is reloaded: its middle row is now the third record.
  EXPECT_EQ(cp1251ToUtf8(model_.rows()[1].cells[6]), "three");
  EXPECT_TRUE(dialogs_.shown().empty());
}

TEST_F(ModerationModelTest, DeletingEveryRowDeletesTheStoreFile) {
  writeBytes(notes(), fiveBytes_);
  model_.open(ModeratedStore::kNotes);
  tick({0, 1, 2, 3, 4});
  model_.deleteTicked();
  EXPECT_FALSE(std::filesystem::exists(notes()));
  EXPECT_TRUE(model_.rows().empty());
}

TEST_F(ModerationModelTest, NothingTickedDeletesAnEmptyStoreAndKeepsRecords) {
  writeBytes(news(), "");
  model_.open(ModeratedStore::kNews);
  model_.deleteTicked();
  // An empty store file is removed even with nothing ticked.
  EXPECT_FALSE(std::filesystem::exists(news()));

  writeBytes(news(), fiveBytes_);
  model_.open(ModeratedStore::kNews);
  model_.deleteTicked();
  // With records and nothing ticked the file keeps its bytes.
  EXPECT_EQ(readBytes(news()), fiveBytes_);
}

TEST_F(ModerationModelTest, OneTickedRowRemovesOneOfTwoEqualLines) {
  writeBytes(news(), five_[0] + "\r\n" + five_[0] + "\r\n");
  model_.open(ModeratedStore::kNews);
  tick({1});
  model_.deleteTicked();
  // Both lines equal the ticked row, yet only one copy goes.
  EXPECT_EQ(readBytes(news()), five_[0] + "\r\n");
}

TEST_F(ModerationModelTest, WorksOnTheCurrentStore) {
  writeBytes(news(), fiveBytes_);
  model_.open(ModeratedStore::kNews);
  tick({0, 1, 2});
  // Meanwhile a client adds one record, edits a ticked one and deletes another ticked one.
  const std::string added = record("fedor", "six");
  DobObjav(state_.adr, added, "news");
  std::string rest = five_[1];
  std::string key;
  for (int i = 0; i < 5; ++i) key += cutField(rest, simv) + V;
  // Edits the second record's text as its author, so the file no longer holds that row's line.
  DelRedaktNews(state_.adr, "boris", "secret-boris", key + "edited" + V, "news", 1);
  DelRedaktNews(state_.adr, "clara", "secret-clara", five_[2], "news", 0);
  const std::string edited = readLines(news())[1];

  // Ticked rows are matched against the file as it is now: the first record goes, the edited one
  // no longer matches and stays, the deleted one is already gone, and the added one is kept.
  model_.deleteTicked();
  EXPECT_EQ(readBytes(news()), edited + "\r\n" + five_[3] + "\r\n" + five_[4] + "\r\n" + added + "\r\n");
  ASSERT_EQ(model_.rows().size(), 4u);
  // The reloaded rows include the record added meanwhile.
  EXPECT_EQ(model_.rows()[3].line, added);
}

TEST_F(ModerationModelTest, DeleteEverythingAsksFirst) {
  writeBytes(news(), fiveBytes_);
  model_.open(ModeratedStore::kNews);

  dialogs_.answer(false);
  // Refused, so nothing changes.
  model_.deleteAll();
  EXPECT_EQ(readBytes(news()), fiveBytes_);
  EXPECT_EQ(model_.rows().size(), 5u);

  dialogs_.answer(true);
  model_.deleteAll();
  EXPECT_FALSE(std::filesystem::exists(news()));
  EXPECT_TRUE(model_.rows().empty());
  const std::vector<std::string> asked(2, "Вы действительно хотите удалить ВСЕ сообщения?");
  // The same question was asked both times.
  EXPECT_EQ(dialogs_.texts(), asked);
}

TEST_F(ModerationModelTest, TheCaptionChoosesTheStore) {
  writeBytes(news(), fiveBytes_);
  model_.open(ModeratedStore::kNews);
  model_.open(ModeratedStore::kNotes);
  EXPECT_EQ(cp1251ToUtf8(model_.caption()), "Удаление заметок");
  // No notes file yet, so the list is empty.
  EXPECT_TRUE(model_.rows().empty());

  writeBytes(notes(), five_[0] + "\r\n");
  // Choosing by folder name switches the model to the notes store; news stays untouched below.
  model_.UpravenZametObjav("zametki");
  dialogs_.answer(true);
  model_.deleteAll();
  EXPECT_FALSE(std::filesystem::exists(notes()));
  EXPECT_EQ(readBytes(news()), fiveBytes_);
}

TEST_F(ModerationModelTest, AStoreThatCannotBeRewrittenIsReportedAndTheListStays) {
  writeBytes(news(), fiveBytes_);
  model_.open(ModeratedStore::kNews);
  tick({0});
  std::filesystem::remove(news());
  // A non-empty folder in the file's place makes the rewrite fail.
  std::filesystem::create_directories(news() / "blocked");

  model_.deleteTicked();
  ASSERT_EQ(dialogs_.shown().size(), 1u);
  EXPECT_EQ(dialogs_.shown()[0].kind, "error");
  // The list keeps all five rows.
  EXPECT_EQ(model_.rows().size(), 5u);
}

}  // namespace
}  // namespace tervala

/*
 * Sends news ("news…") and note ("zame…") commands to a running content service over a line
 * connection. It then checks the replies, the stores under news/ and zametki/, the change record
 * raspisanie/info.ini and the log. Requests carry a role code, a login and a password, and only
 * accounts with the matching right change anything. The clock is fixed, so stored dates, times and
 * log stamps are exact. The last test runs nine clients at once to show that concurrent adds,
 * deletes and edits leave every record whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

#include "content/board_store.h"
#include "content_service.h"
#include "protocol/board_record.h"

namespace tervala::testing {
namespace {

class BoardCommandsTest : public ContentService {};

TEST_F(BoardCommandsTest, RightsQueries) {
  const struct {
    const char* line;
    // Each query line is sent as it stands and must produce exactly this reply.
    const char* reply;
  } cases[] = {
      {"newsVUhittom;pw3;", "newsV1"}, {"newsVUhitvic;pw4;", "newsV0"},
      {"newsVUhitned;pw5;", "error"},  // may add but not view
      {"newsVUhittom;wrong;", "error"}, {"newsVUchetom;pw3;", "error"},  // another role's code
      {"zameVUchebob;pw2;", "zameV1"}, {"zameVUhittom;pw3;", "zameV1"},
      {"zameVUchekim;pw6;", "error"},   // no right: the same reply as a wrong password
      {"zameVUchebob;pw;", "error"},   {"zameVUche", "error"},
  };
  LineClient client(port);
  for (const auto& c : cases) EXPECT_EQ(ask(client, c.line), c.reply) << c.line;
  // Rights queries write nothing to the log.
  EXPECT_TRUE(logLines().empty());
}

TEST_F(BoardCommandsTest, TeacherAnnouncementAndPupilNote) {
  LineClient client(port);
  EXPECT_EQ(ask(client, "newsSUhittom" + V + "pw3" + V + "img" + V + "Собрание в 15:00" + V), "");
  EXPECT_EQ(ask(client, "zameSUchebob" + V + "pw2" + V + "" + V + "05.09.2024" + V + "Взять форму" + V), "");

  const auto news = records(file("news/data.ini"));
  ASSERT_EQ(news.size(), 1u);
  // A stored announcement holds date, time, the hex forms of login and password, name, role and
  // text, then a colour picked from color.
  const std::vector<std::string> newsHead = {"15.12.2026", "9:15:02", cp1251ToUtf8(StrToHex("tom")),
                                             cp1251ToUtf8(StrToHex("pw3")), "Петрова Анна", "Учитель",
                                             "Собрание в 15:00"};
  EXPECT_EQ(std::vector(news[0].begin(), news[0].begin() + 7), newsHead);
  EXPECT_NE(std::find(color.begin(), color.end(), news[0][7]), color.end());
  EXPECT_TRUE(file("news/data.ini").ends_with(V + "\r\n"));

  const auto notes = records(file("zametki/data.ini"));
  ASSERT_EQ(notes.size(), 1u);
  ASSERT_EQ(notes[0].size(), 8u);
  EXPECT_EQ(notes[0][0], "05.09.2024");  // the date as sent, not today's
  EXPECT_EQ(notes[0][4], "Ученик");
  EXPECT_EQ(notes[0][5], "Иванов Иван 5А");
  EXPECT_EQ(notes[0][6], "Взять форму");

  // Only the announcement reaches the change record.
  EXPECT_EQ(file("raspisanie/info.ini"), "$$$$$$15.12.2026$9:15:02$9:15:02: новое объявление от  Петрова Анна$\r\n");
  // Log lines give login and role code, and notes are logged too even though they leave the change
  // record alone.
  EXPECT_EQ(logLines(), (std::vector<std::string>{"[15.12.2026] 9:15:02: tom Uhit добавление новости",
                                                  "[15.12.2026] 9:15:02: bob Uche добавление заметки"}));
}

TEST_F(BoardCommandsTest, AddWithoutTheRightDoesNothing) {
  LineClient client(port);
  // All four are answered with an empty reply, the same as a success, and none of them creates a
  // file or a log line.
  const std::vector<std::string> lines = {
      "newsSUhitvic" + V + "pw4" + V + V + "text" + V,              // may only view
      "newsSUhitned" + V + "pw5" + V + V + "text" + V,              // may add, not view
      "newsSUhittom" + V + "bad" + V + V + "text" + V,              // wrong password
      "zameSUchekim" + V + "pw6" + V + V + "05.09.2024" + V + "t" + V,  // no note right
  };
  for (const auto& line : lines) EXPECT_EQ(ask(client, line), "") << line;
  EXPECT_FALSE(exists("news/data.ini"));
  EXPECT_FALSE(exists("zametki/data.ini"));
  EXPECT_FALSE(exists("raspisanie/info.ini"));
  EXPECT_TRUE(logLines().empty());
}

TEST_F(BoardCommandsTest, FlagOffStillUpdatesTheChangeRecord) {
  // With the flags off nothing is logged, but the announcement is stored and the change record is
  // still written.
  setFlags(false);
  LineClient client(port);
  ask(client, "newsSUhittom" + V + "pw3" + V + V + "a" + V);
  EXPECT_EQ(records(file("news/data.ini")).size(), 1u);
  EXPECT_TRUE(file("raspisanie/info.ini").starts_with("$$$$$$15.12.2026$9:15:02$"));
  EXPECT_TRUE(logLines().empty());
}

TEST_F(BoardCommandsTest, TwoInTheSameSecondShareDateAndTime) {
  LineClient client(port);
  ask(client, "newsSUhittom" + V + "pw3" + V + V + "one" + V);
  ask(client, "newsSUhittom" + V + "pw3" + V + V + "two" + V);
  const auto news = records(file("news/data.ini"));
  ASSERT_EQ(news.size(), 2u);
  // The first six fields (date, time, login, password, name, role) match, so items added in one
  // second share those fields.
  EXPECT_EQ(std::vector(news[0].begin(), news[0].begin() + 6), std::vector(news[1].begin(), news[1].begin() + 6));
  EXPECT_EQ(news[0][6], "one");
  EXPECT_EQ(news[1][6], "two");
}

TEST_F(BoardCommandsTest, TextWithoutItsSeparatorIsStoredEmpty) {
  LineClient client(port);
  // With no trailing V the text field is stored empty, but the record still has its 8 fields.
  ask(client, "newsSUhittom" + V + "pw3" + V + V + "unterminated");
  const auto news = records(file("news/data.ini"));
  ASSERT_EQ(news.size(), 1u);
  ASSERT_EQ(news[0].size(), 8u);
  EXPECT_EQ(news[0][6], "");
}

TEST_F(BoardCommandsTest, DeleteAndEditOwnItems) {
  LineClient client(port);
  ask(client, "newsSUhittom" + V + "pw3" + V + V + "keep" + V);
  clock.set({2026, 12, 15, 9, 20, 0});
  ask(client, "newsSUhittom" + V + "pw3" + V + V + "change me" + V);
  const auto before = records(file("news/data.ini"));
  // Delete and edit address an item by its first five fields, each followed by V, as built here.
  const auto key = [](const std::vector<std::string>& r) {
    return r[0] + V + r[1] + V + r[2] + V + r[3] + V + r[4] + V;
  };
  // The lines from the two adds are read and then cleared so the final check sees only the delete
  // and edit requests.
  logLines();
  log.clear();

  // Wrong password: nothing happens, nothing is logged.
  EXPECT_EQ(ask(client, "newsDUhittom" + V + "bad" + V + key(before[0])), "");
  EXPECT_EQ(records(file("news/data.ini")), before);
  EXPECT_TRUE(logLines().empty());

  // An edit is the key followed by the new text; the colour field is kept from the old record.
  EXPECT_EQ(ask(client, "newsRUhittom" + V + "pw3" + V + key(before[1]) + "changed" + V), "");
  auto after = records(file("news/data.ini"));
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[1][6], "changed");
  EXPECT_EQ(after[1][7], before[1][7]);  // the colour stays

  // An edit that matches nothing still logs.
  EXPECT_EQ(ask(client, "newsRUhittom" + V + "pw3" + V + "01.01.2000" + V + "0:00:00" + V + V + V + V + "x" + V), "");
  EXPECT_EQ(records(file("news/data.ini")), after);

  // Deleting before[0] leaves only the edited item.
  EXPECT_EQ(ask(client, "newsDUhittom" + V + "pw3" + V + key(before[0])), "");
  after = records(file("news/data.ini"));
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0][6], "changed");

  // Empty keys are ignored by the store, but the request is still logged.
  EXPECT_EQ(ask(client, "newsDUhittom" + V + "pw3" + V), "");
  EXPECT_EQ(ask(client, "newsRUhittom" + V + "pw3" + V + "new" + V), "");
  EXPECT_EQ(records(file("news/data.ini")).size(), 1u);

  // Five lines: edit, edit with no match, delete, empty delete, empty edit; the wrong-password
  // delete earlier is not logged.
  EXPECT_EQ(logLines(), (std::vector<std::string>{
                            "[15.12.2026] 9:20:00: tom Uhit редактирование новости",
                            "[15.12.2026] 9:20:00: tom Uhit редактирование новости",
                            "[15.12.2026] 9:20:00: tom Uhit запрос на удаление новости",
                            "[15.12.2026] 9:20:00: tom Uhit запрос на удаление новости",
                            "[15.12.2026] 9:20:00: tom Uhit редактирование новости",
                        }));
}

TEST_F(BoardCommandsTest, NoteDeleteAndEditUseTheNoteStoreAndFlag) {
  LineClient client(port);
  ask(client, "zameSUchebob" + V + "pw2" + V + V + "06.09.2024" + V + "note" + V);
  const auto r = records(file("zametki/data.ini"))[0];
  const std::string key = r[0] + V + r[1] + V + r[2] + V + r[3] + V + r[4] + V;
  // The note edit follows the same key-then-text form as the news edit.
  ask(client, "zameRUchebob" + V + "pw2" + V + key + "edited" + V);
  EXPECT_EQ(records(file("zametki/data.ini"))[0][6], "edited");
  setFlags(false);
  // With the flags off, this delete leaves the note file empty but still present, writes no change
  // record and logs nothing.
  ask(client, "zameDUchebob" + V + "pw2" + V + key);
  EXPECT_EQ(file("zametki/data.ini"), "");
  EXPECT_TRUE(exists("zametki/data.ini"));
  EXPECT_FALSE(exists("raspisanie/info.ini"));
  const auto lines = logLines();
  // Two lines remain, the note add and the note edit, both made while the flags were on.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "[15.12.2026] 9:15:02: bob Uche редактирование заметки");
}

TEST_F(BoardCommandsTest, FailedWritesCloseTheConnectionAndKeepWhatWasDone) {
  {
    // The change record cannot be saved: the announcement stays stored and
    // logged, and the connection closes.
    std::filesystem::create_directories(dir / "raspisanie/info.ini");
    LineClient client(port);
    client.send("newsSUhittom" + V + "pw3" + V + V + "kept" + V + "\n");
    // The service closes the connection with no reply, while the announcement written before the
    // failure stays stored and its log line stays.
    EXPECT_EQ(client.readUntilClosed(std::chrono::seconds(60)), "");
    EXPECT_TRUE(client.closed());
    EXPECT_EQ(records(file("news/data.ini")).at(0).at(6), "kept");
    EXPECT_EQ(logLines().size(), 1u);
  }
  {
    // The note store cannot be written: nothing is logged.
    std::filesystem::create_directories(dir / "zametki/data.ini");
    LineClient client(port);
    client.send("zameSUchebob" + V + "pw2" + V + V + "05.09.2024" + V + "n" + V + "\n");
    EXPECT_EQ(client.readUntilClosed(std::chrono::seconds(60)), "");
    EXPECT_TRUE(client.closed());
    // The count is still 1 from the first block, so the failed note write added no log line.
    EXPECT_EQ(logLines().size(), 1u);
  }
}

// Eight clients add 200 announcements each while a ninth deletes and edits
// its own items; afterwards the store holds exactly what it should, whole.
TEST_F(BoardCommandsTest, ConcurrentAddsDeletesAndEditsLoseNothing) {
  constexpr int kClients = 8;
  constexpr int kEach = 200;
  constexpr int kOwn = 60;
  {
    // The 60 own items are added directly through DobObjav with state.mutex held, before any
    // client connects.
    std::lock_guard guard(state.mutex);
    for (int k = 0; k < kOwn; ++k) {
      DobObjav(state.adr,
               "own" + std::to_string(k) + V + "8:00:00" + V + StrToHex("bob") + V + StrToHex("pw2") + V +
                   utf8ToCp1251("Ученик") + V + "x" + V + "text" + V + color[0] + V,
               kNewsFolder);
    }
  }
  std::vector<std::thread> threads;
  for (int c = 0; c < kClients; ++c) {
    threads.emplace_back([this, c] {
      LineClient client(port);
      std::string batch;
      for (int j = 0; j < kEach; ++j) {
        // Each client sends its 200 adds as one newline-joined batch; the last newline is cut
        // before ask.
        batch += "newsSUhittom" + V + "pw3" + V + V + "c" + std::to_string(c) + "-" + std::to_string(j) + V + "\n";
      }
      EXPECT_EQ(ask(client, batch.substr(0, batch.size() - 1)), "");
    });
  }
  threads.emplace_back([this] {
    LineClient client(port);
    for (int k = 0; k < kOwn; ++k) {
      const std::string key = "own" + std::to_string(k) + V + "8:00:00" + V + cp1251ToUtf8(StrToHex("bob")) + V +
                              cp1251ToUtf8(StrToHex("pw2")) + V + "Ученик" + V;
      // Even k deletes and odd k edits, so 30 items go and 30 get new texts.
      const std::string line = k % 2 == 0 ? "newsDUchebob" + V + "pw2" + V + key
                                          : "newsRUchebob" + V + "pw2" + V + key + "edited" + std::to_string(k) + V;
      EXPECT_EQ(ask(client, line), "");
    }
  });
  for (auto& t : threads) t.join();

  const auto stored = records(file("news/data.ini"));
  // 8 × 200 = 1600 adds plus the 30 edited own items gives 1630 records.
  EXPECT_EQ(stored.size(), size_t{kClients * kEach + kOwn / 2});
  std::multiset<std::string> texts;
  for (const auto& r : stored) {
    // Every record must keep all 8 fields, so no concurrent write left a torn line.
    EXPECT_EQ(r.size(), 8u);
    if (r.size() == 8) texts.insert(r[6]);
  }
  for (int c = 0; c < kClients; ++c) {
    for (int j = 0; j < kEach; ++j) EXPECT_EQ(texts.count("c" + std::to_string(c) + "-" + std::to_string(j)), 1u);
  }
  for (int k = 1; k < kOwn; k += 2) EXPECT_EQ(texts.count("edited" + std::to_string(k)), 1u);
  // Every own item was either deleted or edited, so the seed text "text" must be gone.
  EXPECT_EQ(texts.count("text"), 0u);
  EXPECT_TRUE(file("news/data.ini").ends_with(V + "\r\n"));
}

}  // namespace
}  // namespace tervala::testing

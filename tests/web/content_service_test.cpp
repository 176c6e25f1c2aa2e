/*
 * End-to-end tests of the content web service over loopback HTTP. `SetUp` lays out a data folder,
 * and each test adjusts settings or accounts. Requests go out through `get`, `httpGet` or a
 * kept-open `HttpClient`, and the tests check status, body, content type, cache header and written
 * log lines. Refusals and bad credentials both answer 200 with a fixed default body, so the tests
 * tell them apart by body and headers, not by status.
 */
#include <gmock/gmock.h>

#include <atomic>

#include "accounts/password_hash.h"
#include "common/file_io.h"
#include "web_fixture.h"

namespace tervala::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace literals;

// The body every refused or unauthorised request gets, sent as UTF-8 HTML.
const std::string kDefaultBody = "<HTML><BODY><B>200 OK</B></BODY></HTML>";
// Holds vertical tabs and CRLF pairs so the store test shows control bytes pass through unchanged.
const std::string kStore = "Иванов\x0bзаголовок\x0b\r\nвторая запись\x0b\r\n"_cp;
// The prefix every expected log line starts with.
const std::string kLine = "[01.09.2025] 8:30:00: ";

// Turns on all five view flags but not `log_info_checks`, which lets a test show the change-record
// line needs its own flag.
void allViews(TSettings& s) {
  s.log_announcement_views = s.log_note_views = s.log_timetable_views = s.log_menu_views =
      s.log_bell_list_requests = true;
}

class ContentServiceTest : public WebFixture {
 protected:
  void SetUp() override {
    // News, notes, timetable and menu get error pages, but the bell folder and the top folder get
    // none, so missing files there give 500. `users.ini` exists so its refusal comes from routing,
    // not absence.
    writeBytes(dir_ / "news/data.ini", kStore);
    writeBytes(dir_ / "news/error.ini", "");
    writeBytes(dir_ / "zametki/error.ini", "");
    writeBytes(dir_ / "raspisanie/error.ini", "notice page");
    writeBytes(dir_ / "menu/error.ini", "menu notice");
    writeBytes(dir_ / "raspisanie/01.09.25.ini2", "timetable 1 September");
    writeBytes(dir_ / "raspisanie/info.ini", "change$record$\r\n");
    writeBytes(dir_ / "raspisanie/kab.ini", "101/\r\n");
    writeBytes(dir_ / "users.ini", "secret users");
  }

  void expectDefault(const HttpReply& reply) {
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, kDefaultBody);
    EXPECT_EQ(reply.header("content-type"), "text/html; charset=utf-8");
  }
};

TEST_F(ContentServiceTest, ServesTheStoreByteForByteWithBothHeaders) {
  settings([](TSettings& s) { s.log_announcement_views = true; });
  const HttpReply reply = get("/news/data.ini");
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, kStore);
  EXPECT_EQ(reply.header("content-type"), "text/html; charset=windows-1251");
  EXPECT_EQ(reply.header("cache-control"), "no-cache");
  EXPECT_THAT(logLines(), ElementsAre(kLine + "просмотр новостей"));
}

TEST_F(ContentServiceTest, WrongOrMissingCredentialsGetTheDefaultBodyAndNoLogLine) {
  settings([](TSettings& s) { s.log_announcement_views = true; });
  struct Case {
    std::optional<std::string> user;
    std::string password;
  };
  // Case, a trailing space, an empty password and an empty user name all fail; the first case
  // sends no Authorization header at all.
  const Case cases[] = {{std::nullopt, ""}, {"web", "wrong"}, {"web", "PASS"}, {"Web", "pass"},
                        {"", ""},           {"web", ""},      {"web", "pass "}};
  for (const auto& c : cases) {
    const HttpReply reply = httpGet(service_.port(), "/news/data.ini", c.user, c.password);
    expectDefault(reply);
    // Credential failures carry no cache header, unlike refused places, which do.
    EXPECT_EQ(reply.header("cache-control"), "") << c.password;
  }
  EXPECT_THAT(logLines(), IsEmpty());
}

TEST_F(ContentServiceTest, CredentialsAreComparedWithTheCurrentSettings) {
  settings([](TSettings& s) {
    s.content_login = "школа"_cp;
    s.content_password = "пароль"_cp;
  });
  // The request sends the plain literals while the settings hold their `_cp` forms, and they are
  // still expected to match.
  EXPECT_EQ(httpGet(service_.port(), "/news/data.ini", "школа", "пароль").body, kStore);
  expectDefault(httpGet(service_.port(), "/news/data.ini", "web", "pass"));
}

TEST_F(ContentServiceTest, LongAndShortYearNameTheSameFileAndLogTheSameLine) {
  settings([](TSettings& s) { s.log_timetable_views = true; });
  EXPECT_EQ(get("/raspisanie/01.09.2025.ini2").body, "timetable 1 September");
  EXPECT_EQ(get("/raspisanie/01.09.25.ini2").body, "timetable 1 September");
  EXPECT_THAT(logLines(), ElementsAre(kLine + "просмотр расписания на 01.09.25",
                                      kLine + "просмотр расписания на 01.09.25"));
}

TEST_F(ContentServiceTest, MissingFilesFallBackToTheErrorPageOfTheirFolder) {
  struct Case {
    std::string target;
    std::string body;
  };
  const Case cases[] = {
      {"/raspisanie/02.09.25.ini2", "notice page"},
      {"/menu/02.09.25.ini", "menu notice"},
      {"/zametki/data.ini", ""},
  };
  for (const auto& c : cases) {
    const HttpReply reply = get(c.target);
    EXPECT_EQ(reply.status, 200) << c.target;
    EXPECT_EQ(reply.body, c.body) << c.target;
    EXPECT_EQ(reply.header("content-type"), "text/html; charset=windows-1251");
    EXPECT_EQ(reply.header("cache-control"), "no-cache");
  }
}

TEST_F(ContentServiceTest, RefusedPlacesGetTheDefaultBody) {
  // Escaped parent steps and NUL are refused too, so the check runs on the decoded path.
  for (const char* target : {"/news/data.txt", "/users.ini", "/raspisanie/../users.ini",
                             "/raspisanie/%2e%2e/users.ini", "/raspisanie/..%2Fusers.ini",
                             "/setting.ini", "/zvonok/..\\users.ini", "/news/data%00.ini"}) {
    const HttpReply reply = get(target);
    expectDefault(reply);
    EXPECT_EQ(reply.header("cache-control"), "no-cache") << target;
  }
}

TEST_F(ContentServiceTest, ChangeRecordRequestChecksTheAccount) {
  settings([](TSettings& s) { s.log_info_checks = true; });
  addAccount("ivanov", "s3cret", "Ученик");
  addAccount("blocked", "s3cret", "Ученик", "0");
  const HttpReply good = get("/xivanov&s3cret&Uche&/raspisanie/info.ini");
  EXPECT_EQ(good.body, "change$record$\r\n");
  EXPECT_EQ(good.header("content-type"), "text/html; charset=windows-1251");
  // Each target breaks one thing: the role code, the password, an unknown user, the "0" account,
  // the user name's case, or the missing leading character before the name.
  for (const char* target : {"/xivanov&s3cret&Rodi&/raspisanie/info.ini",
                             "/xivanov&wrong&Uche&/raspisanie/info.ini",
                             "/xpetrov&s3cret&Uche&/raspisanie/info.ini",
                             "/xblocked&s3cret&Uche&/raspisanie/info.ini",
                             "/xIvanov&s3cret&Uche&/raspisanie/info.ini",
                             "/ivanov&s3cret&Uche&/raspisanie/info.ini"})
    expectDefault(get(target));
  // Only the accepted request logs, as user name then role code; refused attempts write nothing.
  EXPECT_THAT(logLines(), ElementsAre(kLine + "ivanov Uche просмотр новой информации"));
}

TEST_F(ContentServiceTest, ChangeRecordRequestWithAHashedPassword) {
  addAccount("petrova", hashPassword("Kl3-x"), "Диспетчер");
  EXPECT_EQ(get("/xpetrova&Kl3-x&Disp&/raspisanie/info.ini").body, "change$record$\r\n");
  expectDefault(get("/xpetrova&Kl3-y&Disp&/raspisanie/info.ini"));
  // A correct request after a failed one still succeeds, so a failure changes nothing stored.
  EXPECT_EQ(get("/xpetrova&Kl3-x&Disp&/raspisanie/info.ini").body, "change$record$\r\n");
}

TEST_F(ContentServiceTest, ChangeRecordLogLineNeedsItsFlag) {
  addAccount("ivanov", "s3cret", "Ученик");
  settings(allViews);
  EXPECT_EQ(get("/xivanov&s3cret&Uche&/raspisanie/info.ini").body, "change$record$\r\n");
  EXPECT_THAT(logLines(), IsEmpty());
}

TEST_F(ContentServiceTest, MissingChangeRecordFallsBackToTheTimetableNotice) {
  // With no change record, the request falls back to the timetable folder's error page.
  std::filesystem::remove(dir_ / "raspisanie/info.ini");
  addAccount("ivanov", "s3cret", "Ученик");
  EXPECT_EQ(get("/xivanov&s3cret&Uche&/raspisanie/info.ini").body, "notice page");
}

TEST_F(ContentServiceTest, PlainInfoPathIsAnOrdinaryTimetableRequest) {
  settings([](TSettings& s) { s.log_timetable_views = true; });
  // Without the leading "x…&" fields the same file is an ordinary timetable view and logs as one.
  EXPECT_EQ(get("/raspisanie/info.ini").body, "change$record$\r\n");
  EXPECT_THAT(logLines(), ElementsAre(kLine + "просмотр расписания на info"));
}

TEST_F(ContentServiceTest, ClassroomsAndErrorPageWriteNoViewLine) {
  settings(allViews);
  EXPECT_EQ(get("/raspisanie/kab.ini").body, "101/\r\n");
  EXPECT_EQ(get("/raspisanie/error.ini").body, "notice page");
  EXPECT_EQ(get("/menu/error.ini").body, "menu notice");
  EXPECT_THAT(logLines(), IsEmpty());
}

TEST_F(ContentServiceTest, ViewLinesOfMenusNotesAndBells) {
  settings(allViews);
  writeBytes(dir_ / "zvonok/spisok.ini", "bells");
  writeBytes(dir_ / "menu/02.09.25.ini", "menu");
  get("/menu/02.09.2025.ini");
  get("/zametki/data.ini");
  get("/zvonok/spisok.ini");
  EXPECT_THAT(logLines(), ElementsAre(kLine + "просмотр меню на 02.09.25",
                                      kLine + "просмотр заметок",
                                      kLine + "просмотр списка звонков"));
}

TEST_F(ContentServiceTest, MissingFileWithoutErrorPageFailsWith500) {
  for (const char* target : {"/zvonok/spisok.ini", "/kalendgraf.ini"}) {
    const HttpReply reply = get(target);
    EXPECT_EQ(reply.status, 500) << target;
    // The 500 body names the missing error page.
    EXPECT_THAT(reply.body, ::testing::HasSubstr("error.ini"));
  }
}

TEST_F(ContentServiceTest, ANameThatLooksAbsoluteStaysInsideItsFolder) {
  TempDir outside;
  writeBytes(outside / "secret.ini", "outside the data folder");
  // The absolute path is glued after the folder name, so it is looked up inside the bell folder,
  // found missing there, and gives 500 because that folder has no error page.
  const HttpReply reply = get("/zvonok/" + (outside / "secret.ini").string());
  EXPECT_EQ(reply.status, 500);
  EXPECT_EQ(reply.body.find("outside the data folder"), std::string::npos);
}

TEST_F(ContentServiceTest, ServesBellSchemesByTheirCyrillicName) {
  writeBytes(dir_ / "zvonok" / "Основная.ini", "8:00:");
  // The escaped target names the file written just above, so decoding and the on-disk name must
  // agree byte for byte.
  EXPECT_EQ(get("/zvonok/%D0%9E%D1%81%D0%BD%D0%BE%D0%B2%D0%BD%D0%B0%D1%8F.ini").body, "8:00:");
}

TEST_F(ContentServiceTest, KeepsTheConnectionAlive) {
  HttpClient client(service_.port());
  for (int i = 0; i < 3; ++i) {
    // Three requests share one connection and each reply keeps it alive.
    const HttpReply reply = client.get("/news/data.ini", "web", "pass");
    EXPECT_EQ(reply.body, kStore);
    EXPECT_TRUE(reply.keepAlive);
  }
  // On the same connection, a request without credentials gets the default body and the next
  // authenticated one works again, so credentials are checked per request.
  expectDefault(client.get("/news/data.ini"));
  EXPECT_EQ(client.get("/raspisanie/01.09.25.ini2", "web", "pass").body, "timetable 1 September");
}

TEST_F(ContentServiceTest, HeadGivesTheLengthWithoutABodyAndKeepsTheConnection) {
  HttpClient client(service_.port());
  const HttpReply head = client.head("/news/data.ini", "web", "pass");
  // The length of the full store is reported with an empty body. The GET that follows on the same
  // connection shows the stream stayed aligned after the HEAD.
  EXPECT_EQ(head.header("content-length"), std::to_string(kStore.size()));
  EXPECT_EQ(head.body, "");
  EXPECT_EQ(client.get("/news/data.ini", "web", "pass").body, kStore);
}

TEST_F(ContentServiceTest, ReadersAlwaysGetAWholeStoreWhileWritersReplaceIt) {
  // Each version is one repeated digit, large enough to need several reads.
  auto version = [](int n) { return std::string(200000, static_cast<char>('0' + n % 10)); };
  writeFileAtomic(dir_ / "news/data.ini", version(0));
  std::atomic<bool> done{false};
  std::vector<std::thread> writers;
  for (int w = 0; w < 8; ++w)
    writers.emplace_back([&, w] {
      // Each writer starts its digit cycle at its own offset, so writers overlap with different
      // contents.
      for (int i = 0; !done; ++i) writeFileAtomic(dir_ / "news/data.ini", version(w + i));
    });
  std::vector<std::thread> readers;
  std::atomic<int> bad{0}, seen{0};
  for (int r = 0; r < 8; ++r)
    readers.emplace_back([&] {
      HttpClient client(service_.port());
      for (int i = 0; i < 40; ++i) {
        const std::string body = client.get("/news/data.ini", "web", "pass").body;
        // The size test runs first, so `body[0]` is read only when the body has all 200000 bytes.
        if (body.size() != 200000 || body.find_first_not_of(body[0]) != std::string::npos) ++bad;
        ++seen;
      }
    });
  for (auto& t : readers) t.join();
  // Writers stop only after every reader finished, so replacements run during all reads.
  done = true;
  for (auto& t : writers) t.join();
  // 8 readers × 40 requests = 320.
  EXPECT_EQ(seen, 320);
  EXPECT_EQ(bad, 0);
}

TEST_F(ContentServiceTest, StopClosesOpenConnectionsAndRestartServesAgain) {
  HttpClient idle(service_.port());
  EXPECT_EQ(idle.get("/news/data.ini", "web", "pass").body, kStore);
  service_.stop();
  EXPECT_FALSE(service_.active());
  // Stopping closes the idle connection, so the next request on it throws.
  EXPECT_ANY_THROW(idle.get("/news/data.ini", "web", "pass"));
  // Port 0 lets the system choose a free port again.
  service_.start(0);
  EXPECT_EQ(get("/news/data.ini").body, kStore);
}

TEST_F(ContentServiceTest, StartOnATakenPortThrows) {
  ContentService second(network_, handler_);
  // A second service on the port already in use must throw and stay inactive.
  EXPECT_ANY_THROW(second.start(service_.port()));
  EXPECT_FALSE(second.active());
}

}  // namespace
}  // namespace tervala::testing

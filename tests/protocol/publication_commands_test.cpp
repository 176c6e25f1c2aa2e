/*
 * Drives the timetable and menu publication commands, "publl" and "pubde", through the real
 * service as the dispatcher and canteen accounts. It then checks the replies, the files under
 * raspisanie and menu, the shared change record raspisanie/info.ini, and the log. A request line
 * is the command, the role code, the login, V, the password, V, and then the payload. Timetable
 * payloads are school;date;text, and menu payloads are school;part;date;html. Files are named by
 * the short date from normalisePublicationDate.
 */
#include <gtest/gtest.h>

#include "content/menu_page.h"
#include "content_service.h"

namespace tervala::testing {
namespace {

class PublicationCommandsTest : public ContentService {
 protected:
  void SetUp() override {
    ContentService::SetUp();
    // The client is created after the base SetUp because the port is known only once the service
    // has started.
    client_ = std::make_unique<LineClient>(port);
  }
  std::string disp(const std::string& command, const std::string& rest) {
    return ask(*client_, command + "Disp" + "disp" + V + "dpw" + V + rest);
  }
  std::string stol(const std::string& command, const std::string& rest) {
    return ask(*client_, command + "Stol" + "stol" + V + "spw" + V + rest);
  }
  // The built page sits at menu/<dat>.ini, apart from the part files under menu/<dat>/.
  std::string page(const std::string& dat) { return file("menu/" + dat + ".ini"); }

  std::unique_ptr<LineClient> client_;
};

TEST_F(PublicationCommandsTest, TimetablePublishedUnderTheShortDate) {
  const std::string text = "5А$5Б$||м$1$101$|ф$2$102$|";
  EXPECT_EQ(disp("publl", "Школа №5;05.09.2024;" + text), "soobsРасписание на 05.09.24 успешно опубликовано");
  // The line is "rasp", school, row count, class count and text, joined by "||". Here 5А and 5Б
  // give two classes, and two rows end with "|".
  EXPECT_EQ(file("raspisanie/05.09.24.ini2"), "rasp||Школа №5||2||2||" + text + "\r\n");
  // An unpadded day and month are kept, so this date gets its own file, 5.9.24.
  EXPECT_EQ(disp("publl", "Школа;5.9.2024;" + text), "soobsРасписание на 5.9.24 успешно опубликовано");
  EXPECT_TRUE(exists("raspisanie/5.9.24.ini2"));
  // Publishing 05.09.24 again replaces the first file.
  EXPECT_EQ(disp("publl", "Школа;05.09.24;7А$||||"), "soobsРасписание на 05.09.24 успешно опубликовано");
  // Publishing again rewrites the file. "7А$||||" counts one class and two rows.
  EXPECT_EQ(file("raspisanie/05.09.24.ini2"), "rasp||Школа||2||1||7А$||||\r\n");

  // The record is one line that each publication replaces. Timetable news fills its first three
  // fields: date, time and message.
  EXPECT_EQ(file("raspisanie/info.ini"),
            "15.12.2026$9:15:02$9:15:02: опубликовано расписание на 05.09.24$$$$$$$\r\n");
  // Each publication is logged with the Disp code, including the repeat.
  EXPECT_EQ(logLines(), (std::vector<std::string>{"[15.12.2026] 9:15:02: Disp публикация расписания на 05.09.24",
                                                  "[15.12.2026] 9:15:02: Disp публикация расписания на 5.9.24",
                                                  "[15.12.2026] 9:15:02: Disp публикация расписания на 05.09.24"}));
}

TEST_F(PublicationCommandsTest, TimetableCountsIncludeAnEmptyRow) {
  disp("publl", "S;01.09.2025;a$b$||x$y$z$||x$y$z$|");
  // The middle "||" adds an empty row, which makes three rows.
  EXPECT_EQ(file("raspisanie/01.09.25.ini2"), "rasp||S||3||2||a$b$||x$y$z$||x$y$z$|\r\n");
  // Unterminated last items count once; the request ends.
  disp("publl", "S;02.09.2025;a$b||x$y$z$|x$y");
  // The unterminated class "b" and row "x$y" each count once, giving two classes and two rows.
  EXPECT_EQ(file("raspisanie/02.09.25.ini2"), "rasp||S||2||2||a$b||x$y$z$|x$y\r\n");
}

TEST_F(PublicationCommandsTest, TimetableWithdrawal) {
  // The publication is made with logging off, so the empty-log check below covers only the refused
  // withdrawals.
  setFlags(false);
  disp("publl", "S;05.09.2024;a$||r$|");
  setFlags(true);
  // "2024;" is not a four-digit year, so the date stays whole and names no published file.
  EXPECT_EQ(disp("pubde", "05.09.2024;"), "soobsРасписание на 05.09.2024; не было ранее опубликовано.");
  EXPECT_EQ(disp("pubde", "06.09.2024"), "soobsРасписание на 06.09.24 не было ранее опубликовано.");
  EXPECT_TRUE(logLines().empty());
  const std::string infoBefore = file("raspisanie/info.ini");
  // Withdrawal removes the file and is logged, but leaves info.ini as it was.
  EXPECT_EQ(disp("pubde", "05.09.2024"), "soobsПубликация расписания на 05.09.24 успешно отменена");
  EXPECT_FALSE(exists("raspisanie/05.09.24.ini2"));
  EXPECT_EQ(file("raspisanie/info.ini"), infoBefore);
  EXPECT_EQ(logLines(),
            std::vector<std::string>{"[15.12.2026] 9:15:02: Disp отмена публикации расписания на 05.09.24"});
}

TEST_F(PublicationCommandsTest, MenuPartsMakeThePage) {
  // Parts 3, 1 and 11 are published in that order.
  EXPECT_EQ(stol("publl", "Гимназия;3;05.09.2024;<p>обед</p>"), "soobsМеню на 05.09.24 успешно опубликовано");
  EXPECT_EQ(stol("publl", "Гимназия;1;05.09.2024;<p>завтрак</p>"), "soobsМеню на 05.09.24 успешно опубликовано");
  EXPECT_EQ(stol("publl", "Гимназия;11;05.09.2024;<p>ужин</p>"), "soobsМеню на 05.09.24 успешно опубликовано");
  // Each part file holds the HTML, a CRLF, and then "~end~" with a CRLF.
  EXPECT_EQ(file("menu/05.09.24/11.ini"), "<p>ужин</p>\r\n~end~\r\n");
  const std::string head = cp1251ToUtf8(menuPageHead()) + "Гимназия</b></p>\r\n";
  // The page lists parts 1 and 3 in number order, each followed by two <br>, after a head naming
  // the school of the latest request.
  EXPECT_EQ(page("05.09.24"), head + "<p>завтрак</p><br><br>\r\n<p>обед</p><br><br>\r\n</body></html>\r\n");
  // Menu news fills fields four to six of the record, after three empty timetable fields.
  EXPECT_EQ(file("raspisanie/info.ini"), "$$$15.12.2026$9:15:02$9:15:02: опубликовано меню на 05.09.24$$$$\r\n");

  EXPECT_EQ(stol("pubde", "Лицей;3;05.09.2024"), "soobsПубликация меню на 05.09.24 успешно отменена");
  // The page is rebuilt under the school named in the withdrawal, with only part 1 left.
  EXPECT_EQ(page("05.09.24"), cp1251ToUtf8(menuPageHead()) + "Лицей</b></p>\r\n<p>завтрак</p><br><br>\r\n</body></html>\r\n");
  EXPECT_EQ(stol("pubde", "Лицей;3;05.09.2024"), "soobsМеню на 05.09.24 не было ранее опубликовано.");
  // Withdrawing the last page part removes the page file, while part 11's file stays.
  EXPECT_EQ(stol("pubde", "Лицей;1;05.09.2024"), "soobsПубликация меню на 05.09.24 успешно отменена");
  EXPECT_FALSE(exists("menu/05.09.24.ini"));  // part 11 never makes a page
  EXPECT_TRUE(exists("menu/05.09.24/11.ini"));

  const auto lines = logLines();
  // Three publications and two successful withdrawals make five lines; the refused withdrawal
  // writes none.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "[15.12.2026] 9:15:02: Stol публикация меню на 05.09.24");
  EXPECT_EQ(lines[4], "[15.12.2026] 9:15:02: Stol отмена публикации меню на 05.09.24");
}

TEST_F(PublicationCommandsTest, RefusedAccountsDatesAndNumbers) {
  // Each line is refused with "error". The cases are an account under another role's code, a wrong
  // password, and part or date names with "..", slashes, a drive-like "c:", a NUL or a tab. A year
  // with no dots, which gives "..24", is refused too.
  const std::string cases[] = {
      {"publlStoldisp" + V + "dpw" + V + "S;1;05.09.2024;x"},  // a dispatcher under the canteen's code
      {"publlDispstol" + V + "spw" + V + "S;05.09.2024;x"},
      {"publlDispdisp" + V + "bad" + V + "S;05.09.2024;x"},
      {"pubdeDispdisp" + V + "bad" + V + "05.09.2024"},
      {"publlStolstol" + V + "spw" + V + "S;..\\x;05.09.2024;x"},
      {"publlStolstol" + V + "spw" + V + "S;../x;05.09.2024;x"},
      {"publlStolstol" + V + "spw" + V + "S;1;05.09../2024;x"},
      {"publlStolstol" + V + "spw" + V + "S;1" + std::string(1, '\0') + "x;05.09.2024;x"},
      {"publlDispdisp" + V + "dpw" + V + "S;05.09.24" + std::string(1, '\0') + "x;a$||"},
      {"publlDispdisp" + V + "dpw" + V + "S;05.09.c:;a$||"},
      {"publlDispdisp" + V + "dpw" + V + "S;2024;a$||"},  // no dots: "..24"
      {"pubdeDispdisp" + V + "dpw" + V + "../../users.ini"},
      {"pubdeStolstol" + V + "spw" + V + "S;..\\x;05.09.2024"},
      {"pubdeStolstol" + V + "spw" + V + "S;1;05.09.\t2024"},
  };
  for (const auto& line : cases) EXPECT_EQ(ask(*client_, line), "error") << line;
  // "publl" or "pubde" with another role code matches no command at all.
  EXPECT_EQ(ask(*client_, "publlUhittom" + V + "pw3" + V + "S;05.09.2024;x"), "");
  // Nothing is created under menu or raspisanie, and nothing is logged.
  EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(dir / "menu"), {}), 0);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "raspisanie"), {}), 0);
  EXPECT_TRUE(logLines().empty());
}

TEST_F(PublicationCommandsTest, WriteFailureClosesWithoutReplyAndKeepsEarlierFiles) {
  disp("publl", "S;01.09.2025;a$||r$|");
  stol("publl", "S;1;01.09.2025;<p>m</p>");
  const std::string timetable = file("raspisanie/01.09.25.ini2");
  const std::string info = file("raspisanie/info.ini");
  const std::string menuPage = page("01.09.25");
  // A folder where the new timetable file must go.
  std::filesystem::create_directories(dir / "raspisanie/02.09.25.ini2");
  client_->send("publlDispdisp" + V + "dpw" + V + "S;02.09.2025;a$||r$|\n");
  // A failed file write closes the connection with no reply at all.
  EXPECT_EQ(client_->readUntilClosed(std::chrono::seconds(60)), "");
  EXPECT_TRUE(client_->closed());

  // The same for a menu part, on a fresh connection.
  std::filesystem::create_directories(dir / "menu/01.09.25/2.ini");
  LineClient second(port);
  second.send("publlStolstol" + V + "spw" + V + "S;2;01.09.2025;<p>n</p>\n");
  EXPECT_EQ(second.readUntilClosed(std::chrono::seconds(60)), "");

  // The files published before the failed writes are unchanged.
  EXPECT_EQ(file("raspisanie/01.09.25.ini2"), timetable);
  EXPECT_EQ(file("raspisanie/info.ini"), info);
  EXPECT_EQ(page("01.09.25"), menuPage);
  // The change record cannot be saved: the timetable is written and its reply
  // has gone out before the connection closes.
  std::filesystem::remove(dir / "raspisanie/info.ini");
  std::filesystem::create_directories(dir / "raspisanie/info.ini");
  LineClient fourth(port);
  fourth.send("publlDispdisp" + V + "dpw" + V + "S;03.09.2025;a$||r$|\n");
  EXPECT_EQ(fourth.readUntilClosed(std::chrono::seconds(60)),
            "soobsРасписание на 03.09.25 успешно опубликовано");
  // The timetable file is written even though saving info.ini failed.
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "raspisanie/03.09.25.ini2"));

  // The service goes on for everybody else.
  LineClient third(port);
  // The service still answers a new connection.
  EXPECT_EQ(ask(third, "zameVUchebob;pw2;"), "zameV1");
}

}  // namespace
}  // namespace tervala::testing

// The bell list, the scheme list with adding and selecting, weekdays and copying.
#include <gtest/gtest.h>

#include "bell_fixture.h"
#include "bells/weekdays.h"

namespace tervala::testing {
namespace {

using Strings = std::vector<std::string>;

// Expectations are written as UTF-8 literals, so the list file's windows-1251 lines are converted
// before comparing.
Strings utf8(const Strings& lines) {
  Strings out;
  for (const auto& l : lines) out.push_back(cp1251ToUtf8(l));
  return out;
}

TEST_F(BellEditorTest, StartUpOpensTheFirstSchemeAtTodaysWeekday) {
  writeList({"Первая", "Вторая"});
  writeScheme("Первая", "7");
  // The expected weekday is kTuesday, and the grid shows that day of "Первая", whose file holds 7.
  editor_.startUp();
  EXPECT_EQ(editor_.dir_spis(), "zvonok");
  EXPECT_EQ(schemeNames(), (Strings{"Первая", "Вторая"}));
  EXPECT_EQ(editor_.selectedIndex(), 0);
  EXPECT_EQ(editor_.currentWeekday(), kTuesday);
  EXPECT_TRUE(editor_.timeGroupEnabled());
  EXPECT_EQ(cell(1, 1), "7");
  editor_.PageControl1Change();
  EXPECT_TRUE(editor_.grid().enabled(1, 1));
  // The label starts with the ASCII letter c, not a Cyrillic one; the next check pins that byte.
  EXPECT_EQ(cp1251ToUtf8(editor_.todayLabel()), "c" "егодня Вторник");
  EXPECT_EQ(editor_.todayLabel()[0], 'c');
}

TEST_F(BellEditorTest, WithoutABellListTheTimeGroupIsDisabledUntilAnAdd) {
  editor_.startUp();
  // Without a bell list, startUp creates the zvonok folder and leaves the time group and grid
  // disabled with no scheme.
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "zvonok"));
  EXPECT_TRUE(editor_.schemes().empty());
  EXPECT_FALSE(editor_.timeGroupEnabled());
  EXPECT_FALSE(editor_.grid().enabled(1, 1));
  EXPECT_EQ(editor_.zakonch(1), "");
  addScheme("Обычная");
  EXPECT_TRUE(editor_.timeGroupEnabled());
  EXPECT_TRUE(editor_.grid().enabled(1, 1));
  EXPECT_EQ(editor_.nameField(), "");
  EXPECT_EQ(utf8(listLines()), (Strings{"Уроки закончились.", "Уроки закончились.", "---",
                                        "Уроки еще не начались. Ожидайте.", "Уроки еще не начались. Ожидайте.",
                                        "---", "Обычная"}));
}

TEST_F(BellEditorTest, ReadsTheBellListAsWrittenByHand) {
  const struct {
    const char* what;
    Strings file;
    Strings names;
    Strings saved;
  } cases[] = {
      {"twelve names: ten listed, the save drops two",
       {"a", "b", "---", "c", "d", "---", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"},
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
       {"a", "b", "---", "c", "d", "---", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
      {"other text in lines 3 and 6, empty first line",
       {"", "b", "xx", "c", "d", "yy", "1"},
       {"1"},
       {"Уроки закончились.", "b", "---", "c", "d", "---", "1"}},
      {"an empty name line is skipped; line 17 is not read",
       {"a", "b", "---", "c", "d", "---", "1", "", "3", "4", "5", "6", "7", "8", "9", "10", "11"},
       {"1", "3", "4", "5", "6", "7", "8", "9", "10"},
       {"a", "b", "---", "c", "d", "---", "1", "3", "4", "5", "6", "7", "8", "9", "10"}},
      {"a file of three lines", {"a", "b", "---"}, {}, {"a", "b", "---", "Уроки еще не начались. Ожидайте.",
                                                       "Уроки еще не начались. Ожидайте.", "---"}},
  };
  for (const auto& c : cases) {
    Strings file;
    for (const auto& l : c.file) file.push_back(cp(l));
    writeBytes(dir_ / "zvonok/spisok.ini", joinLines(file));
    editor_.LoadSpisok();
    EXPECT_EQ(schemeNames(), c.names) << c.what;
    editor_.SaveSpisokLocal();
    EXPECT_EQ(utf8(listLines()), c.saved) << c.what;
  }
}

// Ten schemes fill the list, so each add is refused with the count message; with an empty name the
// name message follows it.
TEST_F(BellEditorTest, AddRefusalsShowTheirMessagesInOrder) {
  writeList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "а"});
  editor_.startUp();
  const struct {
    const char* name;
    Strings messages;
  } cases[] = {
      {"", {"Количество расписаний не должно быть более  10", "А название за Вас я писать буду?"}},
      {"новая", {"Количество расписаний не должно быть более  10"}},
  };
  for (const auto& c : cases) {
    dialogs_.reset();
    addScheme(c.name);
    EXPECT_EQ(dialogs_.texts(), c.messages) << c.name;
  }
  editor_.selectScheme(9);
  dialogs_.answer(true);
  // Deleting index 9 leaves nine schemes, so the count passes and the name checks are reached; a
  // refused add leaves spisok.ini byte for byte as it was.
  editor_.E1Click();  // nine left: the name checks come next
  dialogs_.reset();
  for (const auto& [name, message] : {std::pair{"", "А название за Вас я писать буду?"},
                                      std::pair{"1", "Такое расписание уже существует"}}) {
    dialogs_.reset();
    const auto list = readBytes(dir_ / "zvonok/spisok.ini");
    addScheme(name);
    EXPECT_EQ(dialogs_.texts(), Strings{message});
    EXPECT_EQ(readBytes(dir_ / "zvonok/spisok.ini"), list);
  }
}

TEST_F(BellEditorTest, NamesDifferingInCaseAreDifferentSchemes) {
  writeList({"а"});
  writeScheme("а", "8");
  editor_.startUp();
  // The added scheme is selected and shows a blank grid, and the file of "а" still begins with its
  // 8s.
  addScheme("А");
  EXPECT_TRUE(dialogs_.shown().empty());
  EXPECT_EQ(schemeNames(), (Strings{"а", "А"}));
  EXPECT_EQ(editor_.selectedIndex(), 1);
  EXPECT_EQ(cell(1, 1), " ");
  EXPECT_EQ(readLines(bellFile("а"))[0].substr(0, 4), "8:8:");
}

TEST_F(BellEditorTest, AFailedBellListWriteLeavesTheListAsItWas) {
  editor_.startUp();
  addScheme("Первая");
  // A folder in place of spisok.ini makes the list write fail; the list and selection stay as they
  // were and no bell file is made for the new name.
  std::filesystem::remove(dir_ / "zvonok/spisok.ini");
  std::filesystem::create_directory(dir_ / "zvonok/spisok.ini");
  dialogs_.reset();
  addScheme("Вторая");
  ASSERT_EQ(dialogs_.shown().size(), 1u);
  EXPECT_EQ(dialogs_.shown()[0].kind, "error");
  EXPECT_EQ(schemeNames(), Strings{"Первая"});
  EXPECT_EQ(editor_.selectedIndex(), 0);
  EXPECT_FALSE(std::filesystem::exists(bellFile("Вторая")));
}

TEST_F(BellEditorTest, WeekdaySwitchKeepsEditsButAnotherSchemeLosesThem) {
  writeList({"А", "Б"});
  writeScheme("А", " ");
  writeScheme("Б", " ");
  open();
  pick(1, 1, "8");
  // Switching weekday keeps the unsaved Tuesday edit in memory: day 3 shows blank and Tuesday
  // shows 8 again on return.
  editor_.DenClick(3);
  EXPECT_EQ(editor_.currentWeekday(), 3);
  EXPECT_EQ(cell(1, 1), " ");
  editor_.DenClick(kTuesday);
  EXPECT_EQ(cell(1, 1), "8");
  // Selecting another scheme and coming back reloads the file, so the edit is gone while the
  // weekday stays Tuesday.
  editor_.selectScheme(1);
  editor_.selectScheme(0);
  EXPECT_EQ(cell(1, 1), " ");
  EXPECT_EQ(editor_.currentWeekday(), kTuesday);
}

TEST_F(BellEditorTest, CopyingTuesdayOntoFridayThenSaving) {
  open();
  addScheme("Основное");
  pick(1, 1, "8");
  pick(1, 2, "30");
  pick(1, 5, "45");
  editor_.DenClick(5);
  pick(1, 1, "10");  // unsaved Friday edit, replaced by the copy
  // Copying Tuesday onto the Friday on screen replaces the unsaved 10 with Tuesday's 8:30 start
  // and its computed end hour 9.
  editor_.g1Click(kTuesday);
  EXPECT_EQ(cell(1, 1), "8");
  EXPECT_EQ(cell(1, 3), "9");
  editor_.sSpeedButton2Click();
  BellScheme saved;
  ASSERT_TRUE(LoadShema(bellFile("Основное"), saved));
  // After the save Friday's six fields equal Tuesday's, including the end minute 15 from 8:30 +
  // 45, while Wednesday stays blank.
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(saved.field(1, 5, c), saved.field(1, kTuesday, c)) << c;
  EXPECT_EQ(saved.field(1, 5, 4), "15");
  EXPECT_EQ(saved.field(1, 3, 1), " ");
}

TEST_F(BellEditorTest, SaveWritesTheSchemeSelectedLast) {
  writeList({"А", "Б"});
  writeScheme("А", " ");
  writeScheme("Б", " ");
  open();
  editor_.selectScheme(1);
  pick(1, 1, "8");
  pick(1, 2, "30");
  pick(1, 5, "45");
  // Only "Б", selected last, is written; the first line of "А" still starts with a blank value.
  editor_.sSpeedButton2Click();
  EXPECT_EQ(readLines(bellFile("А"))[0].substr(0, 2), " :");
  EXPECT_NE(readLines(bellFile("Б"))[0].find("8:30:9:15:45"), std::string::npos);
}

TEST_F(BellEditorTest, TellsTheWidgetsOfChangesAndWhereTheFocusGoes) {
  int changes = 0;
  std::vector<BellEditor::Focus> focus;
  editor_.setOnChanged([&] { ++changes; });
  editor_.setOnFocus([&](BellEditor::Focus f) { focus.push_back(f); });
  open();
  // Opening already notifies; after that a single pick notifies once. Focus goes to the name field
  // after each of the two adds and to the scheme list after the delete.
  EXPECT_GT(changes, 0);
  addScheme("А");
  addScheme("Б");
  const int before = changes;
  pick(1, 1, "8");
  EXPECT_EQ(changes, before + 1);
  dialogs_.answer(true);
  editor_.E1Click();
  EXPECT_EQ(focus, (std::vector{BellEditor::Focus::NameField, BellEditor::Focus::NameField,
                                BellEditor::Focus::SchemeList}));
}

TEST(DenNed, NamesTheWeekdays) {
  const Strings names{"", "Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота", "Воскресенье", ""};
  // Indexes 0 and 8 lie outside Monday..Sunday and give an empty name.
  for (int d = 0; d <= 8; ++d) EXPECT_EQ(cp1251ToUtf8(DenNed(d)), names[d]) << d;
  EXPECT_EQ(cp1251ToUtf8(weekdayShortName(7)), "вс");
  EXPECT_EQ(cp1251ToUtf8(weekdayMenuName(2)), "вторник");
}

}  // namespace
}  // namespace tervala::testing

/*
 * Drives the bell editor's tab through BellScreenTest, whose models start on a Tuesday over a
 * temporary data folder, and checks both what an administrator sees and what reaches the files.
 * The tests cover the grid's layout and which cells are enabled, and the times computed from a
 * lesson's start, length and break. They also cover switching and copying weekdays, saving to the
 * scheme file, keyboard moves and focus order, and the refresh on tab switches. Cells are set
 * through the fixture's `choose`, which selects an item and emits `activated` as a user's pick
 * does, and are read back with `cellText`.
 */
#include "gui/bell_editor_screen.h"

#include <QAction>
#include <QHeaderView>

#include "bell_screen_fixture.h"
#include "gui/main_window.h"

namespace tervala::testing {
namespace {

using Strings = std::vector<std::string>;

// Separators become "-" so that a whole menu can be compared with one list of strings.
QStringList texts(const QList<QAction*>& actions) {
  QStringList out;
  for (const QAction* action : actions) out << (action->isSeparator() ? QStringLiteral("-") : action->text());
  return out;
}

TEST_F(BellScreenTest, TabLayoutFollowsTheGridGeometry) {
  BellEditorScreen& screen = open();
  EXPECT_EQ(screen.sListView2()->headerItem()->text(0), QStringLiteral("Схема"));
  EXPECT_EQ(screen.sListView2()->columnCount(), 1);
  EXPECT_EQ(screen.timeGroup()->title(), QStringLiteral("Время"));
  EXPECT_EQ(screen.SpeedButton10()->toolTip(), QStringLiteral("Копировать день"));
  EXPECT_TRUE(screen.sSpeedButton1()->text().isEmpty());
  EXPECT_FALSE(screen.sSpeedButton1()->icon().isNull());
  EXPECT_EQ(screen.sSpeedButton2()->text(), QStringLiteral("Сохранить"));

  // Headings over the grid.
  QStringList headings;
  for (const QLabel* label : screen.timeGroup()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    headings << label->text();
  for (const char* heading : {"Начало", "Окончание", "Длит.", "Перемена", "час.", "мин."})
    EXPECT_TRUE(headings.contains(QString::fromUtf8(heading))) << heading;

  const int h = BellEditorScreen::kCellHeight;
  for (int row = 1; row <= 10; ++row) {
    EXPECT_EQ(screen.rowLabel(row)->text(), QString::number(row));
    // Each row label sits 5 pixels below the top of its row's cells, which is 30 + row ×
    // kCellHeight.
    EXPECT_EQ(screen.rowLabel(row)->pos(), QPoint(8, 30 + row * h + 5));
    for (int column = 1; column <= 6; ++column) {
      const QComboBox* cell = screen.comb(row, column);
      // Cells step 60 pixels to the right per column from x = 30, so column 6 starts at x = 330.
      // Every cell is 50 wide and starts with a blank item.
      EXPECT_EQ(cell->pos(), QPoint(60 * column - 30, 30 + row * h));
      EXPECT_EQ(cell->width(), 50);
      EXPECT_FALSE(cell->isEditable());
      EXPECT_EQ(cell->itemText(0), QStringLiteral(" "));
    }
  }
  EXPECT_EQ(screen.comb(1, 1)->count(), 25);
  EXPECT_EQ(screen.comb(1, 4)->itemText(12), QStringLiteral("55"));
  EXPECT_EQ(screen.comb(1, 5)->itemText(1), QStringLiteral("15"));
  EXPECT_EQ(screen.comb(1, 6)->count(), 12);

  const QStringList days{"пн", "вт", "ср", "чт", "пт", "сб", "вс"};
  // The weekday buttons sit 30 pixels below the top of row 10's label, which is at 30 + 10 ×
  // kCellHeight + 5.
  const int buttonTop = 30 + 10 * h + 5 + 30;
  for (int den = 1; den <= 7; ++den) {
    // Buttons step 42 pixels, so Monday is at x = 42 and Sunday at x = 294, each with its day
    // label 17 pixels lower.
    EXPECT_EQ(screen.denradbut(den)->geometry(), QRect(42 * den, buttonTop, 17, 17));
    EXPECT_TRUE(screen.denradbut(den)->text().isEmpty());
    EXPECT_EQ(screen.denradlab(den)->text(), days[den - 1]);
    EXPECT_EQ(screen.denradlab(den)->pos(), QPoint(42 * den, buttonTop + 17));
  }
  // The save button spans the group; the copy button sits at its lower right.
  const QRect save = screen.sSpeedButton2()->geometry();
  EXPECT_GT(save.top(), buttonTop + 17);
  EXPECT_GE(save.width(), screen.timeGroup()->width() - 20);
  EXPECT_GT(screen.SpeedButton10()->x(), screen.denradbut(7)->geometry().right());

  EXPECT_EQ(texts(screen.PopupMenu3()->actions()),
            (QStringList{"↑ выше", "↓ ниже", "Переименовать", "-", "Удалить"}));
  EXPECT_EQ(texts(screen.PopupMenu4()->actions()), (QStringList{"понедельник", "вторник", "среда", "четверг",
                                                                 "пятница", "суббота", "воскресенье"}));
  EXPECT_EQ(screen.classrooms()->title(), QStringLiteral("Кабинеты"));
}

TEST_F(BellScreenTest, NoSchemeDisablesTheTimeGroupUntilOneIsAdded) {
  BellEditorScreen& screen = open();
  EXPECT_FALSE(screen.timeGroup()->isEnabled());
  EXPECT_FALSE(screen.comb(1, 1)->isEnabled());
  EXPECT_TRUE(screen.sListView2()->isEnabled());

  screen.sEdit6()->setFocus();
  // The name comes from sEdit6. After adding, the scheme appears in the list, in spisok.ini after
  // its head lines, and as its own file, and the field is emptied with the focus back on it.
  type(screen.sEdit6(), QStringLiteral("Основная"));
  screen.sSpeedButton1()->setFocus();
  screen.sSpeedButton1()->click();

  EXPECT_EQ(listRows(), Strings{"Основная"});
  EXPECT_EQ(selectedRow(), "Основная");
  EXPECT_EQ(listedSchemes(), Strings{"Основная"});
  EXPECT_TRUE(std::filesystem::exists(schemeFile("Основная")));
  EXPECT_TRUE(screen.sEdit6()->text().isEmpty());
  EXPECT_TRUE(screen.sEdit6()->hasFocus());
  EXPECT_TRUE(screen.timeGroup()->isEnabled());
  // Only lesson 1's start and every length and break are open to choice.
  EXPECT_TRUE(screen.comb(1, 1)->isEnabled());
  EXPECT_TRUE(screen.comb(1, 2)->isEnabled());
  // Lesson ends and later starts are derived, so cells (1, 3) and (2, 1) stay disabled.
  EXPECT_FALSE(screen.comb(1, 3)->isEnabled());
  EXPECT_FALSE(screen.comb(2, 1)->isEnabled());
  EXPECT_TRUE(screen.comb(2, 5)->isEnabled());
  EXPECT_TRUE(screen.comb(10, 6)->isEnabled());
  // The fixture's clock is on a Tuesday, so the new scheme opens on that weekday.
  EXPECT_TRUE(screen.denradbut(kTuesday)->isChecked());

  // An empty name only brings the message.
  screen.sSpeedButton1()->click();
  EXPECT_EQ(dialogs_.texts(), Strings{"А название за Вас я писать буду?"});
  EXPECT_EQ(listRows(), Strings{"Основная"});
}

TEST_F(BellScreenTest, ChoosingStartLengthsAndBreaksComputesTheTimes) {
  writeList({"Основная"});
  writeBlankScheme("Основная");
  BellEditorScreen& screen = open();
  choose(1, 5, "45");
  EXPECT_EQ(cellText(1, 5), " ");  // a length before the start is cleared at once
  choose(1, 1, "8");
  choose(1, 2, "30");
  // From 8:30 a 45-minute lesson ends at 9:15. A 10-minute break then starts lesson 2 at 9:25,
  // which with 45 minutes ends at 10:10.
  choose(1, 5, "45");
  choose(1, 6, "10");
  choose(2, 5, "45");
  const QStringList row1{"8", "30", "9", "15", "45", "10"};
  const QStringList row2{"9", "25", "10", "10", "45", " "};
  for (int c = 1; c <= 6; ++c) {
    EXPECT_EQ(cellText(1, c), row1[c - 1]) << c;
    EXPECT_EQ(cellText(2, c), row2[c - 1]) << c;
  }
  EXPECT_EQ(cellText(3, 1), " ");  // the day ends where a break is missing

  // The keyboard on the start hour moves the whole day by an hour.
  screen.comb(1, 1)->setFocus();
  // Moving the start hour from 8 to 9 recomputes every time, so lesson 2 then starts at 10:25 and
  // ends at 11:10.
  press(screen.comb(1, 1), Qt::Key_Down);
  EXPECT_EQ(cellText(1, 1), "9");
  EXPECT_EQ(cellText(2, 1), "10");
  EXPECT_EQ(cellText(2, 3), "11");
}

TEST_F(BellScreenTest, WeekdaysCopyAndSaveReachTheSchemeFile) {
  writeList({"Основная"});
  writeBlankScheme("Основная");
  BellEditorScreen& screen = open();
  choose(1, 1, "8");
  choose(1, 2, "30");
  choose(1, 5, "45");
  choose(1, 6, "10");
  // Lesson 2 lasts 40 minutes here, so it runs from 9:25 to 10:05.
  choose(2, 5, "40");

  // Wednesday is blank; Tuesday's edits wait in the scheme when coming back.
  screen.denradbut(3)->click();
  EXPECT_TRUE(screen.denradbut(3)->isChecked());
  EXPECT_EQ(cellText(1, 1), " ");
  screen.denradbut(kTuesday)->click();
  EXPECT_EQ(cellText(2, 3), "10");
  EXPECT_EQ(cellText(2, 4), "05");
  // The arrow keys walk the weekdays too.
  screen.denradbut(kTuesday)->setFocus();
  press(screen.denradbut(kTuesday), Qt::Key_Right);
  EXPECT_TRUE(screen.denradbut(3)->isChecked());
  // The model's current weekday follows the checked button.
  EXPECT_EQ(bells_.currentWeekday(), 3);
  EXPECT_EQ(cellText(1, 1), " ");
  press(screen.denradbut(3), Qt::Key_Left);
  EXPECT_EQ(bells_.currentWeekday(), kTuesday);
  EXPECT_EQ(cellText(1, 1), "8");

  // Friday takes Tuesday's times through the copy button's menu.
  screen.denradbut(5)->click();
  screen.SpeedButton10()->click();
  // The menu pops up through a queued call, so pending events must run before it is visible.
  processQueued();
  QMenu* menu = screen.PopupMenu4();
  ASSERT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->pos(), screen.copyMenuPosition());
  const QRect button(screen.SpeedButton10()->mapToGlobal(QPoint(0, 0)), screen.SpeedButton10()->size());
  // The menu opens above and to the right of the copy button: its bottom edge meets the button's
  // top and its left edge meets the button's right.
  EXPECT_EQ(menu->geometry().bottom() + 1, button.top());
  EXPECT_EQ(menu->x(), button.right() + 1);
  // Picking "вторник" copies Tuesday's times into Friday, the day shown, which stays checked.
  item(menu, QStringLiteral("вторник"))->trigger();
  menu->hide();
  EXPECT_TRUE(screen.denradbut(5)->isChecked());
  EXPECT_EQ(cellText(1, 3), "9");
  EXPECT_EQ(cellText(2, 1), "9");

  screen.sSpeedButton2()->click();
  // Saving writes ten lines, one per lesson row, each holding seven days of six colon-terminated
  // fields.
  const auto lines = readLines(schemeFile("Основная"));
  ASSERT_EQ(lines.size(), 10u);
  const std::string blankDay = " : : : : : :";
  const std::string lesson1 = "8:30:9:15:45:10:";
  const std::string lesson2 = "9:25:10:05:40: :";
  // Returns the six fields of weekday `den` by skipping 6 × (den − 1) colons. For Tuesday it skips
  // six colons and takes fields 7 to 12, colons included.
  auto day = [](const std::string& line, int den) {
    size_t start = 0;
    for (int colons = 0; colons < 6 * (den - 1); ++colons) start = line.find(':', start) + 1;
    size_t end = start;
    for (int colons = 0; colons < 6; ++colons) end = line.find(':', end) + 1;
    return line.substr(start, end - start);
  };
  EXPECT_EQ(day(lines[0], kTuesday), lesson1);
  EXPECT_EQ(day(lines[1], kTuesday), lesson2);
  EXPECT_EQ(day(lines[0], 5), lesson1);
  EXPECT_EQ(day(lines[1], 5), lesson2);
  EXPECT_EQ(day(lines[0], 3), blankDay);
  // Friday's tenth row ends with an empty field rather than a blank one.
  EXPECT_EQ(day(lines[9], 5), " : : : : ::");
  // The grid still shows Friday, read back from the file.
  EXPECT_TRUE(screen.denradbut(5)->isChecked());
  EXPECT_EQ(cellText(2, 3), "10");
}

TEST_F(BellScreenTest, KeyboardMovesInTheSchemeListOpenTheScheme) {
  writeList({"Первая", "Вторая"});
  // The two schemes differ in the first field of every day, 7 against 12, so lesson 1's start hour
  // shows which scheme is loaded.
  writeBytes(schemeFile("Первая"), joinLines(std::vector<std::string>(10, [] {
               std::string line;
               for (int k = 0; k < 42; ++k) line += k % 6 == 0 ? "7:" : " :";
               return line;
             }())));
  writeBytes(schemeFile("Вторая"), joinLines(std::vector<std::string>(10, [] {
               std::string line;
               for (int k = 0; k < 42; ++k) line += k % 6 == 0 ? "12:" : " :";
               return line;
             }())));
  BellEditorScreen& screen = open();
  EXPECT_EQ(selectedRow(), "Первая");
  EXPECT_EQ(cellText(1, 1), "7");

  screen.sListView2()->setFocus();
  // A key move in the list selects the next scheme and loads it without a click.
  press(screen.sListView2(), Qt::Key_Down);
  EXPECT_EQ(selectedRow(), "Вторая");
  EXPECT_EQ(bells_.selectedIndex(), 1);
  EXPECT_EQ(cellText(1, 1), "12");

  // The selection stays visible when the list loses the focus.
  const QPalette palette = screen.sListView2()->palette();
  EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Highlight),
            palette.color(QPalette::Active, QPalette::Highlight));

  press(screen.sListView2(), Qt::Key_Up);
  EXPECT_EQ(selectedRow(), "Первая");
  EXPECT_EQ(cellText(1, 1), "7");
}

TEST_F(BellScreenTest, TheTabKeyWalksFromTheSchemesThroughTheGridToTheClassrooms) {
  writeList({"Основная"});
  writeBlankScheme("Основная");
  BellEditorScreen& screen = open();
  const std::vector<QWidget*> order{screen.sListView2(), screen.sEdit6(), screen.sSpeedButton1(),
                                    screen.comb(1, 1), screen.comb(1, 2), screen.comb(1, 5)};
  order.front()->setFocus();
  for (size_t i = 1; i < order.size(); ++i) {
    press(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), order[i]) << i;
  }
  screen.sSpeedButton2()->setFocus();
  press(screen.sSpeedButton2(), Qt::Key_Tab);
  // From the save button the Tab key leaves the grid for the classroom memo. A Tab there moves on
  // instead of being typed, so the memo stays empty, as no kab.ini was written.
  EXPECT_EQ(QApplication::focusWidget(), screen.classrooms()->Memo3());
  press(screen.classrooms()->Memo3(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), screen.classrooms()->SpeedButton1());
  EXPECT_TRUE(screen.classrooms()->Memo3()->toPlainText().isEmpty());
}

TEST_F(BellScreenTest, TabSwitchesRefreshTheDayLabelAndTheCells) {
  writeList({"Основная"});
  writeBlankScheme("Основная");
  classrooms_.startUp();
  bells_.startUp();
  BellEditorScreen* screen = nullptr;
  TForm1::Pages pages;
  // TForm1 builds its bell page through this factory and places it at index 1, and the lambda
  // captures the screen it makes.
  pages.bells = [&] { return screen = new BellEditorScreen(bells_, classrooms_); };
  TForm1 window(state_, dialogs_, pages, {});
  ASSERT_NE(screen, nullptr);
  screen->followTabSwitches(window.pageControl());
  EXPECT_EQ(window.pageControl()->widget(1), screen);
  EXPECT_TRUE(screen->sLabelFX1()->text().isEmpty());

  // The day label stays empty until a tab switch, and switching to the bell page writes the
  // clock's weekday.
  window.pageControl()->setCurrentIndex(1);
  // The first letter is a Latin "c".
  EXPECT_EQ(screen->sLabelFX1()->text(), QStringLiteral("cегодня Вторник"));
  EXPECT_EQ(screen->sLabelFX1()->text().at(0), QChar('c'));

  clock_.set({2026, 12, 20, 9, 0, 0, 0});
  // Any tab switch refreshes the label and the cells, here after the clock moves to a Sunday.
  // Lesson 1's start is open and later starts stay derived.
  window.pageControl()->setCurrentIndex(3);
  EXPECT_EQ(screen->sLabelFX1()->text(), QStringLiteral("cегодня Воскресенье"));
  EXPECT_TRUE(screen->comb(1, 1)->isEnabled());
  EXPECT_FALSE(screen->comb(2, 1)->isEnabled());
}

}  // namespace
}  // namespace tervala::testing

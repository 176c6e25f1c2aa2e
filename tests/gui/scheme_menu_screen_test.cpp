// The scheme list's menu and the rename dialog, driven through the widgets.
#include <QAction>
#include <QGuiApplication>
#include <QScreen>

#include <QMessageBox>
#include <QTimer>

#include "bell_screen_fixture.h"
#include "gui/message_box_dialogs.h"
#include "gui/rename_dialog.h"

namespace tervala::testing {
namespace {

using Strings = std::vector<std::string>;

// Fixture for the scheme list's popup menu. It selects rows and triggers menu actions directly
// rather than clicking.
class SchemeMenuTest : public BellScreenTest {
 protected:
  // Three schemes, each file holding its own start hour in every value 1.
  BellEditorScreen& openThree() {
    // Registers the three names in the list file; each scheme file then gets ten identical lines.
    writeList({"Первая", "Вторая", "Третья"});
    int hour = 7;
    for (const char* name : {"Первая", "Вторая", "Третья"}) {
      std::string line;
      // 42 cells per line. Every sixth cell from 0 holds the hour and a colon, and the rest hold "
      // :". For Вторая, hour 8, a line begins "8: : : : : :8:".
      for (int k = 0; k < 42; ++k) line += k % 6 == 0 ? std::to_string(hour) + ":" : " :";
      writeBytes(schemeFile(name), joinLines(std::vector<std::string>(10, line)));
      ++hour;
    }
    return open();
  }
  // A click on a row of the list, then a menu item.
  void onRow(int row, const char* menuItem) {
    QTreeWidget* list = screen_->sListView2();
    // The menu acts on the current row, so the row is set before the action fires.
    list->setCurrentItem(list->topLevelItem(row));
    QAction* action = item(screen_->PopupMenu3(), QString::fromUtf8(menuItem));
    ASSERT_NE(action, nullptr);
    action->trigger();
    processQueued();
  }
};

TEST_F(SchemeMenuTest, MovingKeepsTheMovedSchemeSelectedAndOpen) {
  BellEditorScreen& screen = openThree();
  // Moving row 1 down swaps it with row 2 in both listRows and listedSchemes, and the grid still
  // shows Вторая's hour 8.
  onRow(1, "↓ ниже");
  EXPECT_EQ(listRows(), (Strings{"Первая", "Третья", "Вторая"}));
  EXPECT_EQ(listedSchemes(), (Strings{"Первая", "Третья", "Вторая"}));
  EXPECT_EQ(selectedRow(), "Вторая");
  EXPECT_EQ(cellText(1, 1), "8");

  // Past the end nothing moves.
  onRow(2, "↓ ниже");
  EXPECT_EQ(listedSchemes(), (Strings{"Первая", "Третья", "Вторая"}));
  // Two moves up bring Вторая from the last row to the top, still selected.
  onRow(2, "↑ выше");
  onRow(1, "↑ выше");
  EXPECT_EQ(listRows(), (Strings{"Вторая", "Первая", "Третья"}));
  EXPECT_EQ(listedSchemes(), (Strings{"Вторая", "Первая", "Третья"}));
  EXPECT_EQ(selectedRow(), "Вторая");
  // The grid stays enabled while a scheme is open.
  EXPECT_TRUE(screen.comb(1, 1)->isEnabled());
}

TEST_F(SchemeMenuTest, RenameDialogRenamesTheFileAndTheEntry) {
  BellEditorScreen& screen = openThree();
  // The rename dialog exists from the start and is only shown by the menu item.
  TForm4* dialog = screen.Form4();
  EXPECT_FALSE(dialog->isVisible());
  onRow(2, "Переименовать");
  ASSERT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Переименовать"));
  EXPECT_TRUE(dialog->isModal());
  EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
  const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
  // The dialog is centred on the primary screen's available area, within two pixels.
  EXPECT_LE((dialog->frameGeometry().center() - centre).manhattanLength(), 2);
  EXPECT_EQ(dialog->Label1()->text(), QStringLiteral("Третья"));
  EXPECT_EQ(dialog->Label2()->text(), QStringLiteral("в"));
  EXPECT_EQ(dialog->Button1()->text(), QStringLiteral("Продолжить"));
  EXPECT_TRUE(dialog->Edit1()->text().isEmpty());

  // Its own name is taken; an empty one is refused; the dialog stays open.
  type(dialog->Edit1(), QStringLiteral("Третья"));
  dialog->Button1()->click();
  dialog->Edit1()->clear();
  dialog->Button1()->click();
  EXPECT_EQ(dialogs_.texts(),
            (Strings{"Такое название схемы расписания уже существует", "Название не может быть пустым"}));
  EXPECT_TRUE(dialog->isVisible());

  type(dialog->Edit1(), QStringLiteral("Субботняя"));
  dialog->Button1()->click();
  processQueued();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(listRows(), (Strings{"Первая", "Вторая", "Субботняя"}));
  EXPECT_EQ(listedSchemes(), (Strings{"Первая", "Вторая", "Субботняя"}));
  EXPECT_FALSE(std::filesystem::exists(schemeFile("Третья")));
  ASSERT_TRUE(std::filesystem::exists(schemeFile("Субботняя")));
  // The renamed file keeps its content: Третья's hour 9 opens the first line.
  EXPECT_EQ(readLines(schemeFile("Субботняя"))[0].substr(0, 3), "9: ");

  // Reopened, it starts empty; Esc closes it without renaming.
  onRow(0, "Переименовать");
  ASSERT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->Label1()->text(), QStringLiteral("Первая"));
  EXPECT_TRUE(dialog->Edit1()->text().isEmpty());
  type(dialog->Edit1(), QStringLiteral("Другая"));
  press(dialog, Qt::Key_Escape);
  processQueued();
  EXPECT_FALSE(dialog->isVisible());
  // The editor's own rename state is reset too, not only the widget hidden.
  EXPECT_FALSE(bells_.renameDialog().open);
  EXPECT_EQ(listedSchemes(), (Strings{"Первая", "Вторая", "Субботняя"}));
}

TEST_F(SchemeMenuTest, DeleteAsksFirstAndTheLastOneDisablesTheGrid) {
  BellEditorScreen& screen = openThree();
  dialogs_.answer(false);
  onRow(1, "Удалить");
  // The question names the scheme on a second line.
  EXPECT_EQ(dialogs_.texts(), Strings{"Вы действительно хотите удалить расписание\nВторая"});
  EXPECT_EQ(listRows(), (Strings{"Первая", "Вторая", "Третья"}));
  EXPECT_TRUE(std::filesystem::exists(schemeFile("Вторая")));

  dialogs_.answer(true);
  onRow(1, "Удалить");
  EXPECT_EQ(listRows(), (Strings{"Первая", "Третья"}));
  EXPECT_EQ(listedSchemes(), (Strings{"Первая", "Третья"}));
  EXPECT_FALSE(std::filesystem::exists(schemeFile("Вторая")));
  EXPECT_EQ(selectedRow(), "Первая");
  // After a delete the first row is selected and its hour 7 is shown.
  EXPECT_EQ(cellText(1, 1), "7");
  EXPECT_TRUE(screen.sListView2()->hasFocus());

  dialogs_.answer(true);
  onRow(0, "Удалить");
  dialogs_.answer(true);
  onRow(0, "Удалить");
  EXPECT_TRUE(listRows().empty());
  EXPECT_EQ(readLines(dir_ / "zvonok/spisok.ini").size(), 6u);
  // With no scheme left the time group and all 60 cells are disabled and each cell shows a single
  // space.
  EXPECT_FALSE(screen.timeGroup()->isEnabled());
  for (int row = 1; row <= 10; ++row) {
    for (int column = 1; column <= 6; ++column) {
      EXPECT_EQ(cellText(row, column), " ");
      EXPECT_FALSE(screen.comb(row, column)->isEnabled());
    }
  }
}

TEST_F(SchemeMenuTest, TheMenuOpensOnTheListWithTheRightButton) {
  BellEditorScreen& screen = openThree();
  QTreeWidget* list = screen.sListView2();
  const QPoint at = list->visualItemRect(list->topLevelItem(1)).center();
  // Emitting customContextMenuRequested is what a right click on the list does; the menu opens at
  // that point mapped from the viewport to global coordinates.
  emit list->customContextMenuRequested(at);
  processQueued();
  EXPECT_TRUE(screen.PopupMenu3()->isVisible());
  EXPECT_EQ(screen.PopupMenu3()->pos(), list->viewport()->mapToGlobal(at));
  // Hidden so the menu does not stay open after the test.
  screen.PopupMenu3()->hide();
}

// With the real message boxes: a refusal raised from the rename dialog, which
// stays on top, must be shown over the dialog and not behind it.
TEST_F(BellScreenTest, RenameRefusalsShowOverTheDialog) {
  writeList({"Первая"});
  writeBlankScheme("Первая");
  QWidget mainWindow;
  // Real message boxes, built with a plain main window as their parent, so the test can see which
  // widget owns a box.
  MessageBoxDialogs boxes(&mainWindow);
  BellEditor bells(state_, boxes);
  bells.startUp();
  BellEditorScreen screen(bells, classrooms_);
  screen.show();
  item(screen.PopupMenu3(), QStringLiteral("Переименовать"))->trigger();
  processQueued();
  ASSERT_TRUE(screen.Form4()->isVisible());

  QWidget* owner = nullptr;
  QString text;
  // Armed before the click, this runs inside the message box's modal loop. It records the box's
  // parent and text, then dismisses it with Ok.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    owner = box->parentWidget();
    text = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  screen.Form4()->Button1()->click();
  EXPECT_EQ(text, QStringLiteral("Название не может быть пустым"));
  // The box belongs to the rename dialog, not to the main window it was constructed with.
  EXPECT_EQ(owner, screen.Form4());
  EXPECT_TRUE(screen.Form4()->isVisible());
  // Closes the still-open dialog before the test ends.
  screen.Form4()->reject();
}

}  // namespace
}  // namespace tervala::testing

/*
 * Drives UsersScreen inside the main window, with users.ini in a temporary folder as the only
 * store. open() writes the given UTF-8 lines to users.ini as CP1251 and loads them into
 * state.users. It then builds a TForm1 whose one page factory creates the screen and keeps a
 * pointer to it, and shows that page. Adding a user hashes the password while the model reports
 * busy, so add() and the tests turn the Qt loop until that ends. Every test checks both the list
 * view and the bytes of users.ini, each record being dollar-separated fields ending in CRLF.
 */
#include "gui/users_screen.h"

#include <gtest/gtest.h>

#include "admin_test_support.h"
#include "common/cp1251.h"
#include "common/file_io.h"
#include "gui/main_window.h"
#include "gui/qt_event_loop.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using testing::clickLine;
using testing::doubleClickLine;
using testing::menuAction;
using testing::pressKey;
using testing::processQueued;
using testing::spinUntil;
using testing::readBytes;
using testing::writeBytes;

class UsersScreenTest : public ::testing::Test {
 protected:
  // The member declarations run dir, clock, log, state, and this list relies on that order: state
  // needs the folder path, the clock and the log.
  UsersScreenTest() : log(clock), state(dir.path(), clock, log) {}

  // A screen over a users.ini of the given UTF-8 lines, shown in the main window.
  UsersScreen& open(const std::string& usersIni = {}) {
    // An empty argument writes no users.ini, so the screen starts with an empty list.
    if (!usersIni.empty()) {
      writeBytes(dir / "users.ini", utf8ToCp1251(usersIni));
      state.users.LoadUser(dir.path());
    }
    TForm1::Pages pages;
    // The factory stores the screen it creates in the fixture, so tests can reach the page after
    // the window has built it.
    pages.users = [this] { return screen = new UsersScreen(state, dialogs, loop); };
    window = std::make_unique<TForm1>(state, dialogs, std::move(pages), TForm1::Actions{});
    window->pageControl()->setCurrentWidget(screen);
    window->show();
    // Queued events are handled before returning, so the shown page has settled before the test
    // reads it.
    processQueued();
    return *screen;
  }
  // "Добавить", then Qt's loop runs until a new password's hash is stored.
  void add() {
    screen->addButton()->click();
    spinUntil([this] { return !screen->model().busy(); });
    // spinUntil can return while the model is still busy, and this assert stops the test in that
    // case.
    ASSERT_FALSE(screen->model().busy());
  }
  // The file is decoded from CP1251 so expectations can be written as UTF-8 literals.
  std::string file() const { return cp1251ToUtf8(readBytes(dir / "users.ini")); }
  QString cell(int line, int column) const { return screen->sListView11()->topLevelItem(line)->text(column); }
  // findText gives -1 for a missing text, and that index leaves the box with no selection.
  void chooseByText(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }

  ::tervala::testing::TempDir dir;
  ManualClock clock;
  Log log;
  ServerState state;
  ::tervala::testing::ScriptedDialogs dialogs;
  QtEventLoop loop;
  std::unique_ptr<TForm1> window;
  UsersScreen* screen = nullptr;
};

// Fields in order: name, active flag 1/0, class (grade plus letter, empty for a teacher), role,
// login, password, then the view, add-announcements and add-notes flags as Да/Нет.
const char* const kTwoUsers =
    "Смирнова Анна$1$$Учитель$smirnova$pw1$Да$Да$Нет$\r\n"
    "Жуков Илья$1$10Ж$Ученик$zhukov$pw2$Да$Нет$Нет$\r\n";

TEST_F(UsersScreenTest, StartsEmptyWithItsControls) {
  UsersScreen& s = open();
  EXPECT_EQ(window->pageControl()->tabText(window->pageControl()->indexOf(&s)), QStringLiteral("Пользователи"));
  EXPECT_EQ(s.roleBox()->currentIndex(), -1);
  EXPECT_EQ(s.roleBox()->count(), 7);
  EXPECT_EQ(s.sComboBox2()->count(), 11);
  EXPECT_EQ(s.sComboBox3()->count(), 16);
  // The class boxes and the add-news box stay disabled until a role and a name are set; the next
  // test shows a pupil role alone is not enough.
  EXPECT_FALSE(s.sComboBox2()->isEnabled());
  EXPECT_FALSE(s.addNewsBox()->isEnabled());
  EXPECT_EQ(s.clearButton()->toolTip(), QStringLiteral("Очистить"));
  EXPECT_EQ(s.addButton()->toolTip(), QStringLiteral("Добавить"));
  EXPECT_TRUE(s.note()->isReadOnly());
  QStringList headings;
  for (int i = 0; i < s.sListView11()->columnCount(); ++i) headings << s.sListView11()->headerItem()->text(i);
  EXPECT_EQ(headings, (QStringList{"ФИО", "Класс", "Роль", "Логин", "Пароль", "Объяв. просмотр", "Объяв. добавление",
                                   "Добав. заметок"}));
  EXPECT_EQ(s.sListView11()->topLevelItemCount(), 0);
}

TEST_F(UsersScreenTest, AddsAPupilWithAClass) {
  UsersScreen& s = open();
  s.sEdit12()->setText("petya");
  s.sEdit13()->setText("Pw_1");
  chooseByText(s.roleBox(), QStringLiteral("Ученик"));
  EXPECT_FALSE(s.sComboBox2()->isEnabled());  // no name yet
  s.sEdit14()->setText(QStringLiteral("Петров Пётр"));
  ASSERT_TRUE(s.sComboBox2()->isEnabled() && s.sComboBox3()->isEnabled() && s.addNewsBox()->isEnabled());
  chooseByText(s.sComboBox2(), "7");
  chooseByText(s.sComboBox3(), QStringLiteral("В"));
  s.activeBox()->click();
  s.viewNewsBox()->click();
  s.addNotesBox()->click();
  s.addButton()->click();
  // The whole screen is disabled for as long as the model is busy hashing.
  EXPECT_FALSE(s.isEnabled());  // while the password is hashed
  spinUntil([&] { return !s.model().busy(); });
  EXPECT_TRUE(s.isEnabled());

  EXPECT_TRUE(dialogs.shown().empty());
  ASSERT_EQ(s.sListView11()->topLevelItemCount(), 1);
  EXPECT_EQ(cell(0, 0), QStringLiteral("Петров Пётр"));
  EXPECT_EQ(cell(0, 1), QStringLiteral("7В"));
  EXPECT_EQ(cell(0, 3), "petya");
  EXPECT_EQ(cell(0, 4), UserFormModel::kPasswordMask);
  EXPECT_EQ(s.sListView11()->topLevelItem(0)->checkState(0), Qt::Checked);
  const std::string text = file();
  // rfind(prefix, 0) == 0 is a starts-with test: the record begins with name, active 1, class
  // "7В", role and login.
  EXPECT_EQ(text.rfind("Петров Пётр$1$7В$Ученик$petya$", 0), 0u) << text;
  // The ticked boxes (view and notes) give Да at positions one and three and the unticked add-news
  // box gives Нет, matching the column order.
  EXPECT_NE(text.find("$Да$Нет$Да$\r\n"), std::string::npos) << text;
  // The typed password must not appear in the file in plain form; only its hash is stored.
  EXPECT_EQ(text.find("Pw_1"), std::string::npos);
  // The form is cleared.
  EXPECT_TRUE(s.sEdit12()->text().isEmpty() && s.sEdit14()->text().isEmpty());
  EXPECT_EQ(s.roleBox()->currentText(), QStringLiteral("Директор"));
}

TEST_F(UsersScreenTest, RefusedInputShowsTheMessage) {
  UsersScreen& s = open();
  s.sEdit12()->setText(QStringLiteral("петя"));
  s.sEdit13()->setText("pw");
  chooseByText(s.roleBox(), QStringLiteral("Учитель"));
  add();
  ASSERT_EQ(dialogs.texts().size(), 1u);
  // A Cyrillic login is refused with one message, nothing is added, and the form keeps what was
  // typed.
  EXPECT_EQ(dialogs.texts()[0].rfind("Логин или пароль содержат недопустимые символы.", 0), 0u);
  EXPECT_EQ(s.sListView11()->topLevelItemCount(), 0);
  EXPECT_EQ(s.sEdit12()->text(), QStringLiteral("петя"));
}

TEST_F(UsersScreenTest, DoubleClickLoadsAndYesUpdates) {
  UsersScreen& s = open(kTwoUsers);
  doubleClickLine(s.sListView11(), 1);
  EXPECT_EQ(s.sEdit14()->text(), QStringLiteral("Жуков Илья"));
  EXPECT_EQ(s.sEdit12()->text(), "zhukov");
  EXPECT_TRUE(s.sEdit13()->text().isEmpty());
  EXPECT_EQ(s.roleBox()->currentText(), QStringLiteral("Ученик"));
  EXPECT_EQ(s.sComboBox2()->currentText(), "10");
  EXPECT_EQ(s.sComboBox3()->currentText(), QStringLiteral("Ж"));
  EXPECT_TRUE(s.activeBox()->isChecked());
  EXPECT_TRUE(s.viewNewsBox()->isChecked());

  chooseByText(s.sComboBox2(), "11");
  s.addNotesBox()->click();
  // This scripts a "yes" answer to the question that the existing login raises.
  dialogs.answer(true);
  add();
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Такой пользователь уже существует.\nВнести изменения?"});
  EXPECT_EQ(cell(1, 1), QStringLiteral("11Ж"));
  // The password field was empty, so the stored "pw2" is kept; only the class and the notes flag
  // change.
  EXPECT_EQ(file(), "Смирнова Анна$1$$Учитель$smirnova$pw1$Да$Да$Нет$\r\n"
                    "Жуков Илья$1$11Ж$Ученик$zhukov$pw2$Да$Нет$Да$\r\n");
}

TEST_F(UsersScreenTest, UntickingALineWithTheKeyboardSavesColumnZero) {
  UsersScreen& s = open(kTwoUsers);
  clickLine(s.sListView11(), 0);
  // A single click rewrites users.ini even though nothing changed, here giving back identical
  // bytes.
  EXPECT_EQ(file(), kTwoUsers);  // a click saves, even with nothing changed
  s.sListView11()->setFocus();
  // Space toggles the check box of the current line, and the unticked state is saved as active
  // flag 0.
  pressKey(s.sListView11(), Qt::Key_Space);
  EXPECT_EQ(s.sListView11()->topLevelItem(0)->checkState(0), Qt::Unchecked);
  EXPECT_EQ(file().rfind("Смирнова Анна$0$", 0), 0u);
}

TEST_F(UsersScreenTest, SortsByLoginFromTheMenu) {
  UsersScreen& s = open(
      "Б$1$$Учитель$b$x$Да$Нет$Нет$\r\nВ$1$$Учитель$A$x$Да$Нет$Нет$\r\nА$1$$Учитель$a$x$Да$Нет$Нет$\r\n");
  menuAction(s.listMenu(), QStringLiteral("Логину"))->trigger();
  // Sorting reorders the list and also rewrites users.ini in the new order.
  EXPECT_EQ((QStringList{cell(0, 3), cell(1, 3), cell(2, 3)}), (QStringList{"A", "a", "b"}));
  EXPECT_EQ(file(), "В$1$$Учитель$A$x$Да$Нет$Нет$\r\nА$1$$Учитель$a$x$Да$Нет$Нет$\r\nБ$1$$Учитель$b$x$Да$Нет$Нет$\r\n");
}

TEST_F(UsersScreenTest, DeleteAsksAndNoKeepsTheAccount) {
  UsersScreen& s = open(kTwoUsers);
  clickLine(s.sListView11(), 0);
  // With "no", the screen shows a second message and keeps both accounts.
  dialogs.answer(false);
  menuAction(s.listMenu(), QStringLiteral("Удалить"))->trigger();
  EXPECT_EQ(dialogs.texts(),
            (std::vector<std::string>{"Вы действительно хотите удалить \nСмирнова Анна", "Какие вы не решительные"}));
  EXPECT_EQ(s.sListView11()->topLevelItemCount(), 2);

  dialogs.answer(true);
  menuAction(s.listMenu(), QStringLiteral("Удалить"))->trigger();
  ASSERT_EQ(s.sListView11()->topLevelItemCount(), 1);
  EXPECT_EQ(cell(0, 0), QStringLiteral("Жуков Илья"));
  EXPECT_EQ(file(), "Жуков Илья$1$10Ж$Ученик$zhukov$pw2$Да$Нет$Нет$\r\n");
}

TEST_F(UsersScreenTest, BlockAllFromTheMenu) {
  UsersScreen& s = open(kTwoUsers);
  dialogs.answer(true);
  menuAction(s.listMenu(), QStringLiteral("Заблокировать всех"))->trigger();
  EXPECT_EQ(s.sListView11()->topLevelItem(0)->checkState(0), Qt::Unchecked);
  EXPECT_EQ(s.sListView11()->topLevelItem(1)->checkState(0), Qt::Unchecked);
  // After blocking, no record has active flag 1, so "$1$" appears nowhere in the file.
  EXPECT_EQ(file().find("$1$"), std::string::npos);
}

}  // namespace
}  // namespace tervala

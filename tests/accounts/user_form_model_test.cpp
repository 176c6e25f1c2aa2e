/*
 * Drives the user-administration form model as an administrator would. Fields are set, button and
 * list clicks are simulated, and dialog answers are scripted. Results are read from users.ini,
 * from the in-memory UserTable and from the model's rows. Hashing a new password finishes only
 * through the event loop, so add() pumps the loop until busy() turns false before anything is
 * checked. Strings in the file and the model are cp1251, and the helpers convert them to and from
 * UTF-8.
 */
#include "accounts/user_form_model.h"

#include <gtest/gtest.h>

#include "accounts/password_hash.h"
#include "common/asio_event_loop.h"
#include "common/cp1251.h"
#include "common/fields.h"
#include "common/file_io.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using namespace tervala::literals;
using testing::ScriptedDialogs;
using testing::TempDir;
using testing::readBytes;
using testing::writeBytes;

// Shown for any login or password that breaks the character rule, and also for a new account with
// no password.
const std::string kBadChars =
    "Логин или пароль содержат недопустимые символы.\nЛогин и пароль могут содержать лишь цифры и латинские буквы.";

// Returns the role's position in roleNames, or the list size when the name is absent. The model
// rejects that size with "Нужно указать роль".
int roleIndex(const char* utf8) {
  const auto& names = UserFormModel::roleNames();
  return static_cast<int>(std::find(names.begin(), names.end(), utf8ToCp1251(utf8)) - names.begin());
}

// Same lookup for class letters; an absent letter gives the list size.
int letterIndex(const char* utf8) {
  const auto& letters = UserFormModel::classLetters();
  return static_cast<int>(std::find(letters.begin(), letters.end(), utf8ToCp1251(utf8)) - letters.begin());
}

// One filled-in form. The defaults describe an active teacher with no class who may view news but
// may not add news or notes.
struct Account {
  std::string login;
  std::string password;
  std::string fio;  // UTF-8
  const char* role = "Учитель";
  // -1 leaves no class chosen; for example, 4 picks "5".
  int classNumber = -1;  // index: 0 is "1"
  const char* classLetter = nullptr;
  bool active = true;
  bool view = true;
  bool addNews = false;
  bool addNotes = false;
};

class UserFormModelTest : public ::testing::Test {
 protected:
  // Fills the form as an administrator would and presses "Добавить".
  void press(const Account& a) {
    model_.setLogin(a.login);
    model_.setPassword(a.password);
    model_.setRole(roleIndex(a.role));
    model_.setFio(utf8ToCp1251(a.fio));
    model_.setClassNumber(a.classNumber);
    // A null letter maps to -1, so no letter is selected.
    model_.setClassLetter(a.classLetter ? letterIndex(a.classLetter) : -1);
    model_.setActive(a.active);
    model_.setViewNews(a.view);
    model_.setAddNews(a.addNews);
    model_.setAddNotes(a.addNotes);
    add();
  }
  // "Добавить", then the main loop runs until a new password's hash is stored.
  void add() {
    model_.SpeedButton2Click();
    // Each round runs the loop for one millisecond. The guard caps the wait at 100000 rounds, so a
    // hash that never finishes fails the assertion below instead of hanging.
    for (int guard = 0; model_.busy() && guard < 100000; ++guard) loop_.runFor(std::chrono::milliseconds(1));
    ASSERT_FALSE(model_.busy());
  }
  // users.ini as UTF-8 lines of fields.
  std::vector<std::vector<std::string>> file() const {
    std::vector<std::vector<std::string>> out;
    for (auto line : readLines(dir_ / "users.ini")) {
      std::vector<std::string> fields;
      while (line.find('$') != std::string::npos) fields.push_back(cp1251ToUtf8(cutField(line, '$')));
      out.push_back(fields);
    }
    return out;
  }
  // Collects one field index across all file rows, in file order. at() throws if a row has fewer
  // fields.
  std::vector<std::string> column(size_t fileField) const {
    std::vector<std::string> out;
    for (const auto& fields : file()) out.push_back(fields.at(fileField));
    return out;
  }
  // Gives the columns of the in-memory table, whose order differs from the file. Here column 0 is
  // the active flag and column 1 the full name, while the file stores the name first.
  const std::array<std::string, 9>& row(size_t i) const { return users_.MasLogIn.MLlogIn.at(i).MLlogIn; }
  // Gives the text of one cell of a displayed list row, converted to UTF-8.
  std::string cell(size_t line, size_t col) const { return cp1251ToUtf8(model_.rows().at(line).cells.at(col)); }

  TempDir dir_;
  ManualClock clock_;
  Log log_{clock_};
  ServerState state_{dir_.path(), clock_, log_};
  UserTable& users_ = state_.users;
  ScriptedDialogs dialogs_;
  AsioEventLoop loop_;
  // Declared last, so the state, dialogs and loop it takes are built before it.
  UserFormModel model_{state_, dialogs_, loop_};
};

// Only Latin letters, digits, '_' and '-' pass. Cyrillic, blanks, dots and the empty string fail.
TEST_F(UserFormModelTest, CharacterRule) {
  const struct {
    const char* text;
    bool passes;
  } cases[] = {
      {"Ivan_Petrov-2", true}, {"ABCxyz0189", true}, {"_", true},   {"-", true},
      {"Иван", false},         {"ivan petrov", false}, {"", false}, {"ivan.p", false},
  };
  for (const auto& c : cases) EXPECT_EQ(passesCharacterRule(utf8ToCp1251(c.text)), c.passes) << c.text;
}

// Each case breaks a single check, and exactly that one message must appear. After all cases the
// table is still empty and no users.ini has been written.
TEST_F(UserFormModelTest, ChecksRunInOrderAndChangeNothing) {
  const struct {
    Account account;
    std::string message;
  } cases[] = {
      {{"ivan", "pw", "Иванов", "Нет такой"}, "Нужно указать роль"},
      {{"иван", "pw", "Иванов"}, kBadChars},
      {{"iv an", "pw", "Иванов"}, kBadChars},
      {{"ivan", "p w", "Иванов"}, kBadChars},
      {{"ivan", "pw", "Иванов $"}, "ФИО не может содержать знак $"},
      {{"ivan", "", "Иванов"}, kBadChars},  // a new account needs a password
  };
  for (const auto& c : cases) {
    dialogs_.reset();
    press(c.account);
    EXPECT_EQ(dialogs_.texts(), std::vector<std::string>{c.message}) << c.account.login;
  }
  EXPECT_EQ(users_.MasLogIn.Count(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "users.ini"));
}

TEST_F(UserFormModelTest, AddsAPupilWithClassAndClearsTheForm) {
  // Class index 4 is "5", and letter "Б" gives "5Б" in the third file field. The flags active,
  // view, no add-news and add-notes become "1" in field 1 and "Да", "Нет", "Да" in fields 6 to 8.
  press({"petya", "pw1", "Петров Пётр", "Ученик", 4, "Б", true, true, false, true});
  EXPECT_TRUE(dialogs_.shown().empty());
  const auto fields = file();
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0][0], "Петров Пётр");
  EXPECT_EQ(fields[0][1], "1");
  EXPECT_EQ(fields[0][2], "5Б");
  EXPECT_EQ(fields[0][3], "Ученик");
  EXPECT_EQ(fields[0][4], "petya");
  EXPECT_EQ((std::vector<std::string>{fields[0][6], fields[0][7], fields[0][8]}),
            (std::vector<std::string>{"Да", "Нет", "Да"}));
  ASSERT_EQ(model_.rows().size(), 1u);
  // A new active row is shown ticked.
  EXPECT_TRUE(model_.rows()[0].checked);

  const UserForm& f = model_.form();  // ClearDan
  EXPECT_TRUE(f.login.empty() && f.password.empty() && f.fio.empty());
  EXPECT_EQ(f.role, 0);
  EXPECT_EQ(f.classNumber, -1);
  EXPECT_FALSE(f.classNumberEnabled || f.classLetterEnabled || f.addNewsEnabled || f.addNotesEnabled);
  EXPECT_FALSE(f.active || f.viewNews || f.addNews || f.addNotes);
}

TEST_F(UserFormModelTest, EmptyFullNameIsAcceptedAndStoresNoClass) {
  // The class lists were chosen while a name was typed, then the name erased.
  model_.setLogin("class5");
  model_.setPassword("pw");
  model_.setRole(roleIndex("Ученик"));
  model_.setFio("x");
  model_.setClassNumber(4);
  model_.setClassLetter(0);
  // The name is erased after the class lists were chosen. The saved row must still get an empty
  // name and an empty class.
  model_.setFio("");
  add();
  EXPECT_TRUE(dialogs_.shown().empty());
  ASSERT_EQ(users_.MasLogIn.Count(), 1);
  EXPECT_EQ(row(0)[1], "");
  EXPECT_EQ(row(0)[2], "");
}

TEST_F(UserFormModelTest, SameTeacherNameUnderANewLoginMovesTheLoginOnYes) {
  press({"smirnova", "pw1", "Смирнова Анна"});
  press({"petrov", "pw2", "Петров Иван"});
  // Row 0 is smirnova, because rows stay in the order they were added.
  const std::string oldHash = row(0)[5];

  dialogs_.answer(true);
  // This has a different login but the same full name and empty class as row 0, so the model asks.
  // Answering yes replaces row 0's login and password in place.
  press({"anna_s", "pw3", "Смирнова Анна"});
  EXPECT_EQ(dialogs_.texts(), std::vector<std::string>{"Такой пользователь уже существует.\nВнести изменения?"});
  EXPECT_EQ(column(4), (std::vector<std::string>{"anna_s", "petrov"}));
  EXPECT_NE(row(0)[5], oldHash);
  EXPECT_TRUE(verifyHashedPassword(row(0)[5], "pw3"));
}

TEST_F(UserFormModelTest, NoToTheUpdateQuestionKeepsTableAndForm) {
  press({"ivan", "pw1", "Иванов"});
  const std::string before = readBytes(dir_ / "users.ini");
  // Login "ivan" already exists, so the update question comes. Answering no must leave the file
  // unchanged byte for byte and keep the typed login and password in the form.
  dialogs_.answer(false);
  model_.setLogin("ivan");
  model_.setPassword("pw9");
  model_.setRole(roleIndex("Директор"));
  add();
  EXPECT_EQ(readBytes(dir_ / "users.ini"), before);
  EXPECT_EQ(model_.form().login, "ivan");
  EXPECT_EQ(model_.form().password, "pw9");
}

TEST_F(UserFormModelTest, LastOfSeveralMatchesIsUpdated) {
  press({"first", "pw", "Орлова Ольга"});
  press({"second", "pw", "Орлова Ольга", "Ученик", 0, "А"});
  press({"third", "pw", "Кто-то"});
  // Matches row 0 by full name and empty class and row 2 by login: row 2 wins.
  dialogs_.answer(true);
  // The empty password keeps row 2's stored value, while the name and role are overwritten.
  press({"third", "", "Орлова Ольга", "Директор"});
  EXPECT_EQ(column(4), (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(column(0), (std::vector<std::string>{"Орлова Ольга", "Орлова Ольга", "Орлова Ольга"}));
  EXPECT_EQ(column(3)[2], "Директор");
}

TEST_F(UserFormModelTest, PupilOfClass10ZheLoadsAndSavesUnchanged) {
  // Class "10Ж" must split into number "10" and letter "Ж" on loading, and be written back
  // unchanged.
  writeBytes(dir_ / "users.ini", utf8ToCp1251("Жуков Илья$1$10Ж$Ученик$zhukov$pw$Да$Нет$Нет$\r\n"));
  users_.LoadUser(dir_.path());
  model_.sListView11DblClick(0);
  const UserForm& f = model_.form();
  EXPECT_EQ(UserFormModel::classNumbers()[static_cast<size_t>(f.classNumber)], "10");
  EXPECT_EQ(cp1251ToUtf8(UserFormModel::classLetters()[static_cast<size_t>(f.classLetter)]), "Ж");
  EXPECT_TRUE(f.classNumberEnabled && f.classLetterEnabled);
  EXPECT_EQ(f.login, "zhukov");
  EXPECT_TRUE(f.active);

  dialogs_.answer(true);
  // The form's password is empty after loading, so the stored "pw" is kept and the saved line
  // equals the loaded one.
  add();
  EXPECT_EQ(cp1251ToUtf8(readBytes(dir_ / "users.ini")), "Жуков Илья$1$10Ж$Ученик$zhukov$pw$Да$Нет$Нет$\r\n");
}

TEST_F(UserFormModelTest, ClassWithoutLetterLoadsTheNumberAlone) {
  writeBytes(dir_ / "users.ini", utf8ToCp1251("Жуков Илья$1$11$Родитель$zh$pw$Да$Нет$Нет$\r\n"));
  users_.LoadUser(dir_.path());
  model_.sListView11DblClick(0);
  // "11" alone loads number index 10, since index 0 is "1", and no letter.
  EXPECT_EQ(model_.form().classNumber, 10);
  EXPECT_EQ(model_.form().classLetter, -1);
}

TEST_F(UserFormModelTest, DispatcherLoadsWithNotesDisabledShowingTheStoredFlag) {
  // The active field is "0" and the notes field is "Нет".
  writeBytes(dir_ / "users.ini", utf8ToCp1251("Диспетчер Школы$0$$Диспетчер$disp$pw$Нет$Нет$Нет$\r\n"));
  users_.LoadUser(dir_.path());
  model_.sListView11DblClick(0);
  const UserForm& f = model_.form();
  EXPECT_EQ(f.role, roleIndex("Диспетчер"));
  // The notes box stays disabled for a dispatcher, yet it shows the stored unticked flag.
  EXPECT_FALSE(f.addNotesEnabled);
  EXPECT_FALSE(f.addNotes);
  EXPECT_TRUE(f.addNewsEnabled);
  EXPECT_FALSE(f.active);
}

// The class lists need a pupil or parent with a name. An empty name disables the class lists and
// both news and notes boxes. A dispatcher's notes box is disabled but ticked when the role is
// chosen.
TEST_F(UserFormModelTest, FieldRulesFollowRoleAndName) {
  const struct {
    const char* role;
    const char* fio;
    bool classes, addNews, addNotes, notesTicked;
  } cases[] = {
      {"Ученик", "Петров", true, true, true, false},     {"Родитель", "Петров", true, true, true, false},
      {"Ученик", "", false, false, false, false},        {"Учитель", "Петров", false, true, true, false},
      {"Диспетчер", "", false, false, false, true},      {"Диспетчер", "Петров", false, true, false, true},
  };
  for (const auto& c : cases) {
    // ClearDan resets the form between cases; the name is set before the role.
    model_.ClearDan();
    model_.setFio(utf8ToCp1251(c.fio));
    model_.setRole(roleIndex(c.role));
    const UserForm& f = model_.form();
    EXPECT_EQ(f.classNumberEnabled, c.classes) << c.role << c.fio;
    EXPECT_EQ(f.classLetterEnabled, c.classes) << c.role << c.fio;
    EXPECT_EQ(f.addNewsEnabled, c.addNews) << c.role << c.fio;
    EXPECT_EQ(f.addNotesEnabled, c.addNotes) << c.role << c.fio;
    EXPECT_EQ(f.addNotes, c.notesTicked) << c.role << c.fio;
  }
}

TEST_F(UserFormModelTest, SortsByCodeUnitsKeepingEqualKeysInOrder) {
  press({"b", "pw", "Бета"});
  press({"A", "pw", "Ёлкин"});
  press({"a", "pw", "Альфа"});
  // SortUser(1) sorts by login, and in byte order "A" precedes "a". cell(0, 3) shows that the
  // displayed list follows the new order.
  model_.SortUser(1);
  EXPECT_EQ(column(4), (std::vector<std::string>{"A", "a", "b"}));
  EXPECT_EQ(cell(0, 3), "A");
  model_.SortUser(2);
  // In cp1251 "Ё" is 0xA8 and "А" is 0xC0, so "Ёлкин" sorts first.
  EXPECT_EQ(column(0), (std::vector<std::string>{"Ёлкин", "Альфа", "Бета"}));
}

TEST_F(UserFormModelTest, TicksAreTakenOverIntoColumnZero) {
  press({"one", "pw", "Один"});
  press({"two", "pw", "Два"});
  // Passes one flag per displayed row. The ticks are written into the active column and saved.
  model_.sListView11Click({false, true});
  EXPECT_EQ(column(1), (std::vector<std::string>{"0", "1"}));
  EXPECT_FALSE(model_.rows()[0].checked);
}

TEST_F(UserFormModelTest, BlockAndActivateAllAskFirst) {
  press({"one", "pw", "Один", "Учитель", -1, nullptr, true});
  press({"two", "pw", "Два", "Учитель", -1, nullptr, false});
  const std::string before = readBytes(dir_ / "users.ini");

  // Answering no to either question shows a second message and leaves the file unchanged.
  dialogs_.answer(false);
  model_.P1Click();
  dialogs_.answer(false);
  model_.N4Click();
  EXPECT_EQ(dialogs_.texts(), (std::vector<std::string>{"Заблокировать всех пользователей?", "Вы уж определитесь",
                                                          "Активировать всех пользователей?", "Вы уж определитесь"}));
  EXPECT_EQ(readBytes(dir_ / "users.ini"), before);

  dialogs_.answer(true);
  model_.N4Click();
  // N4Click makes every row active. The later P1Click blocks every row and unticks them all.
  EXPECT_EQ(column(1), (std::vector<std::string>{"1", "1"}));
  dialogs_.answer(true);
  model_.P1Click();
  EXPECT_EQ(column(1), (std::vector<std::string>{"0", "0"}));
  EXPECT_FALSE(model_.rows()[0].checked || model_.rows()[1].checked);
}

TEST_F(UserFormModelTest, DeleteAsksWithTheFullName) {
  press({"one", "pw", "Один"});
  press({"two", "pw", "Два"});
  press({"three", "pw", "Три"});
  dialogs_.reset();

  dialogs_.answer(false);
  // The argument is the list index. The question ends with that row's full name after a line
  // break.
  model_.N3Click(1);
  EXPECT_EQ(dialogs_.texts(), (std::vector<std::string>{"Вы действительно хотите удалить \nДва", "Какие вы не решительные"}));
  EXPECT_EQ(users_.MasLogIn.Count(), 3);

  dialogs_.answer(true);
  model_.N3Click(1);
  EXPECT_EQ(column(4), (std::vector<std::string>{"one", "three"}));
  EXPECT_EQ(model_.rows().size(), 2u);
}

TEST_F(UserFormModelTest, PasswordsAreHashedAndNeverShown) {
  press({"ivan", "Secret_1", "Иванов Иван", "Учитель"});
  const std::string stored = row(0)[5];
  // The stored value is a hash, and the clear text never reaches the file. PoiskUser with the
  // teacher's code "Uhit" still finds the row, and the list shows only the mask.
  EXPECT_TRUE(isHashedPassword(stored));
  EXPECT_EQ(readBytes(dir_ / "users.ini").find("Secret_1"), std::string::npos);
  EXPECT_GE(users_.PoiskUser("ivan", "Secret_1", "Uhit"), 0);
  EXPECT_EQ(cell(0, 4), UserFormModel::kPasswordMask);

  // Loading leaves the password empty; an update without one keeps the hash.
  model_.sListView11DblClick(0);
  EXPECT_EQ(model_.form().password, "");
  model_.setViewNews(false);
  dialogs_.answer(true);
  add();
  // Saved with no password, the row keeps the same hash; only the view-news flag changes.
  EXPECT_EQ(row(0)[5], stored);
  EXPECT_EQ(row(0)[6], "Нет"_cp);
  EXPECT_GE(users_.PoiskUser("ivan", "Secret_1", "Uhit"), 0);
}

// While a new password is hashed, delete, sort and a second add are ignored. When hashing
// finishes, the row is appended after "b", the form clears and exactly one change notification
// fires.
TEST_F(UserFormModelTest, RowsStayPutWhileANewPasswordIsHashed) {
  press({"b", "pw", "Бета"});
  model_.setLogin("a");
  model_.setPassword("pw");
  model_.setRole(0);
  model_.SpeedButton2Click();
  ASSERT_TRUE(model_.busy());
  model_.N3Click(0);  // ignored: no question is asked
  model_.SortUser(1);
  model_.SpeedButton2Click();
  int changes = 0;
  model_.setOnChanged([&] { ++changes; });
  while (model_.busy()) loop_.runFor(std::chrono::milliseconds(1));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(column(4), (std::vector<std::string>{"b", "a"}));
  EXPECT_TRUE(model_.form().login.empty());
  EXPECT_TRUE(dialogs_.shown().empty());
}

TEST_F(UserFormModelTest, AnOldPlaintextPasswordIsMaskedToo) {
  writeBytes(dir_ / "users.ini", utf8ToCp1251("Старый$1$$Учитель$old$oldpw$Да$Нет$Нет$\r\nБез пароля$1$$Учитель$nopw$$Да$Нет$Нет$\r\n"));
  users_.LoadUser(dir_.path());
  EXPECT_EQ(cell(0, 4), UserFormModel::kPasswordMask);
  // Any non-empty stored password, hashed or not, is shown as the mask; an empty one stays empty.
  EXPECT_EQ(cell(1, 4), "");
}

TEST_F(UserFormModelTest, AFailedSaveIsReported) {
  // A non-empty directory named users.ini makes the save fail. The model must report this with one
  // error dialog.
  std::filesystem::create_directories(dir_ / "users.ini" / "blocked");
  press({"ivan", "pw", "Иванов"});
  ASSERT_EQ(dialogs_.shown().size(), 1u);
  EXPECT_EQ(dialogs_.shown()[0].kind, "error");
}

}  // namespace
}  // namespace tervala

// The scheme list's menu: move, rename, delete, and the names it refuses.
#include <gtest/gtest.h>

#include <set>

#include "bell_fixture.h"

namespace tervala::testing {
namespace {

using Strings = std::vector<std::string>;

class SchemeMenuTest : public BellEditorTest {
 protected:
  // Three schemes whose files hold 7, 8 and 9 in every value.
  void SetUp() override {
    writeList({"Первая", "Вторая", "Третья"});
    writeScheme("Первая", "7");
    writeScheme("Вторая", "8");
    writeScheme("Третья", "9");
    open();
  }
  Strings names() const {
    const auto lines = listLines();
    Strings out;
    // Skips the six header lines of spisok.ini; names start at the seventh.
    for (size_t i = 6; i < lines.size(); ++i) out.push_back(cp1251ToUtf8(lines[i]));
    return out;
  }
  std::set<std::string> folder() const {
    std::set<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "zvonok")) {
      // Each entry becomes "name=contents", with empty contents for anything but a regular file,
      // so two equal snapshots mean no file was created, removed, renamed or rewritten.
      out.insert(entry.path().filename().string() + "=" + (entry.is_regular_file() ? readBytes(entry.path()) : ""));
    }
    return out;
  }
  // Opens the rename dialog on scheme index, types the new name and confirms it.
  void rename(int index, const std::string& utf8Name) {
    editor_.selectScheme(index);
    editor_.N12Click();
    editor_.setRenameText(cp(utf8Name));
    editor_.Button1Click();
  }
};

TEST_F(SchemeMenuTest, MovingTheSecondOfThreeDown) {
  editor_.selectScheme(1);
  pick(1, 1, "10");  // unsaved, lost by the move
  // Moving "Вторая" down swaps it with "Третья" in the file and in the editor; the selection
  // follows it to index 2 and its grid is reloaded from its file, so the unsaved 10 gives way to
  // 8.
  editor_.N10Click(+1);
  EXPECT_EQ(names(), (Strings{"Первая", "Третья", "Вторая"}));
  EXPECT_EQ(schemeNames(), names());
  EXPECT_EQ(editor_.selectedIndex(), 2);
  EXPECT_EQ(cell(1, 1), "8");
  EXPECT_EQ(readLines(bellFile("Вторая"))[0].substr(0, 2), "8:");
}

TEST_F(SchemeMenuTest, MovingPastEitherEndDoesNothing) {
  const auto before = folder();
  // Moving the first scheme up or the last one down keeps the selection, changes no file and shows
  // no dialog.
  for (const auto& [index, step] : {std::pair{0, -1}, std::pair{2, +1}}) {
    editor_.selectScheme(index);
    editor_.N10Click(step);
    EXPECT_EQ(editor_.selectedIndex(), index);
  }
  EXPECT_EQ(folder(), before);
  EXPECT_TRUE(dialogs_.shown().empty());
}

TEST_F(SchemeMenuTest, RenamingToAnEmptyOrTakenNameIsRefused) {
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"", "Название не может быть пустым"},
      {"Вторая", "Такое название схемы расписания уже существует"},
      {"Третья", "Такое название схемы расписания уже существует"},
  };
  const auto before = folder();
  // Each refusal shows one message and keeps the dialog open; the scheme's own current name is
  // refused as taken too.
  for (const auto& c : cases) {
    dialogs_.reset();
    rename(1, c.name);
    EXPECT_EQ(dialogs_.texts(), Strings{c.message}) << c.name;
    EXPECT_TRUE(editor_.renameDialog().open);
  }
  EXPECT_EQ(folder(), before);
}

TEST_F(SchemeMenuTest, RenamingMovesTheFileAndTheListLineButNotTheContents) {
  const auto contents = readBytes(bellFile("Вторая"));
  editor_.selectScheme(1);
  editor_.N12Click();
  EXPECT_EQ(cp1251ToUtf8(editor_.renameDialog().currentName), "Вторая");
  EXPECT_EQ(editor_.renameDialog().newName, "");
  editor_.setRenameText(cp("Средняя"));
  editor_.Button1Click();
  EXPECT_TRUE(dialogs_.shown().empty());
  EXPECT_FALSE(editor_.renameDialog().open);
  EXPECT_EQ(names(), (Strings{"Первая", "Средняя", "Третья"}));
  EXPECT_EQ(schemeNames(), names());
  EXPECT_FALSE(std::filesystem::exists(bellFile("Вторая")));
  EXPECT_EQ(readBytes(bellFile("Средняя")), contents);
}

TEST_F(SchemeMenuTest, RenameFollowsItsSchemeWhenTheListChangedMeanwhile) {
  editor_.selectScheme(1);
  editor_.N12Click();
  editor_.setRenameText(cp("Средняя"));
  // The dialog was opened on "Вторая"; the move puts it first before the confirm, and the rename
  // still applies to "Вторая", not to the scheme now at index 1.
  editor_.selectScheme(0);
  editor_.N10Click(+1);  // "Вторая" is now first
  editor_.Button1Click();
  EXPECT_EQ(names(), (Strings{"Средняя", "Первая", "Третья"}));
  EXPECT_TRUE(std::filesystem::exists(bellFile("Первая")));
  EXPECT_EQ(readLines(bellFile("Средняя"))[0].substr(0, 2), "8:");
}

TEST_F(SchemeMenuTest, RenameOfASchemeDeletedMeanwhileIsRefused) {
  editor_.selectScheme(1);
  editor_.N12Click();
  editor_.setRenameText(cp("Средняя"));
  dialogs_.answer(true);
  // The scheme is deleted while its rename dialog is open; the confirm then shows one message,
  // closes the dialog and changes no file.
  editor_.E1Click();
  const auto before = folder();
  dialogs_.reset();
  editor_.Button1Click();
  EXPECT_EQ(dialogs_.texts(), Strings{"Этого расписания больше нет в списке"});
  EXPECT_FALSE(editor_.renameDialog().open);
  EXPECT_EQ(folder(), before);
}

TEST_F(SchemeMenuTest, ARenameTheFileCannotTakeKeepsTheOldName) {
  // A file named "Лишняя.ini" exists outside the list, so renaming to that name is refused.
  writeScheme("Лишняя", "5");  // a file that is no listed scheme
  const auto before = folder();
  rename(1, "Лишняя");
  EXPECT_EQ(dialogs_.texts(), Strings{"Файл расписания с таким названием уже существует"});
  EXPECT_EQ(folder(), before);
  EXPECT_EQ(schemeNames(), (Strings{"Первая", "Вторая", "Третья"}));

  std::filesystem::remove(bellFile("Третья"));
  dialogs_.reset();
  // With the file of "Третья" removed the file rename fails: one error whose text starts with the
  // message and a newline, and the list keeps the old name.
  rename(2, "Новая");
  ASSERT_EQ(dialogs_.shown().size(), 1u);
  EXPECT_EQ(dialogs_.shown()[0].kind, "error");
  EXPECT_EQ(dialogs_.shown()[0].text.rfind("Не удалось переименовать файл расписания\n", 0), 0u);
  EXPECT_EQ(schemeNames(), (Strings{"Первая", "Вторая", "Третья"}));
  EXPECT_FALSE(std::filesystem::exists(bellFile("Новая")));
}

TEST_F(SchemeMenuTest, ARenameWhoseBellListCannotBeWrittenPutsTheFileBack) {
  const auto contents = readBytes(bellFile("Вторая"));
  std::filesystem::remove(dir_ / "zvonok/spisok.ini");
  // A folder in place of spisok.ini makes the list write fail after the file rename, so the file
  // is moved back with its contents.
  std::filesystem::create_directory(dir_ / "zvonok/spisok.ini");
  rename(1, "Средняя");
  ASSERT_EQ(dialogs_.shown().size(), 1u);
  EXPECT_EQ(dialogs_.shown()[0].kind, "error");
  EXPECT_EQ(readBytes(bellFile("Вторая")), contents);
  EXPECT_FALSE(std::filesystem::exists(bellFile("Средняя")));
  EXPECT_EQ(schemeNames(), (Strings{"Первая", "Вторая", "Третья"}));
}

TEST_F(SchemeMenuTest, NamesThatCannotNameAFileAreRefused) {
  const std::string badCharacters =
      "Название расписания не может содержать символы \\ / :, две точки подряд и непечатаемые символы";
  std::string longName;
  for (int i = 0; i < 120; ++i) longName += "я";
  const struct {
    std::string name;
    std::string message;
  } cases[] = {
      {"../Первая", badCharacters},
      {"a/b", badCharacters},
      {"a\\b", badCharacters},
      {"..", badCharacters},
      {"8..9", badCharacters},
      {"a:b", badCharacters},
      {"tab\there", badCharacters},
      {"spisok", "Это название занято списком расписаний, выберите другое"},
      {longName, "Слишком длинное название расписания"},
  };
  const auto before = folder();
  // Add and rename refuse each name with exactly its one message, and neither the list nor the
  // folder changes.
  for (const auto& c : cases) {
    dialogs_.reset();
    addScheme(c.name);
    EXPECT_EQ(dialogs_.texts(), Strings{c.message}) << "add " << c.name;
    dialogs_.reset();
    rename(1, c.name);
    EXPECT_EQ(dialogs_.texts(), Strings{c.message}) << "rename " << c.name;
    EXPECT_EQ(schemeNames(), (Strings{"Первая", "Вторая", "Третья"}));
    EXPECT_EQ(folder(), before) << c.name;
  }
}

TEST_F(SchemeMenuTest, ANameWhoseFileIsAnotherSchemesFileIsRefused) {
  // A file system that ignores case maps "ПЕРВАЯ.ini" onto "Первая.ini"; a link shows the same.
  std::filesystem::create_symlink("Первая.ini", bellFile("ПЕРВАЯ"));
  const auto before = folder();
  addScheme("ПЕРВАЯ");
  // The new name's file already resolves to "Первая.ini", so the add is refused with the case
  // message and three schemes remain.
  EXPECT_EQ(dialogs_.texts(),
            Strings{"Расписание с таким названием уже существует (названия отличаются только регистром букв)"});
  EXPECT_EQ(folder(), before);
  EXPECT_EQ(editor_.schemes().size(), 3u);
}

TEST_F(SchemeMenuTest, DeletingAsksAndNoChangesNothing) {
  const auto before = folder();
  editor_.selectScheme(1);
  dialogs_.answer(false);
  // Answering no shows one question naming the scheme and changes nothing.
  editor_.E1Click();
  EXPECT_EQ(dialogs_.texts(), Strings{"Вы действительно хотите удалить расписание\nВторая"});
  EXPECT_EQ(folder(), before);
  EXPECT_EQ(editor_.selectedIndex(), 1);

  dialogs_.answer(true);
  editor_.E1Click();
  EXPECT_EQ(names(), (Strings{"Первая", "Третья"}));
  EXPECT_FALSE(std::filesystem::exists(bellFile("Вторая")));
  // After the confirmed delete the first scheme is selected and its file's 7 is shown.
  EXPECT_EQ(editor_.selectedIndex(), 0);
  EXPECT_EQ(cell(1, 1), "7");
}

TEST_F(SchemeMenuTest, DeletingTheLastSchemeLeavesABlankDisabledEditor) {
  for (int i = 0; i < 3; ++i) {
    dialogs_.answer(true);
    editor_.E1Click();
  }
  // Six lines are the header alone; the folder keeps only spisok.ini.
  EXPECT_EQ(listLines().size(), 6u);
  EXPECT_TRUE(editor_.schemes().empty());
  EXPECT_EQ(editor_.selectedIndex(), -1);
  EXPECT_FALSE(editor_.timeGroupEnabled());
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 6; ++c) {
      EXPECT_EQ(editor_.grid().selectedIndex(r, c), 0);
      EXPECT_FALSE(editor_.grid().enabled(r, c));
    }
  }
  EXPECT_EQ(folder(), std::set<std::string>{"spisok.ini=" + readBytes(dir_ / "zvonok/spisok.ini")});
  // Nothing selected: the menu's commands do nothing.
  editor_.E1Click();
  editor_.N12Click();
  editor_.N10Click(1);
  EXPECT_FALSE(editor_.renameDialog().open);
  // The three texts are the delete questions above; with nothing selected the commands add none.
  EXPECT_EQ(dialogs_.texts().size(), 3u);
}

}  // namespace
}  // namespace tervala::testing

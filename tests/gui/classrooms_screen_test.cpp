/*
 * Tests for the classrooms group on the bell editor screen. The slash-separated line in
 * raspisanie/kab.ini is shown one name per line in the memo. The save button writes the memo back
 * as one slash-joined line. A save that cannot write the file raises a single error through the
 * fixture's dialogs and leaves the memo as typed.
 */
#include "gui/classrooms_screen.h"

#include "bell_screen_fixture.h"

namespace tervala::testing {
namespace {

TEST_F(BellScreenTest, ClassroomsLoadIntoTheFieldAndSaveToKabIni) {
  // The empty segments before the line end are dropped when loading, so only two names reach the
  // memo.
  writeBytes(dir_ / "raspisanie/kab.ini", utf8ToCp1251("101/Спортзал//\r\n"));
  BellEditorScreen& screen = open();
  ClassroomsScreen* group = screen.classrooms();
  EXPECT_EQ(group->Memo3()->toPlainText(), QStringLiteral("101\nСпортзал\n"));
  EXPECT_EQ(group->Memo3()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(group->lineNote()->text(), QStringLiteral("Название каждого кабинета пишите с новой строки"));
  EXPECT_FALSE(group->usageNote()->text().isEmpty());
  EXPECT_EQ(group->SpeedButton1()->text(), QStringLiteral("Сохранить"));

  group->Memo3()->setFocus();
  group->Memo3()->selectAll();
  type(group->Memo3(), QStringLiteral("101"));
  press(group->Memo3(), Qt::Key_Return, QStringLiteral("\r"));
  type(group->Memo3(), QStringLiteral("102 "));
  press(group->Memo3(), Qt::Key_Return, QStringLiteral("\r"));
  press(group->Memo3(), Qt::Key_Return, QStringLiteral("\r"));
  type(group->Memo3(), QStringLiteral("Gym"));
  group->SpeedButton1()->click();
  // The trailing space after 102 and the blank line are both gone, so names are trimmed and empty
  // lines skipped on save.
  EXPECT_EQ(readBytes(dir_ / "raspisanie/kab.ini"), "101/102/Gym/\r\n");

  group->Memo3()->clear();
  group->SpeedButton1()->click();
  // An empty memo leaves an empty file, with no line ending at all.
  EXPECT_EQ(readBytes(dir_ / "raspisanie/kab.ini"), "");
  EXPECT_TRUE(dialogs_.shown().empty());
}

TEST_F(BellScreenTest, AFailedClassroomSaveIsShownAndTheFieldKept) {
  BellEditorScreen& screen = open();
  std::filesystem::remove_all(dir_ / "raspisanie");
  // A plain file where the folder should be makes writing raspisanie/kab.ini fail.
  writeBytes(dir_ / "raspisanie", "not a folder");
  ClassroomsScreen* group = screen.classrooms();
  type(group->Memo3(), QStringLiteral("101"));
  group->SpeedButton1()->click();
  ASSERT_EQ(dialogs_.shown().size(), 1u);
  EXPECT_EQ(dialogs_.shown()[0].kind, "error");
  EXPECT_EQ(group->Memo3()->toPlainText(), QStringLiteral("101"));
}

}  // namespace
}  // namespace tervala::testing

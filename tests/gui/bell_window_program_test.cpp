// The window program in this process: the bell editor's tab filled by
// start-up from the bell list, a scheme file and the classroom list.
#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "common/file_io.h"
#include "gui/bell_editor_screen.h"
#include "gui/window_program.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using testing::readBytes;
using testing::writeBytes;

// Start-up reads the bell list, whose names follow six head lines, the scheme file of the first
// name, and kab.ini. The second name has no scheme file, yet it still gets a row.
TEST(BellWindowProgram, StartUpFillsTheBellTabAndTabSwitchesRefreshIt) {
  ::tervala::testing::TempDir dir;
  ::tervala::testing::ScriptedDialogs dialogs;
  writeBytes(dir / "setting.ini", "2.0.3\r\n0\r\n0\r\n7002\r\n\r\n\r\n\r\n\r\nweb\r\npw\r\n");
  writeBytes(dir / "zvonok/spisok.ini",
             joinLines({"a", "b", "---", "c", "d", "---", utf8ToCp1251("Основная"), utf8ToCp1251("Короткая")}));
  std::string line;
  // In every day's six fields the first is "8", the second "30" and the rest blank, so lesson 1
  // starts at 8:30 on each weekday.
  for (int k = 0; k < 42; ++k) line += k % 6 == 0 ? "8:" : k % 6 == 1 ? "30:" : " :";
  writeBytes(dir / "zvonok/Основная.ini", joinLines(std::vector<std::string>(10, line)));
  writeBytes(dir / "raspisanie/kab.ini", "101/102/\r\n");

  WindowProgram program({dir.path(), dir.path(), std::nullopt, {}}, &dialogs);
  const auto error = program.start();
  ASSERT_FALSE(error.has_value()) << error->toStdString();
  BellEditorScreen& tab = program.bellTab();
  ASSERT_EQ(program.window().pageControl()->widget(1), &tab);
  EXPECT_EQ(tab.sListView2()->topLevelItemCount(), 2);
  ASSERT_EQ(tab.sListView2()->selectedItems().size(), 1);
  EXPECT_EQ(tab.sListView2()->selectedItems().front()->text(0), QStringLiteral("Основная"));
  EXPECT_EQ(tab.comb(1, 1)->currentText(), QStringLiteral("8"));
  EXPECT_EQ(tab.comb(1, 2)->currentText(), QStringLiteral("30"));
  EXPECT_EQ(tab.classrooms()->Memo3()->toPlainText(), QStringLiteral("101\n102"));

  program.window().pageControl()->setCurrentIndex(1);
  // Switching to the tab writes a weekday after the "cегодня " prefix. Only the prefix and the
  // fact that some name follows are checked, not which day it is.
  EXPECT_TRUE(tab.sLabelFX1()->text().startsWith(QStringLiteral("cегодня ")));
  EXPECT_GT(tab.sLabelFX1()->text().size(), 8);
  EXPECT_TRUE(tab.comb(1, 1)->isEnabled());

  // Saving writes the memo's lines back to kab.ini in CP1251, each followed by a slash, with no
  // message shown.
  tab.classrooms()->Memo3()->setPlainText(QStringLiteral("101\nСпортзал"));
  tab.classrooms()->SpeedButton1()->click();
  EXPECT_EQ(readBytes(dir / "raspisanie/kab.ini"), utf8ToCp1251("101/Спортзал/\r\n"));
  EXPECT_TRUE(dialogs.shown().empty());
}

}  // namespace
}  // namespace tervala

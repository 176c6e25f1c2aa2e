// The window program in this process: the users tab shows users.ini after
// start-up, and the settings tab opens the moderation window.
#include <gtest/gtest.h>

#include <QToolButton>

#include "common/cp1251.h"
#include "gui/moderation_window.h"
#include "gui/settings_tab.h"
#include "gui/users_screen.h"
#include "gui/window_program.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using testing::writeBytes;

// Start-up reads setting.ini, users.ini and zametki/data.ini from the temporary folder. The test
// then checks the users tab and the moderation window that a settings tab button opens.
TEST(AdminProgramTest, UsersTabAndModerationWindowWorkInTheProgram) {
  ::tervala::testing::TempDir dir;
  ::tervala::testing::ScriptedDialogs dialogs;
  std::string settings = "2.0.3\r\n0\r\n0\r\n7002\r\n\r\n\r\n\r\n\r\nweb\r\npw\r\n";
  for (int line = 11; line <= 27; ++line) settings += (line >= 24 && line <= 26) ? "0;-1;\r\n" : "0\r\n";
  settings += "0\r\n";
  writeBytes(dir / "setting.ini", settings);
  writeBytes(dir / "users.ini", utf8ToCp1251("Смирнова Анна$1$$Учитель$smirnova$pw1$Да$Да$Нет$\r\n"));
  // The data.ini fields are joined by the single character `simv`, so the line is built from it
  // rather than written as one literal.
  const std::string V(1, simv);
  writeBytes(dir / "zametki/data.ini", "02.09.2025" + V + "9:00:00" + V + V + V + "a" + V + "b" + V + "note" + V +
                                           "#ff000080" + V + "\r\n");

  WindowProgram program({dir.path(), dir.path(), std::nullopt, {}}, &dialogs);
  const auto error = program.start();
  ASSERT_FALSE(error.has_value()) << error->toStdString();

  QTreeWidget* users = program.usersScreen().sListView11();
  ASSERT_EQ(users->topLevelItemCount(), 1);
  EXPECT_EQ(users->topLevelItem(0)->text(0), QStringLiteral("Смирнова Анна"));
  // The password column shows the mask constant, never the stored value.
  EXPECT_EQ(users->topLevelItem(0)->text(4), UserFormModel::kPasswordMask);

  program.settingsTab().control<QToolButton>("SpeedButton4")->click();
  TForm3& form3 = program.moderationWindow();
  EXPECT_TRUE(form3.isVisible());
  // While the moderation window is open the main window is disabled, and closing it enables the
  // main window again.
  EXPECT_FALSE(program.window().isEnabled());
  ASSERT_EQ(form3.ListView1()->topLevelItemCount(), 1);
  EXPECT_EQ(form3.ListView1()->topLevelItem(0)->text(6), "note");
  form3.close();
  EXPECT_TRUE(program.window().isEnabled());
}

}  // namespace
}  // namespace tervala

// The window program in this process: start-up into the widgets, the
// calendar loaded from and saved to its files through the settings tab.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTextCursor>

#include "gui/settings_tab.h"
#include "gui/window_program.h"
#include "shell/calendar_markup.h"
#include "shell/calendar_rtf.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using testing::readBytes;
using testing::writeBytes;

class WindowProgramInProcessTest : public ::testing::Test {
 protected:
  WindowProgramInProcessTest() {
    // Ports 0, credentials set, calendar on (line 28).
    std::string settings = "2.0.3\r\n0\r\n0\r\n7002\r\n\r\n\r\n\r\n\r\nweb\r\npw\r\n";
    for (int line = 11; line <= 27; ++line) settings += (line >= 24 && line <= 26) ? "0;-1;\r\n" : "0\r\n";
    settings += "1\r\n";
    writeBytes(dir / "setting.ini", settings);
    // The editor is filled from this RTF, which is why kalendgraf.ini can start as a bare CRLF.
    CalendarDocument doc;
    doc.appendText(U"Четверть I");
    writeBytes(dir / "kalendgraf.rtf", writeCalendarRtf(doc));
    writeBytes(dir / "kalendgraf.ini", "\r\n");
  }

  ::tervala::testing::TempDir dir;
  ::tervala::testing::ScriptedDialogs dialogs;
};

TEST_F(WindowProgramInProcessTest, CalendarLoadsAtStartUpAndTheSaveWritesBothFiles) {
  WindowProgram program({dir.path(), dir.path(), std::nullopt, {}}, &dialogs);
  const auto error = program.start();
  // gtest builds the streamed message only when the assertion fails, so *error is read only when
  // it holds a value.
  ASSERT_FALSE(error.has_value()) << error->toStdString();
  EXPECT_TRUE(program.application().services().running());

  CalendarEditor& editor = *program.settingsTab().calendarEditor();
  EXPECT_TRUE(editor.isEnabled());
  EXPECT_EQ(editor.richEdit1()->toPlainText(), QStringLiteral("Четверть I"));

  // Selecting all before pressing SpeedButton9 gives the whole text the markup that the expected
  // kalendgraf.ini shows as <b>…</b>.
  editor.richEdit1()->selectAll();
  editor.button("SpeedButton9")->click();
  program.settingsTab().control<QPushButton>("sSpeedButton12")->click();
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"Настройки сохранены"}));
  EXPECT_EQ(readBytes(dir / "kalendgraf.ini"), "<b>\xD7\xE5\xF2\xE2\xE5\xF0\xF2\xFC I</b>\r\n");
  // Reloading the saved RTF must give the editor's document back, so the save round-trips.
  EXPECT_EQ(loadCalendarRtf(dir / "kalendgraf.rtf"), editor.document());
  EXPECT_TRUE(program.application().services().running());
}

TEST_F(WindowProgramInProcessTest, AFailingStartUpStepGivesItsText) {
  writeBytes(dir / "plain", "x");
  // The data folder given is a regular file, so start() returns an error whose text names that
  // path.
  WindowProgram program({dir / "plain", dir.path(), std::nullopt, {}}, &dialogs);
  const auto error = program.start();
  ASSERT_TRUE(error.has_value());
  EXPECT_TRUE(error->contains("plain"));
}

}  // namespace
}  // namespace tervala

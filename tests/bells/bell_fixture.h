#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bells/bell_editor.h"
#include "common/clock.h"
#include "common/cp1251.h"
#include "common/file_io.h"
#include "common/log.h"
#include "common/server_state.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tervala::testing {

inline std::string cp(const std::string& utf8) { return utf8ToCp1251(utf8); }

// A data folder, the server state on a Tuesday and a bell editor over it.
class BellEditorTest : public ::testing::Test {
 protected:
  static constexpr int kTuesday = 2;

  BellEditorTest()
      : clock_(LocalDateTime{2026, 12, 15, 9, 0, 0, 0}), log_(clock_), state_(dir_.path(), clock_, log_),
        editor_(state_, dialogs_) {}

  // Start-up, then the administrator switches to the bell editor's tab.
  void open() {
    editor_.startUp();
    editor_.PageControl1Change();
  }

  std::filesystem::path bellFile(const std::string& utf8Name) const { return dir_ / ("zvonok/" + utf8Name + ".ini"); }

  // Writes the bell list with the given scheme names (UTF-8) behind the six head lines.
  void writeList(const std::vector<std::string>& names) {
    std::vector<std::string> lines{"a", "b", "---", "c", "d", "---"};
    for (const auto& n : names) lines.push_back(cp(n));
    writeBytes(dir_ / "zvonok/spisok.ini", joinLines(lines));
  }
  std::vector<std::string> listLines() const { return readLines(dir_ / "zvonok/spisok.ini"); }
  std::vector<std::string> schemeNames() const {
    std::vector<std::string> out;
    for (const auto& n : editor_.schemes()) out.push_back(cp1251ToUtf8(n));
    return out;
  }

  // A scheme file whose every value is `value`.
  void writeScheme(const std::string& utf8Name, const std::string& value) {
    std::string line;
    for (int k = 0; k < 42; ++k) line += value + ":";
    writeBytes(bellFile(utf8Name), joinLines(std::vector<std::string>(10, line)));
  }

  // Picks the item with `text` in a grid cell, as the administrator would.
  void pick(int row, int column, const std::string& text) {
    const auto& items = editor_.grid().items(row, column);
    const auto found = std::find(items.begin(), items.end(), text);
    ASSERT_NE(found, items.end()) << text;
    editor_.chooseCell(row, column, static_cast<int>(found - items.begin()));
  }
  std::string cell(int row, int column) const { return editor_.grid().text(row, column); }

  void addScheme(const std::string& utf8Name) {
    editor_.setNameField(cp(utf8Name));
    editor_.sSpeedButton1Click();
  }

  TempDir dir_;
  ManualClock clock_;
  Log log_;
  ServerState state_;
  ScriptedDialogs dialogs_;
  BellEditor editor_;
};

}  // namespace tervala::testing

#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>
#include <string>
#include <vector>

#include "bells/bell_editor.h"
#include "bells/classroom_list.h"
#include "common/clock.h"
#include "common/cp1251.h"
#include "common/file_io.h"
#include "common/log.h"
#include "common/server_state.h"
#include "gui/bell_editor_screen.h"
#include "gui_test_support.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tervala::testing {

// A data folder, the server state on Tuesday 15.12.2026, the bell and
// classroom models started up, and the bell editor's tab over them.
class BellScreenTest : public ::testing::Test {
 protected:
  static constexpr int kTuesday = 2;

  BellScreenTest()
      : clock_(LocalDateTime{2026, 12, 15, 9, 0, 0, 0}),
        log_(clock_),
        state_(dir_.path(), clock_, log_),
        bells_(state_, dialogs_),
        classrooms_(state_, dialogs_) {
    std::filesystem::create_directories(dir_ / "raspisanie");
  }

  // Start-up of both models, the administrator's switch to the tab, and the
  // tab shown as a window of its own.
  BellEditorScreen& open() {
    classrooms_.startUp();
    bells_.startUp();
    bells_.PageControl1Change();
    owned_ = std::make_unique<BellEditorScreen>(bells_, classrooms_);
    screen_ = owned_.get();
    screen_->move(0, 0);
    screen_->show();
    processQueued();
    return *screen_;
  }

  std::filesystem::path schemeFile(const std::string& utf8Name) const {
    return dir_ / ("zvonok/" + utf8Name + ".ini");
  }
  // The bell list with the given scheme names (UTF-8) behind its six head lines.
  void writeList(const std::vector<std::string>& names) {
    std::vector<std::string> lines{"a", "b", "---", "c", "d", "---"};
    for (const auto& n : names) lines.push_back(utf8ToCp1251(n));
    writeBytes(dir_ / "zvonok/spisok.ini", joinLines(lines));
  }
  // A scheme file as a new scheme gets it: every value blank.
  void writeBlankScheme(const std::string& utf8Name) {
    std::string line;
    for (int k = 0; k < 42; ++k) line += " :";
    writeBytes(schemeFile(utf8Name), joinLines(std::vector<std::string>(10, line)));
  }
  // The scheme names of the bell list file, UTF-8.
  std::vector<std::string> listedSchemes() const {
    const auto lines = readLines(dir_ / "zvonok/spisok.ini");
    std::vector<std::string> names;
    for (size_t i = 6; i < lines.size(); ++i) names.push_back(cp1251ToUtf8(lines[i]));
    return names;
  }
  // The rows of `sListView2`, UTF-8.
  std::vector<std::string> listRows() const {
    std::vector<std::string> rows;
    const QTreeWidget* list = screen_->sListView2();
    for (int i = 0; i < list->topLevelItemCount(); ++i) rows.push_back(list->topLevelItem(i)->text(0).toStdString());
    return rows;
  }
  // The scheme name selected on screen, UTF-8; empty when none is.
  std::string selectedRow() const {
    const auto items = screen_->sListView2()->selectedItems();
    return items.isEmpty() ? std::string() : items.front()->text(0).toStdString();
  }

  // The administrator picks the item `text` from a grid cell's drop-down list.
  void choose(int row, int column, const QString& text) {
    QComboBox* cell = screen_->comb(row, column);
    const int index = cell->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    ASSERT_TRUE(cell->isEnabled()) << row << "," << column;
    cell->setCurrentIndex(index);
    emit cell->activated(index);
  }
  QString cellText(int row, int column) const { return screen_->comb(row, column)->currentText(); }

  static void press(QWidget* widget, int key, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &up);
  }
  // Types `text` into a field, key by key.
  static void type(QWidget* widget, const QString& text) {
    for (const QChar ch : text) press(widget, 0, QString(ch));
  }

  // The menu item of `menu` with `text`.
  static QAction* item(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
      if (action->text() == text) return action;
    ADD_FAILURE() << "no menu item " << text.toStdString();
    return nullptr;
  }

  TempDir dir_;
  ManualClock clock_;
  Log log_;
  ServerState state_;
  ScriptedDialogs dialogs_;
  BellEditor bells_;
  ClassroomList classrooms_;
  // The tab the helpers drive; `owned_` holds it unless a window does.
  std::unique_ptr<BellEditorScreen> owned_;
  BellEditorScreen* screen_ = nullptr;
};

}  // namespace tervala::testing

#pragma once
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <array>

#include "bells/bell_editor.h"
#include "bells/bell_grid.h"
#include "bells/bell_scheme.h"
#include "bells/classroom_list.h"
#include "gui/classrooms_screen.h"
#include "gui/rename_dialog.h"

namespace tervala {

// The "Редактор звонков" tab: the scheme list `sListView2` with its menu, name
// field and add button, the day label, the group "Время" (grid `comb`, weekday
// selector, copy and save) and the group "Кабинеты". Every widget shows the
// models and hands the administrator's input to them.
class BellEditorScreen final : public QWidget {
 public:
  // Grid geometry inside the group "Время".
  static constexpr int kCellWidth = 50;
  static constexpr int kCellHeight = 24;
  static constexpr int kGroupWidth = 400;

  BellEditorScreen(BellEditor& bells, ClassroomList& classrooms, QWidget* parent = nullptr);
  ~BellEditorScreen() override;

  // Runs `PageControl1Change` on every switch of the window's tabs.
  void followTabSwitches(QTabWidget* tabs);

  QTreeWidget* sListView2() const { return sListView2_; }
  QMenu* PopupMenu3() const { return popupMenu3_; }
  QLineEdit* sEdit6() const { return sEdit6_; }
  QToolButton* sSpeedButton1() const { return sSpeedButton1_; }
  QLabel* sLabelFX1() const { return sLabelFX1_; }
  QGroupBox* timeGroup() const { return timeGroup_; }
  QComboBox* comb(int row, int column) const { return comb_[row - 1][column - 1]; }
  QLabel* rowLabel(int row) const { return rowLabels_[row - 1]; }
  QRadioButton* denradbut(int den) const { return denradbut_[den - 1]; }
  QLabel* denradlab(int den) const { return denradlab_[den - 1]; }
  QToolButton* SpeedButton10() const { return speedButton10_; }
  QMenu* PopupMenu4() const { return popupMenu4_; }
  QPushButton* sSpeedButton2() const { return sSpeedButton2_; }
  TForm4* Form4() const { return form4_; }
  ClassroomsScreen* classrooms() const { return classrooms_; }

  // Where the weekday menu opens: its bottom-left corner at the copy
  // button's top-right corner (global coordinates of the menu's top-left).
  QPoint copyMenuPosition() const;

 private:
  QWidget* buildSchemeColumn();
  QGroupBox* buildTimeGroup();
  void buildHeadings();
  void buildGrid();
  void buildWeekdays();
  void buildSchemeMenu();
  void buildCopyMenu();
  void showModel();
  void showSchemes();
  void showGrid();
  void schemeSelectionChanged();

  BellEditor& bells_;
  QTreeWidget* sListView2_ = nullptr;
  QMenu* popupMenu3_ = nullptr;
  QLineEdit* sEdit6_ = nullptr;
  QToolButton* sSpeedButton1_ = nullptr;
  QLabel* sLabelFX1_ = nullptr;
  QGroupBox* timeGroup_ = nullptr;
  std::array<std::array<QComboBox*, BellGrid::kColumns>, BellGrid::kRows> comb_{};
  std::array<QLabel*, BellGrid::kRows> rowLabels_{};
  QButtonGroup* weekdayGroup_ = nullptr;
  std::array<QRadioButton*, BellScheme::kDays> denradbut_{};
  std::array<QLabel*, BellScheme::kDays> denradlab_{};
  QToolButton* speedButton10_ = nullptr;
  QMenu* popupMenu4_ = nullptr;
  QPushButton* sSpeedButton2_ = nullptr;
  TForm4* form4_ = nullptr;
  ClassroomsScreen* classrooms_ = nullptr;
  bool showing_ = false;
};

}  // namespace tervala

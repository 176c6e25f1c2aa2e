#pragma once
#include <array>
#include <string>
#include <vector>

#include "bells/bell_scheme.h"

namespace tervala {

// The editor grid `comb`: ten lessons by six drop-down cells (start hour and
// minute, end hour and minute, length, break). Each cell offers its items, the
// blank first, and shows one of them.
class BellGrid {
 public:
  static constexpr int kRows = 10;
  static constexpr int kColumns = 6;

  BellGrid();

  // Row 1..10, column 1..6.
  const std::vector<std::string>& items(int row, int column) const;
  int selectedIndex(int row, int column) const { return cell(row, column).selected; }
  const std::string& text(int row, int column) const;
  bool enabled(int row, int column) const { return cell(row, column).enabled; }

  // An administrator's choice of item `index` in an enabled cell; the grid then
  // recomputes (`sCombChange`). A disabled cell or an index out of range
  // changes nothing and gives false.
  bool choose(int row, int column, int index);

  // `ComboEnabl`: with no schemes every cell is disabled; otherwise only lesson
  // 1's start, and every length and break, are editable.
  void ComboEnabl(bool schemesExist);
  // `LoadDen`: shows weekday `den` of `scheme`; a value that is no item leaves
  // its cell as it was.
  void LoadDen(const BellScheme& scheme, int den);
  // Stores the shown texts into weekday `den` of `scheme`.
  void storeInto(BellScheme& scheme, int den) const;
  // Every cell to the blank.
  void clear();
  // The recomputation run after each administrator's choice.
  void sCombChange();

 private:
  struct Cell {
    const std::vector<std::string>* items = nullptr;
    int selected = 0;
    bool enabled = false;
  };

  Cell& cell(int row, int column) { return cells_[row - 1][column - 1]; }
  const Cell& cell(int row, int column) const { return cells_[row - 1][column - 1]; }
  bool isBlank(int row, int column) const { return selectedIndex(row, column) == 0; }
  int number(int row, int column) const;
  void select(int row, int column, const std::string& text);
  void setBlank(int row, int column) { cell(row, column).selected = 0; }
  void showTime(int row, int hourColumn, int minutes);

  std::array<std::array<Cell, kColumns>, kRows> cells_;
};

}  // namespace tervala

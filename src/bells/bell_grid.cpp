/*
 * Models the ten-by-six drop-down grid: each cell points to a shared item list for its column and
 * holds the index it shows, with 0 always the blank. An accepted `choose` runs `sCombChange`,
 * which derives each lesson's end from its start and length and the next lesson's start from that
 * end plus the break. `LoadDen` and `storeInto` move values between the cells and one weekday of a
 * `BellScheme` by matching item texts.
 */
#include "bells/bell_grid.h"

namespace tervala {
namespace {

std::vector<std::string> numberItems(int from, int to, int step, bool twoDigits) {
  // Item 0 is the blank; e.g. (0, 55, 5, true) gives the blank and "00", "05", ... "55", 13 items.
  std::vector<std::string> items{kBlank};
  for (int n = from; n <= to; n += step) {
    std::string text = std::to_string(n);
    if (twoDigits && text.size() < 2) text = "0" + text;
    items.push_back(text);
  }
  return items;
}

const std::vector<std::string>& columnItems(int column) {
  // Built once and shared by every cell, so the pointers stored in the cells stay valid.
  static const std::vector<std::string> hours = numberItems(0, 23, 1, false);
  static const std::vector<std::string> minutes = numberItems(0, 55, 5, true);
  static const std::vector<std::string> lengths = numberItems(15, 55, 5, false);
  static const std::vector<std::string> breaks = numberItems(5, 55, 5, false);
  switch (column) {
    case 1:
    case 3:
      return hours;
    case 2:
    case 4:
      return minutes;
    case 5:
      return lengths;
    // Column 6, the break, and any other column.
    default:
      return breaks;
  }
}

std::string twoDigits(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

}  // namespace

BellGrid::BellGrid() {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) cell(row, column).items = &columnItems(column);
  }
}

const std::vector<std::string>& BellGrid::items(int row, int column) const { return *cell(row, column).items; }

const std::string& BellGrid::text(int row, int column) const {
  const Cell& c = cell(row, column);
  // `selected` always indexes `items`: `choose` checks the range and `select` sets only an index
  // it has found.
  return (*c.items)[c.selected];
}

bool BellGrid::choose(int row, int column, int index) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return false;
  Cell& c = cell(row, column);
  if (!c.enabled || index < 0 || index >= static_cast<int>(c.items->size())) return false;
  c.selected = index;
  sCombChange();
  return true;
}

void BellGrid::ComboEnabl(bool schemesExist) {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      // End hour and minute, and the start of lessons 2..10, are computed, so only lesson 1's
      // start plus every length and break can be chosen.
      const bool derived = column == 3 || column == 4 || (row > 1 && column <= 2);
      cell(row, column).enabled = schemesExist && !derived;
    }
  }
}

void BellGrid::LoadDen(const BellScheme& scheme, int den) {
  for (int row = 1; row <= kRows; ++row) {
    // A stored value that matches no item, such as an empty text, leaves the cell's previous
    // choice.
    for (int column = 1; column <= kColumns; ++column) select(row, column, scheme.field(row, den, column));
  }
}

void BellGrid::storeInto(BellScheme& scheme, int den) const {
  for (int row = 1; row <= kRows; ++row) {
    // The blank is stored as its item text `kBlank`.
    for (int column = 1; column <= kColumns; ++column) scheme.field(row, den, column) = text(row, column);
  }
}

void BellGrid::clear() {
  for (auto& row : cells_) {
    for (auto& c : row) c.selected = 0;
  }
}

void BellGrid::sCombChange() {
  int first = 1;
  while (first <= kRows && isBlank(first, 1)) ++first;
  if (first > kRows) first = 1;
  for (int row = 1; row < first; ++row) {
    for (int column = 1; column <= kColumns; ++column) setBlank(row, column);
  }
  for (int row = first; row <= kRows; ++row) {
    // End = start + length; e.g. 8:30 with 45 gives 555 minutes, shown as hour 9 and minute "15".
    // A blank input blanks both end cells.
    showTime(row, 3, number(row, 1) * 60 + number(row, 2) + number(row, 5));
    if (isBlank(row, 1) || isBlank(row, 2) || isBlank(row, 5)) {
      setBlank(row, 3);
      setBlank(row, 4);
    }
    if (row == kRows) break;
    // The next start = end + break, e.g. 555 + 10 gives 9:25; the loop runs downward, so each row
    // uses the start just computed for it.
    showTime(row + 1, 1, number(row, 3) * 60 + number(row, 4) + number(row, 6));
    if (isBlank(row, 3) || isBlank(row, 4) || isBlank(row, 6)) {
      setBlank(row + 1, 1);
      setBlank(row + 1, 2);
    }
  }
  // From the first lesson on, any lesson without a start hour loses all its other cells, so a
  // blank break clears every lesson after it.
  for (int row = first; row <= kRows; ++row) {
    if (!isBlank(row, 1)) continue;
    for (int column = 2; column <= kColumns; ++column) setBlank(row, column);
  }
}

// A blank counts as 0; other items are numeric texts such as "05".
int BellGrid::number(int row, int column) const { return isBlank(row, column) ? 0 : std::stoi(text(row, column)); }

void BellGrid::select(int row, int column, const std::string& text) {
  Cell& c = cell(row, column);
  for (size_t i = 0; i < c.items->size(); ++i) {
    if ((*c.items)[i] == text) {
      c.selected = static_cast<int>(i);
      return;
    }
  }
}

// Shows `minutes` since midnight in the hour cell `hourColumn` and the minute
// cell beside it; an hour of 24 or more is no item and leaves its cell alone.
void BellGrid::showTime(int row, int hourColumn, int minutes) {
  select(row, hourColumn, std::to_string(minutes / 60));
  select(row, hourColumn + 1, twoDigits(minutes % 60));
}

}  // namespace tervala

/*
 * Keeps cells in a map keyed by (row, column), so iteration runs row by row and the last key gives
 * the last row. The setters refuse addresses outside the sheet's range and refuse non-finite
 * numbers, and an empty text removes the cell instead of storing it. Helpers turn column numbers
 * into letters and back, and parse an A1-style reference within the sheet's row and column limits.
 */
#include "exchange/Sheet.h"

#include <charconv>
#include <cmath>

namespace zod9 {

bool TSheet::SetText(int row, int column, std::string text) {
  if (!InRange(row, column)) return false;
  if (text.empty()) {
    cells_.erase({row, column});
    return true;
  }
  TSheetCell& cell = cells_[{row, column}];
  cell.kind = TSheetCell::Kind::Text;
  cell.text = std::move(text);
  // Zeroed so that a cell which held a number keeps no old value.
  cell.number = 0;
  return true;
}

bool TSheet::SetNumber(int row, int column, double value) {
  if (!InRange(row, column) || !std::isfinite(value)) return false;
  TSheetCell& cell = cells_[{row, column}];
  cell.kind = TSheetCell::Kind::Number;
  cell.text.clear();
  cell.number = value;
  return true;
}

void TSheet::Clear(int row, int column) {
  cells_.erase({row, column});
}

const TSheetCell* TSheet::Cell(int row, int column) const {
  const auto it = cells_.find({row, column});
  return it == cells_.end() ? nullptr : &it->second;
}

std::string TSheet::Text(int row, int column) const {
  const TSheetCell* cell = Cell(row, column);
  if (!cell) return {};
  return cell->IsNumber() ? SheetNumberText(cell->number) : cell->text;
}

// Columns start at 1, so the lower bound of (row, 0) is the row's first cell if there is one;
// otherwise it is a later row's key or the end.
bool TSheet::RowIsEmpty(int row) const {
  const auto it = cells_.lower_bound({row, 0});
  return it == cells_.end() || it->first.first != row;
}

int TSheet::LastRow() const {
  return cells_.empty() ? 0 : cells_.rbegin()->first.first;
}

int TSheet::LastColumn() const {
  int last = 0;
  // Keys order columns only within a row, so every cell is scanned.
  for (const auto& [at, cell] : cells_) last = std::max(last, at.second);
  return last;
}

std::string SheetNumberText(double value) {
  if (!std::isfinite(value)) return {};
  // Handled here so that -0.0 also gives "0".
  if (value == 0) return "0";
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::string ColumnLetters(int column) {
  std::string letters;
  while (column > 0) {
    // Bijective base 26. For 27: digit 0 is 'A' and column becomes 1, then 'A' again, giving "AA".
    // For 26: digit 25 is 'Z' and column becomes 0.
    const int digit = (column - 1) % 26;
    letters.insert(letters.begin(), static_cast<char>('A' + digit));
    column = (column - 1) / 26;
  }
  return letters;
}

bool ParseCellReference(const std::string& reference, int& row, int& column) {
  size_t i = 0;
  long long c = 0;
  // At most four letters are taken, so c cannot overflow. A fifth letter is left to the digit
  // loop, which rejects it.
  while (i < reference.size() && i < 4) {
    char ch = reference[i];
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (ch < 'A' || ch > 'Z') break;
    c = c * 26 + (ch - 'A' + 1);
    ++i;
  }
  if (i == 0 || c > kSheetMaxColumns) return false;
  const size_t digits = reference.size() - i;
  // Seven digits is enough for kSheetMaxRows, and it keeps r far from overflow.
  if (digits == 0 || digits > 7) return false;
  long long r = 0;
  for (; i < reference.size(); ++i) {
    const char ch = reference[i];
    if (ch < '0' || ch > '9') return false;
    r = r * 10 + (ch - '0');
  }
  if (r < 1 || r > kSheetMaxRows) return false;
  row = static_cast<int>(r);
  column = static_cast<int>(c);
  return true;
}

}  // namespace zod9

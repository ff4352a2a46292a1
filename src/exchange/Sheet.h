#pragma once
// A sparse sheet of text and number cells, addressed by row and column from
// 1, as it travels to and from a spreadsheet program in a workbook file.

#include <map>
#include <string>
#include <utility>

namespace zod9 {

inline constexpr int kSheetMaxRows = 1048576;
inline constexpr int kSheetMaxColumns = 16384;

struct TSheetCell {
  enum class Kind { Text, Number };
  Kind kind = Kind::Text;
  std::string text;  // UTF-8, blanks kept
  double number = 0;

  bool IsNumber() const { return kind == Kind::Number; }
};

class TSheet {
 public:
  // Cells outside the sheet's address range are ignored (false). An empty
  // text removes the cell.
  bool SetText(int row, int column, std::string text);
  bool SetNumber(int row, int column, double value);
  void Clear(int row, int column);

  // nullptr for an empty cell.
  const TSheetCell* Cell(int row, int column) const;
  // A text cell's text, a number in its shortest exact form, "" for empty.
  std::string Text(int row, int column) const;
  bool IsEmpty(int row, int column) const { return Cell(row, column) == nullptr; }
  bool RowIsEmpty(int row) const;

  // The highest row and column holding a cell (0 for an empty sheet).
  int LastRow() const;
  int LastColumn() const;
  std::size_t CellCount() const { return cells_.size(); }

  // Row by row, left to right.
  const std::map<std::pair<int, int>, TSheetCell>& Cells() const { return cells_; }

  static bool InRange(int row, int column) {
    return row >= 1 && row <= kSheetMaxRows && column >= 1 && column <= kSheetMaxColumns;
  }

 private:
  std::map<std::pair<int, int>, TSheetCell> cells_;
};

// The shortest text that reads back as exactly this number ("1e+300",
// "0.1", "-3"); "0" for zero, an empty text for infinities and NaN.
std::string SheetNumberText(double value);

// Column letters of a cell reference: 1 "A", 27 "AA". And back: the
// column and row of "B12" (false for anything else).
std::string ColumnLetters(int column);
bool ParseCellReference(const std::string& reference, int& row, int& column);

}  // namespace zod9

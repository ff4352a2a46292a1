#pragma once
// Columns of the current record of the open table as the catalogues read
// them: numbers by the program's number reading (0 when the text does not
// convert), texts cut to their length without the trailing blanks.

#include <string>

#include "model/ShaftModel.h"

namespace zod9 {

struct TOpenTable;

Real FieldReal(const TOpenTable& table, int k);
std::string FieldCut(const TOpenTable& table, int k, size_t length);

// The columns of one catalogue row that the calculation stands on. A number
// column whose text is no number ("abc", the "*" of a value that did not
// fit, "NaN") must not become a strength or a rating of 0: the first such
// column is kept as a fatal message naming the table, the record and the
// field.
class TCatalogueRow {
 public:
  // tableName without ".dbf"; the current record of table is read.
  TCatalogueRow(const TOpenTable& table, std::string tableName);

  // A number; a blank field reads 0.
  Real Number(int k);
  // A number that must be given: a blank field or a missing column is a fault too.
  Real Required(int k);
  std::string Text(int k, size_t length) const { return FieldCut(table_, k, length); }

  bool Readable() const { return fault_.empty(); }
  // "" while every column read so far was readable.
  const std::string& Fault() const { return fault_; }

 private:
  void Refuse(int k, const std::string& why);

  const TOpenTable& table_;
  std::string tableName_;
  std::string fault_;
};

}  // namespace zod9

/*
 * Reads columns of the current record of the open table for the catalogue readers. TCatalogueRow
 * wraps the table and turns a missing, blank or unreadable number column into a fatal message
 * instead of a silent 0. Refuse keeps only the first fault, so reading can go on column by column
 * while the message still names the first bad column. Number is lenient for a missing column, but
 * Required refuses it as "manque".
 */
#include "db/FieldValues.h"

#include <utility>

#include "base/NumberFormat.h"
#include "base/Paths.h"
#include "db/TableAccess.h"

namespace zod9 {

Real FieldReal(const TOpenTable& table, int k) {
  return ParseReal(FieldText(table, k));
}

std::string FieldCut(const TOpenTable& table, int k, size_t length) {
  std::string text = FieldText(table, k).substr(0, length);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

TCatalogueRow::TCatalogueRow(const TOpenTable& table, std::string tableName)
    : table_(table), tableName_(std::move(tableName)) {}

void TCatalogueRow::Refuse(int k, const std::string& why) {
  if (!fault_.empty()) return;
  std::string field = FieldName(table_, k);
  // A column beyond the table has no name, so the message names it by its number, e.g. "#12".
  if (field.empty()) field = "#" + std::to_string(k);
  fault_ = "Fatal  : " + tableName_ + ".dbf #" + std::to_string(CurrentRecordNumber(table_)) + " " +
           field + " " + why + " !";
}

Real TCatalogueRow::Number(int k) {
  const TTzDbf* t = table_.tzdbf.get();
  if (!t || k < 1 || k > t->FieldCount()) return 0;
  const std::string stored = t->StoredText(k);
  if (!DbfNumberReadable(t->Field(k), stored)) {
    // The stored bytes as far as they can be shown in a message.
    std::string shown = TrimBlanks(stored);
    // Control bytes become '?' so the message stays printable; a stored "1" followed by a control
    // byte is shown as "1?".
    for (char& c : shown) {
      if (static_cast<unsigned char>(c) < 0x20) c = '?';
    }
    Refuse(k, "illisible (" + shown + ")");
    return 0;
  }
  return FieldReal(table_, k);
}

Real TCatalogueRow::Required(int k) {
  const TTzDbf* t = table_.tzdbf.get();
  if (!t || k < 1 || k > t->FieldCount()) {
    Refuse(k, "manque");
    return 0;
  }
  // A field of blanks only counts as empty and is refused as "vide" before Number could read it as
  // 0.
  if (TrimBlanks(t->StoredText(k)).empty()) {
    Refuse(k, "vide");
    return 0;
  }
  return Number(k);
}

}  // namespace zod9

/*
 * Checks a cell typed for a dBase field against its type letter and returns the text to be stored.
 * Numbers are reformatted to the field's length and decimals, logicals become T or F, dates become
 * eight digits, and other texts are cut at trailing blanks and limited to the field length. A
 * refusal carries a code page 850 message and leaves ok false.
 */
#include "db/CellEdit.h"

#include <charconv>
#include <cmath>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/Translation.h"

namespace zod9 {

namespace {

// A whole typed number: sign, digits, one decimal mark, an exponent. Unlike
// the reading of stored fields, nothing may follow it.
bool ParseTypedNumber(std::string text, char decimalSeparator, long double& value) {
  // With a comma separator, "1,5" becomes "1.5", and a text holding both marks, such as "1.000,5",
  // is refused. Only the first comma is replaced, so "1,2,3" becomes "1.2,3", where from_chars
  // stops early.
  if (decimalSeparator != '.') {
    const size_t mark = text.find(decimalSeparator);
    if (mark != std::string::npos) {
      if (text.find('.') != std::string::npos) return false;
      text[mark] = '.';
    }
  }
  // from_chars takes no leading '+', so it is dropped here. A lone "+" is then empty and refused.
  if (!text.empty() && text.front() == '+') text.erase(0, 1);
  if (text.empty()) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, and infinities or NaN that from_chars accepts are refused.
  return result.ec == std::errc() && result.ptr == text.data() + text.size() &&
         std::isfinite(value);
}

std::string Width(int length) {
  return std::to_string(length);
}

}  // namespace

TCellEdit CheckCellText(const TDbfField& field, std::string_view typed, char decimalSeparator) {
  TCellEdit edit;
  const std::string trimmed = TrimBlanks(typed);
  switch (field.type) {
    case 'N':
    case 'F': {
      long double value = 0;
      // An empty numeric cell is not refused: it is checked and stored as 0.
      if (!trimmed.empty() && !ParseTypedNumber(trimmed, decimalSeparator, value)) {
        edit.refusal = Oem(Tr("Nombre incorrect : ")) + trimmed;
        return edit;
      }
      if (!DbfNumberFits(value, field.length, field.decimals)) {
        edit.refusal = trimmed + Oem(Tr(" ne tient pas dans le champ ")) + field.name + " (" +
                       Width(field.length) + "," + Width(field.decimals) + ")";
        return edit;
      }
      edit.text = TrimBlanks(FormatDbfNumber(value, field.length, field.decimals));
      break;
    }
    case 'L': {
      // An empty logical cell is stored as "F".
      const char c = trimmed.empty() ? 'F' : trimmed.front();
      if (trimmed.size() > 1 || std::string_view("TtYyFfNn").find(c) == std::string_view::npos) {
        edit.refusal = Oem(Tr("Valeur logique incorrecte (T, F, Y ou N) : ")) + trimmed;
        return edit;
      }
      edit.text = std::string_view("TtYy").find(c) != std::string_view::npos ? "T" : "F";
      break;
    }
    case 'D': {
      edit.text = DateDigits(trimmed);
      // DateDigits marks an unreadable date with a leading blank. An empty typed date is accepted
      // with whatever DateDigits gives for it.
      if (!trimmed.empty() && edit.text.front() == ' ') {
        edit.refusal = Oem(Tr("Date incorrecte (AAAA-MM-JJ) : ")) + trimmed;
        return edit;
      }
      break;
    }
    case 'M':
      edit.refusal = Oem(Tr("Un champ mémo ne se modifie pas ici."));
      return edit;
    default: {
      std::string text(typed);
      // Leading blanks are kept and count toward the length. An all-blank text becomes empty,
      // because npos + 1 wraps to 0.
      text.erase(text.find_last_not_of(' ') + 1);
      if (text.size() > static_cast<size_t>(field.length)) {
        edit.refusal = Oem(Tr("Texte trop long pour le champ ")) + field.name + " (" +
                       Width(field.length) + Oem(Tr(" caractères)"));
        return edit;
      }
      edit.text = text;
      break;
    }
  }
  edit.ok = true;
  return edit;
}

}  // namespace zod9

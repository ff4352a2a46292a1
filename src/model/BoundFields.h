#pragma once
// Number fields of a dialog bound to model values: shown in display units,
// read back so that a field the user left alone keeps its exact value.

#include <string>
#include <vector>

#include "base/TextConversion.h"
#include "config/Settings.h"
#include "model/FormFields.h"

namespace zod9 {

struct TBoundNumber {
  std::string name;
  std::string label;  // UTF-8 literal of the program's text
  TQuantity quantity = TQuantity::Plain;
  std::string plainUnit;  // code page 850 unit of a plain value
  Real* value = nullptr;
};

inline Ui::TFormField BoundField(const TSettings& s, const TBoundNumber& n) {
  return EditField(n.name, DialogText(s, n.label));
}

inline void ShowBound(const TSettings& s, Ui::TForm& form, TShownTexts& shown,
                      const std::vector<TBoundNumber>& numbers) {
  for (const TBoundNumber& n : numbers) {
    Ui::TFormField* field = form.Field(n.name);
    if (!field) continue;
    field->unit = n.quantity == TQuantity::Plain ? ToDisplayText(s, n.plainUnit)
                                                 : QuantityUnit(s, n.quantity);
    shown.Show(s, form, n.name, n.quantity, *n.value);
  }
}

inline void StoreBound(const TSettings& s, const Ui::TForm& form, const TShownTexts& shown,
                       const std::vector<TBoundNumber>& numbers) {
  for (const TBoundNumber& n : numbers)
    if (form.Field(n.name)) *n.value = shown.Read(s, form, n.name, n.quantity);
}

}  // namespace zod9

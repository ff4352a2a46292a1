#pragma once
// Helpers for the record dialogs: fields in display units and texts, and
// reading them back so that a field whose text the user left alone keeps
// the exact value it showed (no round trip through the display format or
// the English units).

#include <map>
#include <string>

#include "model/ShaftModel.h"
#include "platform/Ui.h"

namespace zod9 {

struct TSettings;

// How a model value is shown in a field.
enum class TQuantity {
  Plain,     // as is (factors, kg, kg·m², kg/dm³, degrees)
  Length,    // mm or inch
  Force,     // N or lbf
  LineLoad,  // N/mm or lbf/in
  Moment,    // model N·mm, shown N·m or lbf·in
  Stress,    // N/mm² or psi
};

std::string QuantityUnit(const TSettings& s, TQuantity q);  // display text (UTF-8)
std::string FormatQuantity(const TSettings& s, TQuantity q, Real value);
Real ParseQuantity(const TSettings& s, TQuantity q, const std::string& text);

// The texts a dialog showed, by field name.
class TShownTexts {
 public:
  void Clear() { shown_.clear(); }
  // Sets the field's text to the value and remembers it.
  void Show(const TSettings& s, Ui::TForm& form, const std::string& name, TQuantity q, Real value);
  // The field's value: exactly the value shown when its text is still the
  // one shown, else the typed text converted.
  Real Read(const TSettings& s, const Ui::TForm& form, const std::string& name, TQuantity q) const;
  // Whether the user changed the field's text since it was shown.
  bool Changed(const Ui::TForm& form, const std::string& name) const;

 private:
  struct TShown {
    std::string text;
    Real value = 0;
  };
  std::map<std::string, TShown> shown_;
};

// A code page 850 text for a dialog.
std::string DialogText(const TSettings& s, const std::string& utf8Literal);

Ui::TFormField EditField(std::string name, std::string label, std::string unit = {});
Ui::TFormField ButtonField(std::string name, std::string caption);
Ui::TFormField LabelField(std::string name, std::string text);

// A designation typed in a dialog, in code page 850, cut to 10 characters.
std::string DesignationFromField(const Ui::TForm& form, const std::string& name);
inline constexpr int kDesignationLength = 10;

}  // namespace zod9

/*
 * Converts model values to and from the text of dialog fields in the user's display units, and
 * remembers what each field showed. Show formats a value and stores both its text and its exact
 * value under the field name. Read returns the stored value while the text is unchanged, and
 * parses only edited text. This way an untouched field loses nothing to six-digit formatting or
 * unit conversion. Changed uses the same comparison. The remaining helpers build form fields and
 * cut designations.
 */
#include "model/FormFields.h"

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "base/TextConversion.h"
#include "base/Units.h"
#include "config/Settings.h"

namespace zod9 {

std::string QuantityUnit(const TSettings& s, TQuantity q) {
  switch (q) {
    case TQuantity::Length:
      return ToDisplayText(s, LengthUnit(s));
    case TQuantity::Force:
      return ToDisplayText(s, ForceUnit(s));
    case TQuantity::LineLoad:
      return ToDisplayText(s, LineLoadUnit(s));
    case TQuantity::Moment:
      return ToDisplayText(s, MomentUnit(s));
    case TQuantity::Stress:
      return ToDisplayText(s, StressUnit(s));
    case TQuantity::Plain:
      // Plain quantities have no unit text, so an empty string is returned.
      break;
  }
  return {};
}

namespace {
Real ToDisplay(const TSettings& s, TQuantity q, Real value) {
  switch (q) {
    case TQuantity::Length:
      return ToDisplayLength(s, value);
    case TQuantity::Force:
      return ToDisplayForce(s, value);
    case TQuantity::LineLoad:
      return ToDisplayLineLoad(s, value);
    case TQuantity::Moment:
      // Model moments are in N·mm; dividing by 1000 gives N·m before the display conversion, so
      // 25000 N·mm shows as 25.
      return ToDisplayMoment(s, value / 1000);
    case TQuantity::Stress:
      return ToDisplayStress(s, value);
    case TQuantity::Plain:
      break;
  }
  return value;
}
}  // namespace

std::string FormatQuantity(const TSettings& s, TQuantity q, Real value) {
  // Six significant digits: the field shows what the designer typed.
  return FormatSig6(s, ToDisplay(s, q, value));
}

Real ParseQuantity(const TSettings& s, TQuantity q, const std::string& text) {
  switch (q) {
    case TQuantity::Length:
      return ParseLength(s, text);
    case TQuantity::Force:
      return ParseForce(s, text);
    case TQuantity::LineLoad:
      return ParseLineLoad(s, text);
    case TQuantity::Moment:
      // This is the inverse of the display step: 25 typed in N·m becomes 25000 N·mm in the model.
      return ParseMoment(s, text) * 1000;
    case TQuantity::Stress:
      return ParseStress(s, text);
    case TQuantity::Plain:
      break;
  }
  // A plain quantity is parsed as a bare number with no unit conversion.
  return ParseReal(text);
}

void TShownTexts::Show(const TSettings& s, Ui::TForm& form, const std::string& name, TQuantity q,
                       Real value) {
  Ui::TFormField* field = form.Field(name);
  // For a field the form lacks, nothing is shown and nothing is remembered.
  if (!field) return;
  field->text = FormatQuantity(s, q, value);
  shown_[name] = {field->text, value};
}

Real TShownTexts::Read(const TSettings& s, const Ui::TForm& form, const std::string& name,
                       TQuantity q) const {
  const Ui::TFormField* field = form.Field(name);
  // A field the form lacks reads as 0.
  if (!field) return 0;
  const auto it = shown_.find(name);
  // If 1.234567 was shown as 1.23457 and left alone, 1.234567 comes back rather than 1.23457.
  if (it != shown_.end() && it->second.text == field->text) return it->second.value;
  return ParseQuantity(s, q, field->text);
}

bool TShownTexts::Changed(const Ui::TForm& form, const std::string& name) const {
  const Ui::TFormField* field = form.Field(name);
  if (!field) return false;
  const auto it = shown_.find(name);
  // A field that was never shown counts as changed.
  return it == shown_.end() || it->second.text != field->text;
}

std::string DialogText(const TSettings& s, const std::string& utf8Literal) {
  // The literal is turned into code page 850 first, then into display text.
  return ToDisplayText(s, Oem(utf8Literal));
}

Ui::TFormField EditField(std::string name, std::string label, std::string unit) {
  Ui::TFormField f;
  f.name = std::move(name);
  f.label = std::move(label);
  f.unit = std::move(unit);
  return f;
}

Ui::TFormField ButtonField(std::string name, std::string caption) {
  Ui::TFormField f;
  f.kind = Ui::TFieldKind::Button;
  f.name = std::move(name);
  f.label = std::move(caption);
  return f;
}

Ui::TFormField LabelField(std::string name, std::string text) {
  Ui::TFormField f;
  f.kind = Ui::TFieldKind::Label;
  f.name = std::move(name);
  f.label = std::move(text);
  return f;
}

std::string DesignationFromField(const Ui::TForm& form, const std::string& name) {
  const Ui::TFormField* field = form.Field(name);
  if (!field) return {};
  std::string stored = ToStoredText(field->text);
  // A longer designation loses its tail beyond kDesignationLength.
  if (stored.size() > static_cast<size_t>(kDesignationLength)) stored.resize(kDesignationLength);
  return stored;
}

}  // namespace zod9

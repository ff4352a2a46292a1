#include "shell/OperatingData.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "base/Units.h"
#include "calc/BearingLife.h"
#include "messages/HelpNumbers.h"
#include "messages/HelpTexts.h"
#include "messages/Messages.h"
#include "model/FormFields.h"
#include "shell/BearingChoice.h"
#include "shell/Calculation.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

// The accepted range of each number in model units (n in 1/min): a value
// outside cannot be an operating condition of a rolling bearing.
struct TOperatingRange {
  Real min;
  Real max;
};
constexpr TOperatingRange kRanges[kOpNumberCount] = {
    {0, 1e9L},     // Fr min, N
    {0.1L, 1e6L},  // n, 1/min
    {-100, 300},   // theta, degrees C
    {1, 1e5L},     // nominal viscosity at 40 degrees C, mm2/s
    {0.01L, 100},  // a23 entered
};

Real ModelValue(const TShaftModel& m, int k, int field) {
  const TRollingBearing& b = m.Supports.Bearings[k];
  switch (field) {
    case kOpFrMin:
      return b.FrMin;
    case kOpSpeed:
      return m.Drive.Speed * 60;
    case kOpTheta:
      return b.Theta;
    case kOpViscosity:
      return b.NuN;
    default:
      return b.a23;
  }
}

void SetModelValue(TShaftModel& m, int k, int field, Real value) {
  TRollingBearing& b = m.Supports.Bearings[k];
  switch (field) {
    case kOpFrMin:
      b.FrMin = value;
      break;
    case kOpSpeed:
      m.Drive.Speed = value / 60;
      break;
    case kOpTheta:
      b.Theta = value;
      break;
    case kOpViscosity:
      b.NuN = value;
      break;
    default:
      b.a23 = value;
      break;
  }
}

// A model value in its field's display unit.
Real Displayed(const TSettings& s, int field, Real value) {
  if (field == kOpFrMin) return ToDisplayForce(s, value);
  if (field == kOpTheta) return ToDisplayTemperature(s, value);
  return value;
}

std::string FormatField(const TSettings& s, int field, Real value) {
  if (field == kOpFrMin) return FormatForceSig(s, value);
  if (field == kOpTheta) return FormatTemperatureSig(s, value);
  return FormatSig(s, value);
}

// As the dialog reads a field: a text that is not a number gives 0.
Real ParseField(const TSettings& s, int field, const std::string& text) {
  if (field == kOpFrMin) return ParseForce(s, text);
  if (field == kOpTheta) return ParseTemperature(s, text);
  return ParseReal(text);
}

bool TryParseField(const TSettings& s, int field, const std::string& text, Real& value) {
  Real shown = 0;
  if (!TryParseReal(text, shown)) return false;
  if (field == kOpFrMin) {
    value = FromDisplayForce(s, shown);
  } else if (field == kOpTheta) {
    value = FromDisplayTemperature(s, shown);
  } else {
    value = shown;
  }
  return std::isfinite(value);
}

void ShowFields(const Workspace& ws, int k, Ui::TOperatingData& d, TOperatingTexts& shown) {
  const TSettings& s = ws.settings;
  shown = ShowOperatingData(s, ws.model, k);
  d.frMin = shown.numbers[kOpFrMin];
  d.speed = shown.numbers[kOpSpeed];
  d.theta = shown.numbers[kOpTheta];
  d.viscosity = shown.numbers[kOpViscosity];
  d.a23 = shown.numbers[kOpA23];
  d.a23Mode = shown.a23Mode;
  d.reliability = shown.reliability;
  for (int i = 0; i < 4; ++i)
    d.labels[static_cast<size_t>(i)] = OperatingLabel(s, i) + " " + OperatingUnit(s, i);
}

TOperatingTexts Typed(const Ui::TOperatingData& d) {
  TOperatingTexts t;
  t.numbers = {d.frMin, d.speed, d.theta, d.viscosity, d.a23};
  t.a23Mode = d.a23Mode;
  t.reliability = d.reliability;
  return t;
}

}  // namespace

std::string OperatingLabel(const TSettings& s, int field) {
  switch (field) {
    case kOpFrMin:
      return DialogText(s, Tr("La moindre force radiale Fr min"));
    case kOpSpeed:
      return DialogText(s, Tr("nombre de tours moyenne n"));
    case kOpTheta:
      return DialogText(s, Tr("Température de service theta"));
    case kOpViscosity:
      return DialogText(s, Tr("Viscosité nominale du lubrifiant à") + " 40°C");
    default:
      return "a23";
  }
}

std::string OperatingUnit(const TSettings& s, int field) {
  switch (field) {
    case kOpFrMin:
      return ToDisplayText(s, ForceUnit(s));
    case kOpSpeed:
      return "1/min";
    case kOpTheta:
      return ToDisplayText(s, TemperatureUnit(s));
    case kOpViscosity:
      return ToDisplayText(s, ViscosityUnit(s));
    default:
      return {};
  }
}

TOperatingTexts ShowOperatingData(const TSettings& s, const TShaftModel& m, int k) {
  TOperatingTexts t;
  for (int i = 0; i < kOpNumberCount; ++i)
    t.numbers[static_cast<size_t>(i)] = FormatField(s, i, ModelValue(m, k, i));
  const TRollingBearing& b = m.Supports.Bearings[k];
  t.a23Mode = b.A23Mode == 2 || b.A23Mode == kModifiedLifeMode ? b.A23Mode : 1;
  t.reliability = b.Reliability >= 1 && b.Reliability <= 6 ? b.Reliability : 1;
  return t;
}

void StoreOperatingData(const TSettings& s, TShaftModel& m, int k, const TOperatingTexts& shown,
                        const TOperatingTexts& typed) {
  for (int i = 0; i < kOpNumberCount; ++i) {
    const std::string& text = typed.numbers[static_cast<size_t>(i)];
    if (text != shown.numbers[static_cast<size_t>(i)])
      SetModelValue(m, k, i, ParseField(s, i, text));
  }
  TRollingBearing& b = m.Supports.Bearings[k];
  b.A23Mode = static_cast<Code>(typed.a23Mode);
  b.Reliability = static_cast<Code>(typed.reliability);
}

std::string OperatingRefusal(const TSettings& s, int field, const TOperatingTexts& shown,
                             const TOperatingTexts& typed) {
  if (field < 0 || field >= kOpNumberCount) return {};
  const size_t i = static_cast<size_t>(field);
  if (typed.numbers[i] == shown.numbers[i]) return {};
  if (field == kOpA23 && typed.a23Mode != 2) return {};
  const TOperatingRange range = kRanges[i];
  Real value = 0;
  const bool number = TryParseField(s, field, typed.numbers[i], value);
  if (number && value >= range.min && value <= range.max) return {};
  const std::string label = ToStoredText(OperatingLabel(s, field));
  const std::string rangeText = Oem(Tr("prompt", "Donnée valide: ")) +
                                FormatSig(s, Displayed(s, field, range.min)) + " .. " +
                                FormatSig(s, Displayed(s, field, range.max)) + " !";
  if (number) return label + " : " + rangeText;
  return label + " : " + Oem(Tr("prompt", "Présentation non valide ")) + "\"" +
         ToStoredText(typed.numbers[i]) + "\" ! " + rangeText;
}

Real ComputedA23(const TBearingRun& run, int k) {
  TRollingBearing& b = run.model.Supports.Bearings[k];
  const Code mode = b.A23Mode;
  b.A23Mode = 1;
  BearingLife(run, k, 2, 1, run.model.Drive.Speed * 60, 0, 0);
  b.A23Mode = mode;
  return b.a23;
}

int ChooseSupport(Workspace& ws, int preselected) {
  const int code = ws.model.Supports.Kind;
  if (code < 2 || code > 6) {
    ws.messages.AbortFlag = true;
    return 0;
  }
  int count = 2;
  if (code == 3) {
    SetChoice(ws, 1, Oem(Tr("palier gauche")));
    SetChoice(ws, 2, Oem(Tr("palier droit")));
  } else {
    const char* names[] = {"palier fixe A", "palier libre B", "palier libre C", "palier libre D",
                           "palier libre E"};
    count = code == 2 ? 2 : code - 1;
    for (int i = 1; i <= count; ++i) SetChoice(ws, i, Oem(Tr(names[i - 1])));
  }
  ws.messages.HelpNumber = help::BearingSupport;
  int k = preselected >= 1 && preselected <= count ? preselected : 1;
  SelectFromList(ws, Oem(Tr("choisir palier..")), count, k);
  return ws.messages.AbortFlag ? 0 : k;
}

int EditOperatingData(Workspace& ws, int s) {
  TShaftModel& m = ws.model;
  if (!m.ResultsValid) {
    Calculate(ws, false);
    // A bearing whose life is not known yet is what this dialog is for:
    // only a run that gave no results ends here.
    if (ws.messages.AbortFlag && !m.ResultsValid) return 0;
    ws.messages.AbortFlag = false;
  }
  const int k = ChooseSupport(ws, s);
  if (k == 0) return 0;
  ws.messages.HelpNumber = help::OperatingData;
  Ui::TOperatingData d;
  d.caption = Tr("DONNEES D'OPERATION");
  if (ws.settings.HelpLevel >= 1) {
    const int hints[6] = {help::BearingFrMin,     help::BearingSpeed, help::BearingTemperature,
                          help::BearingViscosity, help::BearingA23,   help::BearingReliability};
    for (size_t i = 0; i < 6; ++i) d.hints[i] = HelpText(ws.settings, ws.messages, hints[i]);
  }
  // The texts last shown: a field the user leaves alone keeps its value.
  auto shown = std::make_shared<TOperatingTexts>();
  ShowFields(ws, k, d, *shown);
  d.computeA23 = [&ws, k, shown](Ui::TOperatingData& f) {
    StoreOperatingData(ws.settings, ws.model, k, *shown, Typed(f));
    const TCalcInputs inputs = CalcInputs(ws);
    std::vector<std::string> boxes;
    const Real a23 = ComputedA23({ws.model, ws.messages, inputs, boxes}, k);
    for (const std::string& box : boxes) ShowError(ws, box);
    f.a23 = FormatSig(ws.settings, a23);
    // The model now holds what the fields say.
    *shown = Typed(f);
  };
  d.switchUnits = [&ws, k, shown](Ui::TOperatingData& f) {
    StoreOperatingData(ws.settings, ws.model, k, *shown, Typed(f));
    ws.settings.UnitSystem = ws.settings.UnitSystem == 1 ? 0 : 1;
    ShowFields(ws, k, f, *shown);
  };
  if (!ws.ui.EditOperatingData(d)) {
    ws.messages.AbortFlag = true;
    return 0;
  }
  StoreOperatingData(ws.settings, m, k, *shown, Typed(d));
  m.Modified = true;
  // The speed and the bearings' data changed: the model is calculated
  // again, so that the results and the message list are those of the data
  // just entered. A bearing still waiting for its data is a finding, not a
  // cancel.
  if (m.ResultsValid) UndoDerivedLoads(m);
  m.ResultsValid = false;
  Calculate(ws, false);
  ws.messages.AbortFlag = false;
  return k;
}

void BearingMenu(Workspace& ws) {
  TShaftModel& m = ws.model;
  if (m.Supports.Kind == 1) {
    ShowMessageText(ws, Oem(Tr("Pas de palier à roulement pour des encastrements !")));
    return;
  }
  int s = 1;
  int item = 1;
  for (;;) {
    SetChoice(ws, 1, Oem(Tr("input des données de palier")));
    SetChoice(ws, 2, Oem(Tr("choix des paliers de la base des données")));
    SetChoice(ws, 3, Oem(Tr("Remettre tout")));
    SetChoice(ws, 4, Oem(Tr("retourner")));
    ws.messages.HelpNumber = help::BearingMenu;
    SelectFromList(ws, Oem(Tr("Choisissez, s.v.p. ...")), 4, item);
    if (ws.messages.AbortFlag || item == 4) return;
    const int code = m.Supports.Kind;
    if (item == 1) {
      const int k = EditOperatingData(ws, s);
      if (ws.messages.AbortFlag) return;
      s = k;
      item = 2;
    } else if (item == 2) {
      const int k = ChooseSupport(ws, s);
      if (k == 0) return;
      ChooseSupportBearing(ws, k);
      if (ws.messages.AbortFlag) return;
      if ((k == 2 && (code == 2 || code == 3)) || (k == 3 && code >= 4)) return;
      if (k == 1 || (k == 2 && code >= 4)) s = k + 1;
      item = 1;
    } else {
      if (!AskYesNoCancel(ws, Oem(Tr("effacer palier à roulement ?")))) {
        if (ws.messages.AbortFlag) return;
        continue;
      }
      for (int b = 1; b <= kSupportCount; ++b) {
        TRollingBearing& bearing = m.Supports.Bearings[b];
        bearing.CatalogueCode = 0;
        bearing.Designation.clear();
        bearing.d = 0;
      }
      m.Modified = true;
    }
  }
}

}  // namespace zod9

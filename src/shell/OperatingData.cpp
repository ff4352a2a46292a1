#include "shell/OperatingData.h"

#include <cmath>

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "base/Units.h"
#include "calc/BearingLife.h"
#include "messages/HelpNumbers.h"
#include "messages/HelpTexts.h"
#include "messages/Messages.h"
#include "shell/BearingChoice.h"
#include "shell/Calculation.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

void ShowFields(Workspace& ws, int k, Ui::TOperatingData& d) {
  const TSettings& s = ws.settings;
  const TShaftModel& m = ws.model;
  const TRollingBearing& b = m.Supports.Bearings[k];
  d.frMin = FormatForceSig(s, b.FrMin);
  d.speed = FormatSig(s, m.Drive.Speed * 60);
  d.theta = FormatTemperatureSig(s, b.Theta);
  d.viscosity = FormatSig(s, b.NuN);
  d.a23 = FormatSig(s, b.a23);
  d.a23Mode = b.A23Mode == 2 ? 2 : 1;
  d.reliability = b.Reliability >= 1 && b.Reliability <= 6 ? b.Reliability : 1;
  auto label = [&s](const std::string& text, const std::string& unit) {
    return ToDisplayText(s, text + " " + unit);
  };
  d.labels = {
      label(Oem(Tr("La moindre force radiale Fr min")), ForceUnit(s)),
      label(Oem(Tr("nombre de tours moyenne n")), "1/min"),
      label(Oem(Tr("Température de service theta")), TemperatureUnit(s)),
      label(Oem(Tr("Viscosité nominale du lubrifiant à")) + Oem(" 40°C"), ViscosityUnit(s))};
}

// The fields back into the model, without range checks.
void StoreFields(Workspace& ws, int k, const Ui::TOperatingData& d) {
  const TSettings& s = ws.settings;
  TShaftModel& m = ws.model;
  TRollingBearing& b = m.Supports.Bearings[k];
  b.FrMin = ParseForce(s, d.frMin);
  m.Drive.Speed = ParseReal(d.speed) / 60;
  b.Theta = ParseTemperature(s, d.theta);
  b.NuN = ParseReal(d.viscosity);
  b.a23 = ParseReal(d.a23);
  b.A23Mode = static_cast<Code>(d.a23Mode);
  b.Reliability = static_cast<Code>(d.reliability);
}

}  // namespace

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
  ShowFields(ws, k, d);
  d.computeA23 = [&ws, k](Ui::TOperatingData& f) {
    StoreFields(ws, k, f);
    TRollingBearing& b = ws.model.Supports.Bearings[k];
    const Code mode = b.A23Mode;
    b.A23Mode = 1;
    BearingLife(ws, k, 2, 1, ws.model.Drive.Speed * 60, 0, 0);
    b.A23Mode = mode;
    f.a23 = FormatSig(ws.settings, b.a23);
  };
  d.switchUnits = [&ws, k](Ui::TOperatingData& f) {
    StoreFields(ws, k, f);
    ws.settings.UnitSystem = ws.settings.UnitSystem == 1 ? 0 : 1;
    ShowFields(ws, k, f);
  };
  if (!ws.ui.EditOperatingData(d)) {
    ws.messages.AbortFlag = true;
    return 0;
  }
  StoreFields(ws, k, d);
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

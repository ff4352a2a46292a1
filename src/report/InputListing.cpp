#include "report/InputListing.h"

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/TextFields.h"
#include "base/Units.h"
#include "messages/ErrorTexts.h"
#include "report/ErrorReport.h"
#include "report/LayoutStyle.h"
#include "report/OutputChannel.h"
#include "shell/Workspace.h"

namespace zod9 {

void WriteInputListing(Workspace& ws) {
  if (ws.messages.FatalFlag) {
    ShowErrorList(ws);
    return;
  }
  const TShaftModel& m = ws.model;
  const TSettings& s = ws.settings;
  SetShaftHeaderLines(ws, ProgramHeading() + "  -  " + "Calcul d'arbre", 0);
  OutputOpen(ws, 0, std::string(kShortName) + "input.txt");
  if (ws.messages.AbortFlag) return;
  SetRepeatHeader(ws, false);
  RewriteOutput(ws);
  PageHeader(ws, true, 0);
  auto line = [&ws](const std::string& text) { ReportLine(ws, text); };
  auto count = [&](const char* label, int n) { line(Oem(label) + ":" + IntText(n)); };
  line(m.Title.drawingName + "    Nr.: " + m.Title.drawingNumber);
  line("");
  line("Arbre");
  count("No. des Parties d'arbre", m.SectionCount);
  count("No. des Masses rapportées", m.AddedMasses.count);
  count("No. des Zone d'entaille", m.NotchZones.count);
  line("Simple Charge: ");
  count("Forces", m.PointForces.count);
  count("Charge linéaire", m.LineLoads.count);
  count("Moment de flexion", m.BendingMoments.count);
  count("Moments d'un couple", m.Torques.count);
  count("Forces axials", m.AxialForces.count);
  line("Complexe Charge:");
  count("Roues cylindriques", m.GearLoads.count);
  line("PLACEMENT DES PALIERS");
  line(ThickRule(s));
  const TSupportSet& sup = m.Supports;
  const std::string length = LengthUnit(s);
  if (sup.Kind == 1) {
    line(Oem("Encastrement à x = ") + FormatLengthSig(s, sup.xClamp) + length);
  } else if (sup.Kind == 3) {
    line(Oem("A. Gauche(s) appui mobile libre à xA = ") + FormatLengthSig(s, sup.xA));
    line(Oem("B. Droite(s) appui mobile libre à xB = ") + FormatLengthSig(s, sup.xB));
  } else {
    line(Oem("A. Fixe appui mobile libre à xA = ") + FormatLengthSig(s, sup.xA));
    line(Oem("B. Translatable(s) appui mobile libre à  xB = ") + FormatLengthSig(s, sup.xB));
    const Real xs[] = {sup.xC, sup.xD, sup.xE};
    for (int k = 0; k < sup.Kind - 3 && k < 3; ++k) {
      const char letter = static_cast<char>('C' + k);
      line(std::string(1, letter) + Oem(". Translatable(s) appui mobile libre à x") + letter +
           " = " + FormatLengthSig(s, xs[k]));
    }
  }
  line(ThinRule(s));
  PageEnd(ws);
  SetRepeatHeader(ws, true);
  OutputClose(ws);
}

}  // namespace zod9

/*
 * Writes the input listing as plain report lines: drawing name and number, the counts of sections,
 * added masses, notch zones and each load kind, then the positions of the supports. Repeating page
 * headers are switched off while it is written and switched back on before the output closes, so
 * later reports get them again.
 */
#include "report/InputListing.h"

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/TextFields.h"
#include "base/Translation.h"
#include "base/Units.h"
#include "messages/ErrorTexts.h"
#include "report/ErrorReport.h"
#include "report/LayoutStyle.h"
#include "report/OutputChannel.h"
#include "report/ReportText.h"

namespace zod9 {

void WriteInputListing(const TReportChannel& ch, const TShaftModel& model) {
  // After a fatal message the list dialog is shown and no listing file is opened.
  if (ch.io.messages.FatalFlag) {
    ShowErrorList(ch.io, ch.settings);
    return;
  }
  const TShaftModel& m = model;
  const TSettings& s = ch.settings;
  SetShaftHeaderLines(ch, ProgramHeading() + "  -  " + OemTr("Calcul d'arbre"), 0);
  OutputOpen(ch, 0, std::string(kShortName) + "input.txt");
  if (ch.io.messages.AbortFlag) return;
  SetRepeatHeader(ch, false);
  RewriteOutput(ch);
  PageHeader(ch, true, 0);
  auto line = [&ch](const std::string& text) { ReportLine(ch, text); };
  // Each count is written as label, colon and number with no space, for example "Forces:3".
  auto count = [&](const char* label, int n) { line(OemTr(label) + ":" + IntText(n)); };
  line(m.Title.drawingName + OemTr("    Nr.: ") + m.Title.drawingNumber);
  line("");
  line(OemTr("Arbre"));
  count("No. des Parties d'arbre", m.SectionCount);
  count("No. des Masses rapportées", m.AddedMasses.count);
  count("No. des Zone d'entaille", m.NotchZones.count);
  line(OemTr("Simple Charge: "));
  count("Forces", m.PointForces.count);
  count("Charge linéaire", m.LineLoads.count);
  count("Moment de flexion", m.BendingMoments.count);
  count("Moments d'un couple", m.Torques.count);
  count("Forces axials", m.AxialForces.count);
  line(OemTr("Complexe Charge:"));
  count("Roues cylindriques", m.GearLoads.count);
  line(OemTr("PLACEMENT DES PALIERS"));
  line(ThickRule(s));
  const TSupportSet& sup = m.Supports;
  const std::string length = LengthUnit(s);
  // Kind 1 is a clamp with one position and the length unit. Kind 3 lists supports A and B. Every
  // other kind lists A and B and then Kind - 3 further supports, capped at C, D and E: kind 5 adds
  // C and D, and kind 2 adds none.
  if (sup.Kind == 1) {
    line(OemTr("Encastrement à x = ") + FormatLengthSig(s, sup.xClamp) + length);
  } else if (sup.Kind == 3) {
    line(OemTr("A. Gauche(s) appui mobile libre à xA = ") + FormatLengthSig(s, sup.xA));
    line(OemTr("B. Droite(s) appui mobile libre à xB = ") + FormatLengthSig(s, sup.xB));
  } else {
    line(OemTr("A. Fixe appui mobile libre à xA = ") + FormatLengthSig(s, sup.xA));
    line(OemTr("B. Translatable(s) appui mobile libre à  xB = ") + FormatLengthSig(s, sup.xB));
    const Real xs[] = {sup.xC, sup.xD, sup.xE};
    for (int k = 0; k < sup.Kind - 3 && k < 3; ++k) {
      const char letter = static_cast<char>('C' + k);
      line(OemTr(std::string(1, letter) + ". Translatable(s) appui mobile libre à x" + letter +
                 " = ") +
           FormatLengthSig(s, xs[k]));
    }
  }
  line(ThinRule(s));
  PageEnd(ch);
  // Restored before closing so that the reports that follow repeat their headers.
  SetRepeatHeader(ch, true);
  OutputClose(ch);
}

}  // namespace zod9

/*
 * Asks for a position x on the shaft, finds the station that contains it, and writes a one-page
 * report of that station's results. Five quantities each get two lines: the resultant with its
 * direction, then the xy and xz components. These are followed by shear, tension, equivalent
 * stress, torsion, torque and safety. In stress mode 4, a block of DIN 743 values from
 * input.dinValues follows. The header lines are set before OutputOpen, and each line is written
 * with ReportLine.
 */
#include "report/ValuesAtPosition.h"

#include <algorithm>

#include "base/CodePage.h"
#include "base/MathConstants.h"
#include "base/NumberFormat.h"
#include "base/TextFields.h"
#include "base/Translation.h"
#include "base/Units.h"
#include "calc/StationGrid.h"
#include "calc/Stresses.h"
#include "platform/ValuePrompts.h"
#include "report/ErrorReport.h"
#include "report/OutputChannel.h"
#include "report/ReportText.h"

namespace zod9 {

namespace {

// Member pointers let one loop read the four values of each quantity from the same station record.
struct TQuantity {
  const char* label;
  Real TStationResult::*xy;
  Real TStationResult::*xz;
  Real TStationResult::*resultant;
  Real TStationResult::*direction;
};

}  // namespace

void WriteValuesAtPosition(const TReportChannel& ch, const TValuesAtPositionInput& input) {
  if (ch.io.messages.AbortFlag) return;
  const TShaftModel& m = input.model;
  const TShaftResults& r = input.results;
  const TSettings& s = ch.settings;
  const Real x0 = m.Sections[1].x0;
  // The proposed position is the middle of the shaft, and the prompt limits x to the shaft's
  // length.
  Real x = x0 + m.TotalLength / 2;
  ch.io.messages.HelpNumber = 0;
  ReadLength(ch.io, OemTr("x-Coordonnée"), x, x0, x0 + m.TotalLength);
  if (ch.io.messages.AbortFlag) return;
  // The first line shows the station's index and its range, X ± Dx/2. For example, Dx = 10 and X =
  // 105 give "x=100 .. 110".
  const int i = StationOf(r.Geometry, x);
  const TStationResult& st = r.Station(i);

  SetShaftHeaderLines(ch, ProgramHeading() + "  " + OemTr("Calcul additionel"), 0);
  OutputOpen(ch, 0, ch.dataFileName + ".txt");
  if (ch.io.messages.AbortFlag) return;
  RewriteOutput(ch);
  PageHeader(ch, true, 0);
  const auto line = [&ch](const std::string& text) { ReportLine(ch, text); };

  const std::string length = LengthUnit(s), degree = AngleUnit(s);
  const Real half = r.Dx / 2;
  line(OemTr("Données pour Position x = ") + FormatLengthSig(s, x) + " " + length +
       "   (i=" + IntText(i) + "/" + IntText(r.StationCount) +
       ", x=" + FormatLengthSig(s, st.X - half) + " .. " + FormatLengthSig(s, st.X + half) + ")");
  line("");

  // Each quantity in the model's units, shown in the display units.
  struct TShown {
    TQuantity q;
    std::string (*format)(const TFormatSettings&, Real);
    std::string unit;
  };
  // Moments are divided by 1000 before formatting, and slope angles are converted from radians to
  // degrees.
  const auto moment = [](const TFormatSettings& t, Real nmm) {
    return FormatMomentSig(t, nmm / 1000);
  };
  const auto angle = [](const TFormatSettings& t, Real rad) {
    return FormatSig(t, rad * 180 / kPi);
  };
  const TShown shown[] = {
      {{"Force de cisaillement : ", &TStationResult::Qxy, &TStationResult::Qxz, &TStationResult::Q,
        &TStationResult::PhiQ},
       FormatForceSig,
       ForceUnit(s)},
      {{"Moment de flexion : ", &TStationResult::Mxy, &TStationResult::Mxz, &TStationResult::M,
        &TStationResult::PhiM},
       moment,
       MomentUnit(s)},
      {{"Angle de pliage : ", &TStationResult::SlopeXy, &TStationResult::SlopeXz,
        &TStationResult::Slope, &TStationResult::PhiSlope},
       angle,
       degree},
      {{"Flèche : ", &TStationResult::Wxy, &TStationResult::Wxz, &TStationResult::W,
        &TStationResult::PhiW},
       FormatLengthSig,
       length},
      {{"Contrainte de flexion : ", &TStationResult::SigBxy, &TStationResult::SigBxz,
        &TStationResult::SigB, &TStationResult::PhiSigB},
       FormatStressSig,
       StressUnit(s)},
  };
  // Each quantity prints two lines, first the resultant with its direction and then the xy and xz
  // components, all in its own unit.
  for (const TShown& q : shown) {
    const std::string label = OemTr(q.q.label);
    line(label + q.format(s, st.*(q.q.resultant)) + " " + q.unit + " " + OemTr("pour phi") + " = " +
         FormatSig(s, st.*(q.q.direction)) + " " + degree + " " + OemTr("du plan xy"));
    line(label + "xy = " + q.format(s, st.*(q.q.xy)) + " " + q.unit +
         "    xz = " + q.format(s, st.*(q.q.xz)) + " " + q.unit);
  }
  const std::string stress = StressUnit(s);
  line(OemTr("Contrainte au cisaill. : ") + FormatStressSig(s, st.Tau) + " " + stress);
  line(OemTr("Traction-/Tension de compression: ") + FormatStressSig(s, st.SigZ) + " " + stress);
  line(OemTr("Contrainte de comparaison: ") + FormatStressSig(s, st.SigV) + " " + stress + " " +
       OemTr("pour phi") + " = " + FormatSig(s, st.PhiSigV) + " " + degree + " " +
       OemTr("du plan xy"));
  line(OemTr("Torsion : ") + FormatSig(s, st.Twist) + " " + degree);
  line(OemTr("Moment d'un couple : ") + FormatMomentSig(s, st.T / 1000) + " " + MomentUnit(s));
  line(OemTr("Securite : ") + FormatSig(s, st.SD));

  // The DIN block is written only in stress mode 4 and only for a station index of 1 or more.
  if (m.Settings.StressMode == 4 && i >= 1) {
    const TDinStationValues v = input.dinValues(i);
    line("");
    line(OemTr("DIN 743 Parameter:"));
    const auto row = [&](const char* label, const char* symbol, const std::string& unit,
                         const std::string& value) {
      ReportRow4(ch, OemTr(label), symbol, unit, value);
    };
    const auto stressRow = [&](const char* label, const char* symbol, Real value) {
      row(label, symbol, stress, FormatStressSig(s, value));
    };
    // The diameters are those of the station itself, read by its index.
    row("shaft diameter", "d", length, FormatLengthSig(s, r.Geometry.De[static_cast<size_t>(i)]));
    row("inside diameter", "di", length, FormatLengthSig(s, r.Geometry.Di[static_cast<size_t>(i)]));
    stressRow("Element alternat.strength T/P", "Sig.zdWK", v.sigZdWK);
    stressRow("Element alternat.strength fléche", "Sig.bWK", v.sigBWK);
    stressRow("Element alternat.strength torsion", "tau tWK", v.tauTWK);
    stressRow("average tension T/P", "Sig.zdm", v.sigZm);
    stressRow("average tension fléche", "Sig.bm", v.sigBm);
    stressRow("average tension torsion", "tau.tm", v.tauTm);
    stressRow("average tension reference", "Sig.mv", v.sigMv);
    stressRow("amplitude tension T/P", "Sig.zda", v.sigZa);
    stressRow("amplitude tension fléche", "Sig.ba", v.sigBa);
    stressRow("amplitude tension torsion", "tau ta", v.tauTa);
    // The three psik rows share one label: the two that follow leave theirs empty and list only
    // their symbols.
    row("coeff. average tension", "psik zd", "", FormatSig(s, v.psiZ));
    row("", "psik b", "", FormatSig(s, v.psiB));
    row("", "psik t", "", FormatSig(s, v.psiT));
    stressRow("perm.amplitude tension T/P", "Sig.zdADK", v.sigZdADK);
    stressRow("perm.amplitude tension fléche", "Sig.bADK", v.sigBADK);
    stressRow("perm.amplitude tension torsion", "tau tADK", v.tauTADK);
    stressRow("Yield limit T/P", "Sig.zdFK", v.sigZdFK);
    stressRow("Yield limit fléche", "Sig.bFK", v.sigBFK);
    stressRow("Yield limit torsion", "tau tFK", v.tauTFK);
    row("Securite against endurance failure", "S A", "", FormatSig(s, st.SD));
    row("Securite against yield point", "S F", "", FormatSig(s, st.SF));
  }
  // The page is ended before the output is closed.
  PageEnd(ch);
  OutputClose(ch);
}

}  // namespace zod9

/*
 * Writes the whole shaft calculation report to an output channel. TReportWriter holds the channel,
 * settings, model and results for all sections. Its Write method opens the output, then runs a
 * fixed table of section methods in report order. Before each section it checks the abort flag and
 * names the section to an optional sink. An error section follows when messages were counted, and
 * the output is always closed at the end. Finite-element modes are solved at most once per writer
 * and shared by the bending and torsion sections. WriteBatchReport wraps the normal entry so that
 * no output device is asked for.
 */
#include "report/CalculationReport.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "base/TextFields.h"
#include "base/Translation.h"
#include "base/Units.h"
#include "calc/FiniteElementModes.h"
#include "calc/StationGrid.h"
#include "calc/TorsionalVibration.h"
#include "messages/Messages.h"
#include "report/BearingReport.h"
#include "report/DutyCycleReport.h"
#include "report/ErrorReport.h"
#include "report/LayoutStyle.h"
#include "report/OutputChannel.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"

namespace zod9 {

namespace {

// Converts the radian angles of gears and shaft slopes into degrees for display.
constexpr Real kDegPerRad = 180 / kPi;

// The pieces of a report that every section needs.
class TReportWriter {
 public:
  // Only references to the input, model and results are kept, so these must outlive the writer;
  // the channel itself is held by value.
  TReportWriter(const TReportChannel& ch, const TCalculationReportInput& input)
      : ch_(ch), input_(input), s_(ch.settings), m_(input.model), r_(input.results) {}

  // Returns true only when no abort happened before the output was closed or while closing it.
  bool Write(int device);

 private:
  // Number notations of the report.
  std::string F(Real v, int w, int d) const { return FormatFixed(s_, v, w, d); }
  // Each formatter takes a width w and a number of decimals d and converts the value into the unit
  // system of the settings.
  std::string L(Real v, int w, int d) const { return FormatLengthFixed(s_, v, w, d); }
  std::string N(Real v, int w, int d) const { return FormatForceFixed(s_, v, w, d); }
  std::string S(Real v, int w, int d) const { return FormatStressFixed(s_, v, w, d); }
  std::string Q(Real v, int w, int d) const { return FormatLineLoadFixed(s_, v, w, d); }
  // Model moments are N·mm; reports show N·m.
  std::string M(Real v, int w, int d) const { return FormatMomentFixed(s_, v * 0.001L, w, d); }
  std::string Sig(Real v) const { return FormatSig(s_, v); }
  std::string Lsig(Real v) const { return FormatLengthSig(s_, v); }
  std::string Nsig(Real v) const { return FormatForceSig(s_, v); }
  // Scales N·mm to N·m like M, so 250000 N·mm prints as 250 in the moment unit.
  std::string Msig(Real v) const { return FormatMomentSig(s_, v * 0.001L); }
  std::string Length() const { return LengthUnit(s_); }
  std::string Force() const { return ForceUnit(s_); }
  std::string Moment() const { return MomentUnit(s_); }
  std::string Stress() const { return StressUnit(s_); }
  std::string Degree() const { return AngleUnit(s_); }
  std::string YesNo(bool flag) const { return flag ? T("oui") : T("Non"); }
  // A text of the report in the language of the texts (code page 850).
  static std::string T(std::string_view french) { return OemTr(french); }
  // The context selects among translations of a French text that is used in several places.
  static std::string T(std::string_view context, std::string_view french) {
    return OemTr(context, french);
  }
  // "01-02": the boundary between sections i - 1 and i.
  static std::string Boundary(int i) { return IntZero(i - 1, 2) + "-" + IntZero(i, 2); }
  // The station interval around station i.
  std::string Interval(int i) const {
    // The segment around the station, within the shaft.
    const Real x = r_.Station(i).X;
    // The interval is clamped to the shaft ends. For example, with Dx = 10, the station at the
    // shaft start x = 0 shows 0..5.
    const Real start = r_.Station(0).X, end = r_.Station(r_.StationCount).X;
    return Lsig(std::max(x - r_.Dx / 2, start)) + ".." + Lsig(std::min(x + r_.Dx / 2, end));
  }
  // The loads the calculation derives from the gears carry a program text
  // as their name; names given by the user stay as they are.
  static std::string LoadName(const std::string& name) { return TrCp850("derived load", name); }
  std::string Direction(Real phi) const { return FormatDecimals(s_, phi, 1) + " " + Degree(); }
  // Maps a shaft position to the index of its station in the result grid.
  int StationAt(Real x) const { return StationOf(r_.Geometry, x); }
  // Every section loop tests this flag, so an abort stops output at the next section or row group.
  bool Stopped() const { return ch_.io.messages.AbortFlag; }
  void Line(const std::string& text) { ReportLine(ch_, text); }
  void Thin() { Line(ThinRule(s_)); }
  void Thick() { Line(ThickRule(s_)); }
  void Room() { EnsureRoom(ch_, 0); }

  void Header(int device);
  void Geometry();
  void ShaftData();
  void NotchFactors();
  void Din743Tables();
  void Settings();
  void Masses();
  void NotchZones();
  void Forces();
  void LineLoads();
  void Moments();
  void Torques();
  void AxialForces();
  void GearLoads();
  void Material();
  void Supports();
  void BearingForces(char letter, int support, Real x);
  void Extremes();
  void Stresses();
  void Safety();
  void BendingVibrations();
  bool KullShown() const;
  void FiniteElementBending();
  const TFiniteElementModes& FiniteElement();
  void TorsionalVibrations();
  void Bearings();
  void DutyCycle();

  // The channel copy is what every helper and section writes through.
  TReportChannel ch_;
  const TCalculationReportInput& input_;
  const TSettings& s_;
  const TShaftModel& m_;
  const TShaftResults& r_;
  // Solved when a section first shows it.
  bool feSolved_ = false;
  // Cache for FiniteElement(); valid only once feSolved_ is set.
  TFiniteElementModes fe_;
};

bool TReportWriter::Write(int device) {
  Header(device);
  // If opening the output set the abort flag, the channel is still closed but no section is
  // written.
  if (Stopped()) {
    OutputClose(ch_);
    return false;
  }
  using Step = void (TReportWriter::*)();
  // Each section with the name a document that takes the report apart
  // knows it by.
  struct TSection {
    Step step;
    const char* id;
  };
  // The order of this table is the order of the sections in the report.
  static constexpr TSection kSections[] = {
      {&TReportWriter::Geometry, "geometry"},
      {&TReportWriter::ShaftData, "shaft data"},
      {&TReportWriter::NotchFactors, "notch factors"},
      {&TReportWriter::Din743Tables, "din 743"},
      {&TReportWriter::Settings, "settings"},
      {&TReportWriter::Masses, "masses"},
      {&TReportWriter::NotchZones, "notch zones"},
      {&TReportWriter::Forces, "forces"},
      {&TReportWriter::LineLoads, "line loads"},
      {&TReportWriter::Moments, "moments"},
      {&TReportWriter::Torques, "torques"},
      {&TReportWriter::AxialForces, "axial forces"},
      {&TReportWriter::GearLoads, "gear loads"},
      {&TReportWriter::Material, "material"},
      {&TReportWriter::Supports, "supports"},
      {&TReportWriter::Extremes, "extremes"},
      {&TReportWriter::Stresses, "stresses"},
      {&TReportWriter::Safety, "safety"},
      {&TReportWriter::BendingVibrations, "bending vibrations"},
      {&TReportWriter::TorsionalVibrations, "torsional vibrations"},
      {&TReportWriter::Bearings, "bearings"},
      {&TReportWriter::DutyCycle, "duty cycle"}};
  for (const TSection& section : kSections) {
    // An abort during one section stops all later ones, but the page end and close below still
    // run.
    if (Stopped()) break;
    // The sink is optional; without one the sections are written without part marks.
    if (ch_.out.sink) ch_.out.sink->Part(section.id);
    (this->*section.step)();
  }
  // The error list is only added after a run that was not aborted, and it starts on a new page
  // with its own header.
  if (!Stopped() && ch_.io.messages.ErrorCount > 0) {
    if (ch_.out.sink) ch_.out.sink->Part("messages");
    PageEnd(ch_);
    PageHeader(ch_, false, 0);
    WriteErrorSection(ch_);
  }
  PageEnd(ch_);
  // The state is taken before closing because closing can itself set the abort flag; both readings
  // must be clear for success.
  const bool complete = !Stopped();
  OutputClose(ch_);
  return complete && !Stopped();
}

void TReportWriter::Header(int device) {
  // The header lines are set before the output opens so that the first page header uses them.
  SetShaftHeaderLines(ch_, ProgramHeading() + "  -  " + T("Calcul d'arbre"), 0);
  OutputOpen(ch_, device, ch_.dataFileName + ".txt");
  // A failed or cancelled open leaves Write to close the channel.
  if (Stopped()) return;
  RewriteOutput(ch_);
  PageHeader(ch_, true, 0);
}

// Lists every section's start position, fillet radius and the outer and inner diameters at both
// ends of the section.
void TReportWriter::Geometry() {
  const int n = m_.SectionCount;
  if (n <= 0) return;
  const std::string u = "[" + Length() + "]";
  Line("");
  Line(T("GEOMETRIE D'ARBRE"));
  TReportTable table(ch_, {{5, T("report heading", "Nr.")},
                           {11, " Pos.x " + u},
                           {11, "   r " + u},
                           {11, "   de0" + u},
                           {11, "   den" + u},
                           {11, "   di0" + u},
                           {11, "   din" + u}});
  for (int i = 1; i <= n; ++i) {
    const TShaftSection& sec = m_.Section(i);
    table.AddRow({IntPad(i, 3), L(sec.x0, 8, 2), L(sec.Rn, 5, 3), L(sec.De0, 7, 2),
                  L(sec.Den, 7, 2), L(sec.Di0, 7, 2), L(sec.Din, 7, 2)});
  }
  // The extra row gives only the shaft end: x0 of section 1 plus the total length. For example, x0
  // = 0 and a length of 500 give 500 for row n + 1.
  table.AddRow({IntPad(n + 1, 3), L(m_.Section(1).x0 + m_.TotalLength, 8, 2)});
  table.Free();
  Line(T("Longitude d'arbre: ") + Lsig(m_.TotalLength) + " " + Length());
  Thin();
}

// The per-section mass data come from the model, while the shaft totals come from the results.
void TReportWriter::ShaftData() {
  const int n = m_.SectionCount;
  if (n <= 0) return;
  const std::string u = "[" + Length() + "]";
  Line("");
  Line(T("DONNEES D'ARBRE"));
  TReportTable table(ch_, {{5, T("report heading", "Nr.")},
                           {12, "  Pos.x" + u},
                           {15, T("report heading", "Barycentrexs") + u},
                           {12, "    m [kg]"},
                           {15, Oem("   J [kgm²]")}});
  for (int i = 1; i <= n; ++i) {
    const TShaftSection& sec = m_.Section(i);
    table.AddRow({IntPad(i, 3), L(sec.x0, 8, 2), L(sec.SectionCentroid, 8, 2),
                  F(sec.SectionMass, 6, 3), "    " + FormatEng(s_, sec.SectionJ)});
  }
  table.Free();
  Line(T("Masse de l'arbre:  m = ") + Sig(r_.ShaftMass) + " kg     " + T("Barycentre") +
       " xs = " + Lsig(r_.CentreOfGravity) + " " + Length());
  Thin();
  Line(T("Moment d'inertie de masse d'arbre:  J = ") + FormatEng(s_, r_.ShaftJ) + Oem(" kgm²"));
  Thin();
  Line(T("Moment d'inertie de masse d'arbre avec Masses rapportées: J= ") +
       FormatEng(s_, r_.TotalJ) + Oem(" kgm²"));
  Thin();
}

void TReportWriter::NotchFactors() {
  const int n = m_.SectionCount;
  // Factors belong to the boundaries between sections, so at least two sections and a stress mode
  // that considers notches are needed.
  if (m_.Settings.StressMode < 2 || n < 2) return;
  Room();
  Line("");
  Line(StressModeTitle(m_.Settings.StressMode));
  TReportTable table(ch_, {{5, T("report heading", "Nr.")},
                           {12, "  Pos.x[" + Length() + "]"},
                           {10, "  al.zd"},
                           {8, "al.b"},
                           {8, "al.t"},
                           {8, Oem("ßzd")},
                           {8, Oem("ßb")},
                           {8, Oem("ßt")}});
  // The loop starts at 2 because row i describes boundary i − 1/i, located at section i's start.
  for (int i = 2; i <= n; ++i) {
    const auto& f = m_.Section(i).SectionFactors;
    // f[0..5] hold the stress concentration factors and notch factors for tension, bending and
    // torsion, in that order.
    table.AddRow({Boundary(i), L(m_.Section(i).x0, 8, 2), F(f[0], 3, 3), F(f[1], 1, 3),
                  F(f[2], 1, 3), F(f[3], 1, 3), F(f[4], 1, 3), F(f[5], 1, 3)});
  }
}

void TReportWriter::Din743Tables() {
  const int n = m_.SectionCount;
  // Both tables belong only to the DIN 743 mode.
  if (m_.Settings.StressMode != 4 || n < 1) return;
  const std::string title = StressModeTitle(4);
  Room();
  Line("");
  Line(title);
  {
    TReportTable table(ch_, {{5, T("report heading", "Nr.")},
                             {9, "      x"},
                             {8, "Sig.zd"},
                             {8, " Sig.b"},
                             {8, "   tau"},
                             {8, "S.zdWK"},
                             {8, " t.tWK"},
                             {8, "   S A"},
                             {8, "   S F"}});
    for (int i = 2; i <= n; ++i) {
      // The stresses are those of the result station nearest each boundary position.
      const TStationResult& st = r_.Station(StationAt(m_.Section(i).x0));
      table.AddRow({Boundary(i), L(st.X, 7, 1), S(st.SigZ, 6, 0), S(st.SigB, 6, 0), S(st.Tau, 6, 0),
                    S(st.SigZdWK, 6, 0), S(st.TauTWK, 6, 0), F(st.SD, 4, 2), F(st.SF, 4, 2)});
    }
  }
  // An abort after the first table skips the second one.
  if (Stopped()) return;
  Room();
  Line("");
  Line(title);
  TReportTable table(ch_, {{5, T("report heading", "Nr.")},
                           {12, "     de"},
                           {9, "     K1"},
                           {9, "     K2"},
                           {9, " KFsig."},
                           {9, "  KFtau"},
                           {9, "     KV"}});
  for (int i = 1; i <= n; ++i) {
    const TShaftSection& sec = m_.Section(i);
    const auto& f = sec.SectionFactors;
    // f[6..9] are the size and notch factors of the DIN 743 calculation; Kv is a material value,
    // the same on every row.
    table.AddRow({IntZero(i, 2), L(sec.Den, 5, 1), F(f[6], 3, 3), F(f[7], 3, 3), F(f[8], 3, 3),
                  F(f[9], 3, 3), F(m_.Material.Kv, 3, 3)});
  }
}

void TReportWriter::Settings() {
  const TCalcSettings& c = m_.Settings;
  static const char* const kLoadKinds[] = {"variable", "ondulé(e)", "constant"};
  // A load kind code outside 1..3 shows the first text.
  auto kind = [](Code k) { return T("load kind", kLoadKinds[k >= 1 && k <= 3 ? k - 1 : 0]); };
  Line("");
  Line(T("REGLAGE"));
  Thick();
  Line(T("charge Moment d'un couple: ") + kind(c.TorqueLoadKind));
  Line(T("charge Force axial: ") + kind(c.AxialLoadKind));
  Line(T("Reprendre la force du poids comme charge de la ligne ? : ") +
       YesNo(c.ShaftWeightAsLineLoad));
  Line(T("Reprendre la force du poids de la mesure posée comme charge de la ligne ? : ") +
       YesNo(c.MassWeightAsLineLoad));
  Line(T("Reprendre les troncons d'arbre comme mesures de points ? : ") + YesNo(c.StepsAsMasses));
  // The count the calculation used, not an entry it held within its limits.
  Line(T("Nonmbre du segment pout le calcul : ") + IntText(SegmentsOf(m_)));
  Line(T("Calculer les vibrations de flexion des mesures posées ? : ") +
       YesNo(c.BendingVibrations));
  // The Dunkerley choice only matters when bending vibrations are calculated, so it is only
  // printed then.
  if (c.BendingVibrations) {
    Line(T("calculer les vibrations de flexion d'apres Dunkerley ? : ") + YesNo(c.Dunkerley));
  }
  Line(T("Calculer les vibrations de la rotation des mesures posées ? : ") +
       YesNo(c.TorsionalVibrations));
  Line(T("Calculer la ligne dynamique ? : ") + YesNo(c.DynamicDeflection));
  if (c.DynamicDeflection) {
    Line(T("Nombre du parcours pour la ligne de flexion dynamique : ") + IntText(c.DynamicPasses));
    if (c.BendingVibrations) {
      // The drive speed is held per second, so 25/s prints as 1500/min.
      Line(T("Vitesse de rotation de l'arbre : ") + Sig(m_.Drive.Speed * 60) + "/min");
      Line(T("Roue de l'amortissement theta : ") + Sig(c.Damping));
    }
  }
  Line(T("Prendre en compte la résistance du stock ? : ") + YesNo(c.RespectStiffness));
  // The iteration factor is only used with support kinds 4..6, the several-support arrangements.
  if (m_.Supports.Kind >= 4 && m_.Supports.Kind <= 6) {
    Line(T("Coefficient de Itaration f eps.: ") + Sig(c.Eps));
  }
  Line(T("Tension du cisaillement : ") +
       T(c.ShearMode == 2 ? "Prendre en considération le cisaillement et l'impression à traver"
                          : "Ne pas prendre en considération le cisaillement/Impression "));
  Line(T("Calculer le flambage : ") + YesNo(c.Buckling));
  Thin();
}

void TReportWriter::Masses() {
  // With no attached masses the section is left out entirely.
  if (m_.AddedMasses.count == 0) return;
  Line("");
  Line(T(m_.Settings.StepsAsMasses ? "MASSES RAPPORTEES (incl. Arbre)" : "MASSES RAPPORTEES"));
  TReportTable table(ch_, {{4, T("report heading", "Nr.")},
                           {7, "   x " + Length()},
                           {9, "     m kg"},
                           {10, Oem("    J kgm²")},
                           {7, "    De"},
                           {7, "    Di"},
                           {7, "     b"},
                           {7, " kg/dm3"},
                           {10, ""}});
  for (int i = 1; i <= m_.AddedMasses.count; ++i) {
    const TAddedMass& a = m_.AddedMasses[i];
    // The moment of inertia is printed in scientific notation, padded to the column width.
    table.AddRow({IntPad(i, 2), L(a.x, 5, 1), F(a.m, 6, 2), PadLeft(FormatSci(s_, a.J), 10),
                  L(a.De, 5, 1), L(a.Di, 5, 1), L(a.b, 5, 1), F(a.rho, 4, 2), " " + a.Name});
  }
}

void TReportWriter::NotchZones() {
  if (m_.NotchZones.count == 0) return;
  const std::string u = "[" + Length() + "]";
  Line("");
  Line(T("ZONES D'EFFET D'ENTAILLE"));
  TReportTable table(ch_, {{6, T("report heading", "Nr.")},
                           {10, "  x1 " + u},
                           {10, "  x2 " + u},
                           {9, Oem("  ßk")},
                           {9, Oem("  ßkb")},
                           {9, Oem("  ßkt")},
                           {10, ""}});
  for (int i = 1; i <= m_.NotchZones.count; ++i) {
    const TNotchZone& z = m_.NotchZones[i];
    table.AddRow({IntPad(i, 3), L(z.x1, 6, 2), L(z.x2, 6, 2), F(z.BetaK, 3, 2), F(z.BetaKb, 3, 2),
                  F(z.BetaKt, 3, 2), z.Name});
  }
}

void TReportWriter::Forces() {
  // The reactions of C, D and E that the calculation appended are results,
  // not loads.
  const int count = m_.DerivedMark.active
                        ? std::min(m_.DerivedMark.pointForces, m_.PointForces.count)
                        : m_.PointForces.count;
  // With every force derived from supports, or none given, the table is skipped.
  if (count == 0) return;
  Line("");
  Line(T("FORCES INDIVIDUELLES"));
  TReportTable table(ch_, {{3, T("report heading", "Nr.")},
                           {11, "    x"},
                           {12, "   F [" + Force() + "]"},
                           {12, T("report heading", "Direction effective") + Degree()},
                           {12, ""}});
  for (int i = 1; i <= count; ++i) {
    const TPointForce& f = m_.PointForces[i];
    // LoadName translates names the program gave and keeps user names.
    table.AddRow({IntPad(i, 3), L(f.x, 6, 2), N(f.F, 7, 1), F(f.w, 4, 1), LoadName(f.Name)});
  }
}

void TReportWriter::LineLoads() {
  if (m_.LineLoads.count == 0) return;
  const std::string u = "[" + Length() + "]";
  Line("");
  Line(T(m_.Settings.ShaftWeightAsLineLoad ? "CHARCHES LINEAIRES(incl. Poids propre)"
                                           : "CHARCHES LINEAIRES"));
  TReportTable table(ch_, {{3, T("report heading", "Nr.")},
                           {12, "  x1 " + u},
                           {12, "  x2 " + u},
                           {12, " q [" + LineLoadUnit(s_) + "]"},
                           {10, T("report heading", "Direction effective") + Degree()},
                           {12, ""}});
  for (int i = 1; i <= m_.LineLoads.count; ++i) {
    const TLineLoad& q = m_.LineLoads[i];
    table.AddRow(
        {IntPad(i, 3), L(q.x1, 6, 2), L(q.x2, 6, 2), Q(q.q, 5, 3), F(q.w, 4, 1), LoadName(q.Name)});
  }
}

void TReportWriter::Moments() {
  if (m_.BendingMoments.count == 0) return;
  Line("");
  Line(T("MOMENT DE FLEXION"));
  TReportTable table(ch_, {{3, T("report heading", "Nr.")},
                           {12, "    x [" + Length() + "]"},
                           {12, "  M [" + Moment() + "]"},
                           {12, T("report heading", "Direction effective") + Degree()},
                           {12, ""}});
  for (int i = 1; i <= m_.BendingMoments.count; ++i) {
    const TBendingMomentLoad& b = m_.BendingMoments[i];
    table.AddRow({IntPad(i, 3), L(b.x, 6, 2), M(b.Mb, 6, 2), F(b.w, 6, 1), LoadName(b.Name)});
  }
}

void TReportWriter::Torques() {
  if (m_.Torques.count == 0) return;
  Line("");
  Line(T("MOMENT D'UN COUPLE"));
  TReportTable table(ch_, {{5, T("report heading", "Nr.")},
                           {12, "   x [" + Length() + "]"},
                           {14, "  T [" + Moment() + "]"},
                           {12, ""}});
  for (int i = 1; i <= m_.Torques.count; ++i) {
    const TTorqueLoad& t = m_.Torques[i];
    table.AddRow({IntPad(i, 3), L(t.x, 6, 2), M(t.T, 6, 2), LoadName(t.Name)});
  }
}

void TReportWriter::AxialForces() {
  if (m_.AxialForces.count == 0) return;
  Line("");
  Line(T("FORCE AXIAL"));
  TReportTable table(ch_, {{3, T("report heading", "Nr.")},
                           {12, "    x " + Length()},
                           {14, "   Fax [" + Force() + "]"},
                           {12, ""}});
  for (int i = 1; i <= m_.AxialForces.count; ++i) {
    const TAxialForceLoad& a = m_.AxialForces[i];
    table.AddRow({IntPad(i, 3), L(a.x, 6, 2), N(a.Fx, 8, 1), LoadName(a.Name)});
  }
}

void TReportWriter::GearLoads() {
  if (m_.GearLoads.count == 0) return;
  auto sense = [](Code c) { return T(c == 2 ? "à gauche" : "à droite"); };
  const TDriveData& d = m_.Drive;
  Line("");
  Line(T("CHARGE COMPLEXE"));
  Thick();
  // With zero power, the drive rows are left out and only the rotation sense is printed.
  if (d.Power != 0) {
    ReportRow4(ch_, T("Puissance transférée"), "P", "kW", Sig(d.Power * 0.001L));
    ReportRow4(ch_, T("Vitesse de rotation de l'arbre"), "n", "1/min", Sig(d.Speed * 60));
    ReportRow4(ch_, T("Moment d'un couple"), "T", Moment(),
               d.Speed != 0 ? FormatMomentSig(s_, d.Power / (2 * kPi * d.Speed)) : "0");
  }
  Line(T("Sens de rotation de l'arbre : ") + sense(d.RotationSense));
  Thin();
  // Each gear stage writes its own block, and an abort stops after the current stage.
  for (int k = 1; k <= m_.GearLoads.count && !Stopped(); ++k) {
    const TGearLoad& g = m_.GearLoads[k];
    Line("");
    Line(T("Degré de rouage ") + IntText(k));
    Thick();
    // The angles are stored in radians and printed in degrees.
    ReportRow4(ch_, T("Angle de pression"), "alpha", Degree(), Sig(g.AlphaN * kDegPerRad));
    ReportRow4(ch_, T("Angle d'hélice"), "beta", Degree(), Sig(g.BetaH * kDegPerRad));
    ReportRow4(ch_, T("Diamètre primitif de référence"), "d", Length(), Lsig(g.d));
    ReportRow4(ch_, T("Distance d'axes"), "a", Length(), Lsig(g.a));
    ReportRow4(ch_, T("Rapport du changement de vitesse"), "u", "", Sig(g.u));
    ReportRow4(ch_, T("Largeur de la dent"), "b", Length(), Lsig(g.b));
    ReportRow4(ch_, T("Position X sur l'arbre"), "x", Length(), Lsig(g.x));
    ReportRow4(ch_, T("Angle de position par l'axe Y"), "w", Degree(), Sig(g.PhiPos));
    Line(T("Direction de denture  : ") + sense(g.HelixHand));
    Thin();
    Line(T("Direction moteur     : ") + T(g.DriveKind == 2 ? "menant" : "mené"));
    Thin();
    ReportRow4(ch_, T("Force tangentielle"), "Ft", Force(), Nsig(g.Ft));
    ReportRow4(ch_, T("Force radiale"), "Fr", Force(), Nsig(g.Fr));
    ReportRow4(ch_, T("Force axial"), "Fx", Force(), Nsig(g.Fx));
  }
}

void TReportWriter::Material() {
  const TMaterial& mat = m_.Material;
  // The DIN 743 mode prints its own set of material values and returns before the values of the
  // other modes.
  const bool din743 = m_.Settings.StressMode == 4;
  const std::string stress = Stress();
  auto strength = [&](const char* label, const char* symbol, Real v) {
    ReportRow4(ch_, T(label), symbol, stress, S(v, 7, 0));
  };
  Line("");
  Line(T("DONNEES DE MATERIAUX"));
  Thick();
  Line(T("Materiau: ") + mat.Name);
  Thin();
  strength("Module d'élasticité", "E", mat.E);
  strength("Module de glissement", "G", mat.G);
  // Densities stay in kg/dm³ in either unit system.
  ReportRow4(ch_, T("Masse volumique"), "rho", "kg/cdm", F(mat.rho, 4, 2));
  if (din743) {
    // The roughness in µm goes through the length formatting, so that it
    // becomes µin in English units.
    ReportRow4(ch_, T("surface roughness"), "Rz", RoughnessUnit(s_), L(mat.Rz, 5, 1));
    ReportRow4(ch_, T("coeff. surface strain hardening"), "Kv", "", F(mat.Kv, 4, 2));
    strength("résistance à la dilatation", "Rm", mat.Rm);
    strength("Limite de contrainte", "Re", mat.Re);
    strength("Effort de traction max variable", "Sig.zdW", mat.SigmaZdW);
    strength("Limite de flexion", "Sig.bF", mat.SigmaBF);
    strength("Contrainte de flexion max variable", "Sig.bW", mat.SigmaBW);
    // The torsional yield limit is derived as 0.577·Re, about Re/√3, not read from the material.
    strength("limit d'effort de torsion", "tau tF", 0.577L * mat.Re);
    strength("Contrainte au cisaill.max variable", "tau tW", mat.TauTW);
    return;
  }
  ReportRow4(ch_, T("Surface spécifique"), "ok", "", FormatInWidth(s_, mat.SurfaceOk, 7));
  ReportRow4(ch_, T("Sensibilité spécifique"), "eta k", "", FormatInWidth(s_, mat.EtaK, 7));
  strength("résistance à la dilatation", "Rm", mat.Rm);
  strength("Limite de contrainte", "Re", mat.Re);
  struct TStrength {
    const char* label;
    const char* symbol;
    Real value;
  };
  const TStrength optional[] = {{"Effort de traction max variable", "Sigma W", mat.SigmaW},
                                {"Effort de traction max ondulé(e)", "Sig.sch", mat.SigmaSch},
                                {"Limite de flexion", "Sig.bF", mat.SigmaBF},
                                {"Contrainte de flexion max variable", "Sig.bW", mat.SigmaBW},
                                {"Contrainte de flexion max ondulé(e)", "Sig.bSch", mat.SigmaBSch},
                                {"limit d'effort de torsion", "tau tF", mat.TauTF},
                                {"Contrainte au cisaill.max variable", "tau W", mat.TauW},
                                {"Contrainte au cisaill.max ondulé(e)", "tau sch", mat.TauSch}};
  // Strength values of zero or less count as not given and print no row.
  for (const TStrength& v : optional) {
    if (v.value > 0) strength(v.label, v.symbol, v.value);
  }
}

// Prints the reaction data of one support: resultant, components, axial force, slope, and
// stiffness if it is used. support must be a support number in 1..5 so that it indexes the
// reaction and stiffness arrays.
void TReportWriter::BearingForces(char letter, int support, Real x) {
  const std::string X(1, letter);
  const std::string xy = T("Direction effective par le plan xy");
  const Real fxy = r_.ReactionXy[static_cast<size_t>(support)];
  const Real fxz = r_.ReactionXz[static_cast<size_t>(support)];
  // Only supports A and B take axial load; every other support shows 0.
  const Real axial = support == kSupportA ? r_.AxialA : support == kSupportB ? r_.AxialB : 0;
  const TStationResult& st = r_.Station(StationAt(x));
  Line(T("   Force radiale Fr") + X + " : " + Nsig(r_.Reaction[static_cast<size_t>(support)]) +
       " " + Force() + "   " + xy + ": " + F(zod9::Direction(fxy, fxz), 3, 1) + " " + Degree());
  Thin();
  Line(T("   Force radiale Fr") + X + "y : " + Nsig(fxy) + "     Fr" + X + "z : " + Nsig(fxz));
  Thin();
  Line(T("   Force axial Fa") + X + " : " + Nsig(axial));
  Thin();
  Line(T("   Angle de pliage w") + X + " : " + Sig(st.Slope * kDegPerRad) + Degree() + " " + xy +
       ": " + F(st.PhiSlope, 3, 1) + " " + Degree());
  Thin();
  if (m_.Settings.RespectStiffness) {
    // Index 0 is a placeholder so that the support number indexes the rate directly.
    const Real rates[] = {
        0, m_.Supports.cA, m_.Supports.cB, m_.Supports.cC, m_.Supports.cD, m_.Supports.cE};
    Line(T("   rigidité du palier c") + X + " : " + FormatLineLoadSig(s_, rates[support]) + " " +
         LineLoadUnit(s_));
    Thin();
  }
}

void TReportWriter::Supports() {
  const TSupportSet& sup = m_.Supports;
  Room();
  Line("");
  // Kind 1 is a clamped end, reported with its shear force, axial force and moment; it returns
  // early.
  if (sup.Kind == 1) {
    Line(T("PLACEMENT DES PALIERS:  Encastrement"));
    Thick();
    Line(T("Encastrement à x = ") + Lsig(sup.xClamp) + Length());
    Thin();
    Line(T("Force de cisaillement : ") + Nsig(r_.ClampF) + " " + Force());
    Thin();
    Line(T("Force axial: ") + Nsig(r_.ClampAxial) + " " + Force());
    Thin();
    Line(T("Moment    : ") + Msig(r_.ClampM) + " " + Moment());
    Thin();
    return;
  }
  // Kind 3 is a pair of angular bearings; an even arrangement code is labelled O and an odd one X.
  if (sup.Kind == 3) {
    const std::string letter = sup.BearingArrangement % 2 == 0 ? "O" : "X";
    Line(T("PLACEMENT DES PALIERS : Radial Thrust Bearing (") + letter + "-" + T("Disposition") +
         ")");
    Thick();
    auto side = [&](const char* text, char x, int support, Real pos, Real angle, Real pitch) {
      Line(T(text) + Lsig(pos));
      // A load point on the bearing is shown only when its angle is nonzero.
      if (angle != 0) {
        Line(T("   Application d'une force:   w = ") + Sig(angle) + " " + Degree() +
             "       d = " + Lsig(pitch) + Length());
      }
      BearingForces(x, support, pos);
    };
    side("A. Gauche(s) appui mobile libre à xA = ", 'A', kSupportA, sup.xA, sup.AngleA,
         sup.PitchDiaA);
    Room();
    side("B. Droite(s) appui mobile libre à xB = ", 'B', kSupportB, sup.xB, sup.AngleB,
         sup.PitchDiaB);
    return;
  }
  // Kinds 4..6 mean 3..5 supports, and any other kind means two. For example, kind 5 reports
  // supports A to D.
  const int count = sup.Kind >= 4 && sup.Kind <= 6 ? sup.Kind - 1 : 2;
  if (count == 2) {
    Line(T("PLACEMENT DES PALIERS:  Logement fixe/libre"));
  } else {
    Line(T("PLACEMENT DES PALIERS:  Logement fixe/libre (") + IntText(count) + " " +
         T("Point d'appui") + ")");
  }
  Thick();
  const Real xs[] = {0, sup.xA, sup.xB, sup.xC, sup.xD, sup.xE};
  for (int k = kSupportA; k <= count && !Stopped(); ++k) {
    const char letter = static_cast<char>('A' + k - 1);
    const std::string text =
        k == kSupportA
            ? "A. Fixe appui mobile libre à xA = "
            : std::string(1, letter) + ". Translatable(s) appui mobile libre à x" + letter + " = ";
    // Every support after A checks for room first, so each support block tends to stay on one
    // page.
    if (k > kSupportA) Room();
    Line(T(text) + Lsig(xs[k]));
    BearingForces(letter, k, xs[k]);
  }
}

// Reports the largest bending moment, slope, deflection and twist, with their positions and
// directions.
void TReportWriter::Extremes() {
  const std::string u = "[" + Degree() + "]";
  Line("");
  Line(T("EXTREMUMS"));
  TReportTable table(ch_, {{22, ""},
                           {14, T("report heading", "valeur")},
                           {18, "   x [" + Length() + "]"},
                           {12, "phi " + u}});
  const TStationResult& m = r_.Station(r_.StationMaxM);
  table.AddRow({T("Moment flex.max"), Msig(m.M) + " " + Moment(), Interval(r_.StationMaxM),
                Direction(m.PhiM)});
  const TStationResult& sl = r_.Station(r_.StationMaxSlope);
  table.AddRow({T("Angle pliage max"), Sig(sl.Slope * kDegPerRad) + " " + Degree(),
                Interval(r_.StationMaxSlope), Direction(sl.PhiSlope)});
  const TStationResult& w = r_.Station(r_.StationMaxW);
  table.AddRow(
      {T("Flèche max"), Lsig(w.W) + " " + Length(), Interval(r_.StationMaxW), Direction(w.PhiW)});
  // The deflection caused by axial force is shown at the position of the largest deflection.
  if (m_.AxialForces.count > 0 && r_.BucklingIncrement != 0) {
    table.AddRow({T("Flèche de Fax"), Lsig(r_.BucklingIncrement) + " " + Length(),
                  Interval(r_.StationMaxW), Direction(w.PhiW)});
  }
  const Real twist = r_.LargestTwist();
  table.AddRow({T("Torsion max"), Sig(twist) + " " + Degree()});
  // The dynamic deflection row needs attached masses and the dynamic calculation; it shows the
  // damped frequency as well.
  if (m_.AddedMasses.count > 0 && m_.Settings.DynamicDeflection) {
    const TStationResult& d = r_.Station(r_.StationMaxWDyn);
    table.AddRow({T("Flèche max dyn."), Lsig(d.WDyn) + " " + Length(),
                  Interval(r_.StationMaxWDyn) + " (f= " + Sig(r_.FDamped) + "/s)"});
  }
}

// The first table always has the bending, shear and tension maxima. Its last rows depend on the
// mode: the minimum fatigue strengths for DIN 743, otherwise the comparison stress.
void TReportWriter::Stresses() {
  const int mode = m_.Settings.StressMode;
  const std::string stress = " " + Stress();
  auto value = [&](Real v) { return S(v, 6, 1) + stress; };
  Line("");
  Line(T("TENSIONS (") + StressModeTitle(mode) + ")");
  {
    TReportTable table(
        ch_, {{22, ""}, {14, ""}, {18, "  x [" + Length() + "]"}, {12, "phi [" + Degree() + "]"}});
    const TStationResult& b = r_.Station(r_.StationMaxSigB);
    table.AddRow({T("Contrainte de flexion max"), value(b.SigB), Interval(r_.StationMaxSigB),
                  Direction(b.PhiSigB)});
    table.AddRow({T("Contrainte au cisaill.max"), value(r_.Station(r_.StationMaxTau).Tau),
                  Interval(r_.StationMaxTau)});
    table.AddRow({T("Effort de traction max"), value(r_.Station(r_.StationMaxSigZ).SigZ),
                  Interval(r_.StationMaxSigZ)});
    if (mode == 4) {
      table.AddRow({"Sigma bWK min", value(r_.MinSigBWK), Interval(r_.StationMinSigBWK)});
      table.AddRow({"tau tWK min", value(r_.MinTauTWK), Interval(r_.StationMinTauTWK)});
      table.AddRow({"Sigma zdWK min", value(r_.MinSigZdWK), Interval(r_.StationMinSigZdWK)});
    } else {
      const TStationResult& v = r_.Station(r_.StationMaxSigV);
      table.AddRow({T("Tension de compar.max"), value(v.SigV), Interval(r_.StationMaxSigV),
                    Direction(v.PhiSigV)});
    }
  }
  // The DIN 743 mode uses no strength hypothesis, so the lines after the table are only for other
  // modes.
  if (mode == 4) return;
  static const char* const kHypotheses[] = {
      "Hypothèse de la contrainte normale maximum        (phi=1)",
      "Hypothèse de la contrainte au cisaillement max.   (phi=2)",
      "Hypothèse de l'energie de modif. de la forme max. (phi=1.73)"};
  const Code h = m_.Material.Hypothesis;
  // The three lines are padded alike in each language.
  Line(T("Sigma v d'après ") + T("report heading", kHypotheses[h >= 1 && h <= 3 ? h - 1 : 2]));
  Thin();
  Line(T("relation de la charge d'après Bach  alpha 0 = ") + F(m_.Material.Alpha0, 1, 3));
  Thin();
}

void TReportWriter::Safety() {
  Line("");
  Line(T("SECURITE"));
  // Outside DIN 743 only the single comparison ratio is printed.
  if (m_.Settings.StressMode != 4) {
    ReportRow4(ch_, T("Contrainte de comparaison Sig.bw/Sig.v"), "S vbw", "",
               F(r_.RatioComparison, 4, 2));
    return;
  }
  auto f = [this](Real v) { return F(v, 4, 1); };
  ReportRow4(ch_, T("Securite against endurance failure"), "S A", "", F(r_.MinSD, 4, 2));
  // The position and mean stress belong to the station with the lowest endurance safety.
  Line("x= " + Interval(r_.StationMinSD) + "    Sigma mv= " + Sig(r_.SigMvAtMinSD));
  Line("Sig.zdADK= " + f(r_.SigZdADK) + "  Sig.bADK= " + f(r_.SigBADK) +
       "  tau tADK= " + f(r_.TauTADK));
  Line("Sig.zd   = " + f(r_.SigZAtMinSD) + "  Sig.b   = " + f(r_.SigBAtMinSD) +
       "  tau t   = " + f(r_.TauAtMinSD));
  Thin();
  ReportRow4(ch_, T("Securite against yield point"), "S F", "", F(r_.MinSF, 4, 2));
  Line("x= " + Interval(r_.StationMinSF));
  Line("Sig.zdFK= " + f(r_.SigZdFK) + "  Sig.bFK= " + f(r_.SigBFK) + "  tau tADK= " + f(r_.TauTFK));
  Line("Sig.zd  = " + f(r_.SigZAtMinSF) + "  Sig.b  = " + f(r_.SigBAtMinSF) +
       "  tau t   = " + f(r_.TauAtMinSF));
  Thin();
}

// The estimates need attached masses and are given for up to three supports.
bool TReportWriter::KullShown() const {
  // The supports are counted as in Supports(): kinds 4..6 give 3..5, others 2.
  const int supports = m_.Supports.Kind >= 4 && m_.Supports.Kind <= 6 ? m_.Supports.Kind - 1 : 2;
  return m_.AddedMasses.count > 0 && m_.Settings.BendingVibrations && supports <= 3;
}

void TReportWriter::BendingVibrations() {
  const TCalcSettings& c = m_.Settings;
  // Without the Kull estimate, finite-element frequencies may still be shown on their own.
  if (!KullShown()) {
    // The frequencies of the bare shaft, or of one on more supports.
    if (FiniteElementBendingWanted(m_)) {
      Room();
      Line("");
      FiniteElementBending();
    }
    return;
  }
  Room();
  Line("");
  Line(T("VIBRATIONS DE FLEXION ET NOMBRE DES TOURS CRITIQUE"));
  if (c.Dunkerley) {
    TReportTable table(ch_, {{2, "i"},
                             {7, "  x[" + Length() + "]"},
                             {8, "   m[kg]"},
                             {10, Oem("   J[kgm²]")},
                             {10, "  f[Hz]"},
                             {9, "  y[mm]"},
                             {8, "c[N/mm]"},
                             {7, " w 1/s"},
                             {8, " n 1/min"}});
    for (int i = 1; i <= m_.AddedMasses.count; ++i) {
      const TAddedMass& a = m_.AddedMasses[i];
      // A mass with zero deflection gets only its number, which also avoids dividing by y in the
      // stiffness column.
      if (a.y == 0) {
        table.AddRow({IntPad(i, 2)});
        continue;
      }
      // The stiffness column is c = 9.81·m / y. For example, m = 10 and y = 0.05 give 1962. The
      // angular speed is 2π·f and the speed is 60·f.
      table.AddRow({IntPad(i, 2), L(a.x, 5, 1), F(a.m, 5, 2), PadLeft(FormatSci(s_, a.J), 10),
                    F(a.f, 7, 0), PadLeft(FormatSci(s_, a.y), 9),
                    FormatInWidth(s_, 9.81L * a.m / a.y, 7), F(2 * kPi * a.f, 7, 0),
                    F(60 * a.f, 7, 0)});
    }
  } else {
    Thick();
  }
  // FKull is a frequency per second, shown multiplied by 60 as a speed per minute.
  Line(T("Nombre des tours critique Système total d'après Kull:      n = ") + Sig(r_.FKull * 60) +
       "/min");
  Thin();
  if (c.Dunkerley) {
    Line(T("Nombre des tours critique Système total d'après Dunkerley: n = ") +
         Sig(r_.FDunkerley * 60) + "/min");
    Thin();
  }
  // The finite-element table follows the estimates so that the ratio line can refer to them.
  if (FiniteElementBendingWanted(m_)) FiniteElementBending();
}

const TFiniteElementModes& TReportWriter::FiniteElement() {
  // The solve runs on the first call only; later calls, including those from the torsion section,
  // return the cached result.
  if (!feSolved_) fe_ = FiniteElementModesOfRun(m_);
  feSolved_ = true;
  return fe_;
}

// The lowest natural frequencies of the whole shaft, and how far the
// estimates above lie from the first.
void TReportWriter::FiniteElementBending() {
  const TFiniteElementModes& fe = FiniteElement();
  // The early return also guarantees that bending[0] exists below.
  if (!fe.computed || fe.bending.empty()) return;
  Line(T("Fréquences propres de flexion (éléments finis)"));
  {
    TReportTable table(ch_, {{8, "  " + T("report heading", "Nr.")},
                             {13, "    f [Hz]"},
                             {13, "  n [1/min]"},
                             {20, T("  x flèche max [") + Length() + "]"}});
    for (size_t k = 0; k < fe.bending.size(); ++k) {
      const TBendingMode& mode = fe.bending[k];
      table.AddRow({"  f" + IntText(static_cast<int>(k) + 1), Sig(mode.f), Sig(mode.f * 60),
                    Lsig(mode.xMax)});
    }
  }
  const Real f1 = fe.bending[0].f;
  // The ratios compare the estimates with the first mode. For example, FKull = 48 and f1 = 50 give
  // 0.960. They are skipped when f1 is not positive or no estimate was printed.
  if (f1 > 0 && KullShown()) {
    std::string ratios = "Kull / f1 = " + F(r_.FKull / f1, 1, 3);
    if (m_.Settings.Dunkerley) ratios += "   Dunkerley / f1 = " + F(r_.FDunkerley / f1, 1, 3);
    Line(ratios);
  }
  Line(T("Arbre à l'arrêt, sans effet gyroscopique (Euler-Bernoulli, ") + IntText(fe.elements) +
       T(" éléments)"));
  Thin();
}

void TReportWriter::TorsionalVibrations() {
  if (m_.AddedMasses.count == 0 || !m_.Settings.TorsionalVibrations) return;
  Room();
  Line("");
  Line(T("VIBRATIONS TORSIONELLES"));
  // The torsion table is produced by a function the input supplies, called once here.
  const TTorsionTable torsion = input_.torsion();
  {
    TReportTable table(ch_, {{8, "  " + T("report heading", "Nr.")},
                             {13, kTorsionHeadings[1]},
                             {13, kTorsionHeadings[2]},
                             {13, kTorsionHeadings[3]},
                             {13, kTorsionHeadings[4]}});
    for (const TTorsionRow& row : torsion.rows) {
      table.AddRow(
          {TorsionPairLabel(row.i, row.j), Sig(row.cD), Sig(row.f), Sig(row.omega), Sig(row.n)});
    }
  }
  if (torsion.hasDunkerley) {
    Line(TrCp850(TorsionDunkerleyText()) + Sig(torsion.dunkerleySpeed) + "/min");
    Thin();
  }
  // The finite-element torsion line is optional and is printed only when the solve found a
  // positive first frequency.
  if (!FiniteElementTorsionWanted(m_)) return;
  const TFiniteElementModes& fe = FiniteElement();
  if (fe.computed && fe.torsionF > 0) {
    Line(T("Première fréquence propre de torsion (éléments finis): f = ") + Sig(fe.torsionF) +
         " Hz, n = " + Sig(fe.torsionF * 60) + "/min");
    Thin();
  }
}

void TReportWriter::Bearings() {
  // The speed handed to each bearing block is per minute.
  const Real n = m_.Drive.Speed * 60;
  for (int k = kSupportA; k <= kSupportE && !Stopped(); ++k) {
    const TRollingBearing& b = m_.Supports.Bearings[k];
    // Uses the same skip test as BearingReport, so the blank line and the part mark only appear
    // for bearings that are printed.
    if (b.Designation.empty() || b.d == 0) continue;
    Line("");
    // Each bearing is a part of its own.
    if (ch_.out.sink) ch_.out.sink->Part("bearings");
    // The prefix is the support letter, for example "B.:" for k = 2.
    BearingReport(ch_, m_, k, std::string(1, static_cast<char>('A' + k - 1)) + ".:", n);
  }
}

void TReportWriter::DutyCycle() {
  // Needs both load cases in the model and a duty-cycle provider in the input.
  if (m_.DutyCycle.Cases.count == 0 || !input_.dutyCycle) return;
  DutyCycleReport(ch_, m_, input_.dutyCycle());
}

}  // namespace

// Any mode other than 1 to 3 gets the DIN 743 title.
std::string StressModeTitle(int mode) {
  switch (mode) {
    case 1:
      return OemTr("Effet d'entaille et influence de surface pas respectés");
    case 2:
      return OemTr("Effet d'entaille et influence de surface respectés");
    case 3:
      return OemTr("Effet d'entaille, de dimen. et infl. de surface respectés");
    default:
      return OemTr("Résistance d'après DIN 743");
  }
}

bool WriteCalculationReport(const TReportChannel& ch, const TCalculationReportInput& input,
                            int device) {
  // An abort that is already set prevents even opening the output.
  if (ch.io.messages.AbortFlag) return false;
  return TReportWriter(ch, input).Write(device);
}

bool WriteBatchReport(const TReportChannel& ch, const TCalculationReportInput& input) {
  // The file is named after the data file; nobody is asked for a name.
  const bool asked = ch.settings.AskTextDevice;
  ch.settings.AskTextDevice = false;
  // The flag is restored after the write, whatever the result.
  const bool written = WriteCalculationReport(ch, input, tdBatchText);
  ch.settings.AskTextDevice = asked;
  // After a failed batch write with a fatal error, the messages are listed without asking anyone.
  if (!written && ch.io.messages.FatalFlag) ListErrorsUnattended(ch.io);
  return written;
}

}  // namespace zod9

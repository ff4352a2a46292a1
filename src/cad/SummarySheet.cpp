/*
 * Builds the summary sheet from a drawing job's results and draws it. ExtremeRows, SupportRows and
 * BearingRows each turn the results into rows of text cells, and BearingRows also appends the
 * duty-cycle rows. SummarySheetTables places these three tables and a table of the error messages
 * at fixed corners of a 160 by 120 sheet. DrawSheet opens the CAD output, draws each table as a
 * grid with its texts, and closes the output. Both public entry points first require results from
 * resultsForOutput. The abort flag in job.io.messages is shared with the CAD calls: it stops the
 * drawing and decides the return value.
 */
#include "cad/SummarySheet.h"

#include <algorithm>
#include <cmath>

#include "base/CodePage.h"
#include "base/MathConstants.h"
#include "base/Paths.h"
#include "base/Translation.h"
#include "base/Units.h"
#include "cad/CadDrawing.h"
#include "cad/CadPrimitives.h"
#include "cad/CadState.h"
#include "cad/CadTarget.h"
#include "calc/BearingLife.h"
#include "messages/ErrorTexts.h"

namespace zod9 {

namespace {

// Turns the slope in radians into degrees for the slope row; for example, 0.01 rad gives about
// 0.573°.
constexpr Real kDegPerRad = 180 / kPi;

// A text of the sheet in the language of the texts, in code page 850.
std::string T(std::string_view french) {
  return OemTr(french);
}
std::string T(std::string_view context, std::string_view french) {
  return OemTr(context, french);
}

// Strips spaces only, not tabs, from both ends, so "  12.5 " becomes "12.5". An empty text or one
// of only spaces gives an empty text.
std::string Trimmed(const std::string& text) {
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  const size_t b = text.find_last_not_of(' ');
  return text.substr(a, b - a + 1);
}

// Holds a reference to the job, so it must not outlive it. It only assembles the value texts of
// the extreme rows.
struct TExtremeTexts {
  const TDrawingJob& job;

  std::string At(int station) const {
    return FormatLengthSig(job.settings, job.results.Station(station).X);
  }
  std::string Degree() const { return AngleUnit(job.settings); }
  // value + " " + unit + "  (x= " + position [+ ", phi= " + direction + " °"] + ")"
  std::string Placed(const std::string& value, const std::string& unit, int station) const {
    return value + " " + unit + "  (x= " + At(station) + ")";
  }
  std::string Directed(const std::string& value, const std::string& unit, int station,
                       Real direction) const {
    return value + " " + unit + "  (x= " + At(station) +
           ", phi= " + FormatSig(job.settings, direction) + " " + Degree() + ")";
  }
  std::string Stress(Real v) const {
    return Trimmed(FormatStressFixed(job.settings, v, 6, 1)) + " " + StressUnit(job.settings);
  }
};

// The first row is the heading with an empty second cell. Every row has two cells, a label and a
// value text.
std::vector<std::vector<std::string>> ExtremeRows(const TDrawingJob& job) {
  const TShaftResults& r = job.results;
  const TShaftModel& m = job.model;
  const TSettings& s = job.settings;
  const TExtremeTexts t{job};
  std::vector<std::vector<std::string>> rows = {{T("EXTREMUMS"), ""}};
  const TStationResult& mb = r.Station(r.StationMaxM);
  rows.push_back({T("Moment flex.max"), t.Directed(FormatMomentSig(s, mb.M * 0.001L), MomentUnit(s),
                                                   r.StationMaxM, mb.PhiM)});
  const TStationResult& sl = r.Station(r.StationMaxSlope);
  rows.push_back({T("Angle pliage max"), t.Directed(FormatSig(s, sl.Slope * kDegPerRad), t.Degree(),
                                                    r.StationMaxSlope, sl.PhiSlope)});
  const TStationResult& w = r.Station(r.StationMaxW);
  rows.push_back(
      {T("Flèche max"), t.Directed(FormatLengthSig(s, w.W), LengthUnit(s), r.StationMaxW, w.PhiW)});
  // The deflection added by the axial force is listed only when the model has axial forces and the
  // increment is not zero.
  if (m.AxialForces.count > 0 && r.BucklingIncrement != 0) {
    rows.push_back(
        {T("Flèche de Fax"), FormatLengthSig(s, r.BucklingIncrement) + " " + LengthUnit(s)});
  }
  const Real twist = r.LargestTwist();
  rows.push_back({T("Torsion max"), FormatSig(s, twist) + " " + t.Degree()});
  const TStationResult& b = r.Station(r.StationMaxSigB);
  rows.push_back(
      {T("Contrainte de flexion max"), t.Directed(Trimmed(FormatStressFixed(s, b.SigB, 6, 1)),
                                                  StressUnit(s), r.StationMaxSigB, b.PhiSigB)});
  rows.push_back({T("Contrainte au cisaill.max"), t.Stress(r.Station(r.StationMaxTau).Tau) +
                                                      " (x= " + t.At(r.StationMaxTau) + ")"});
  rows.push_back({T("Effort de traction max"), t.Stress(r.Station(r.StationMaxSigZ).SigZ) +
                                                   "  (x= " + t.At(r.StationMaxSigZ) + ")"});
  const TStationResult& v = r.Station(r.StationMaxSigV);
  rows.push_back(
      {T("Tension de compar.max"), t.Directed(Trimmed(FormatStressFixed(s, v.SigV, 6, 1)),
                                              StressUnit(s), r.StationMaxSigV, v.PhiSigV)});
  // The safeties after DIN 743 exist only in that stress mode; the other
  // modes give the ratio of the comparison stress, as the report does.
  if (m.Settings.StressMode == 4) {
    // Each DIN 743 safety is the smallest over the shaft, given with the x of its station.
    rows.push_back({T("Securite yield point"),
                    Trimmed(FormatFixed(s, r.MinSF, 6, 2)) + " (x= " + t.At(r.StationMinSF) + ")"});
    rows.push_back({T("Securite endurance failure"),
                    Trimmed(FormatFixed(s, r.MinSD, 6, 2)) + " (x= " + t.At(r.StationMinSD) + ")"});
  } else {
    rows.push_back({T("SECURITE S vbw"), Trimmed(FormatFixed(s, r.RatioComparison, 6, 2))});
  }
  // Shows a frequency f in Hz both per minute and in Hz; for example, f = 25 gives "1500/min  (25
  // Hz)". Each critical speed row appears only when its value is positive.
  auto speed = [&](Real f) { return FormatSig(s, 60 * f) + "/min  (" + FormatSig(s, f) + " Hz)"; };
  if (r.FKull > 0) rows.push_back({T("Nombre des tours critique Kull"), speed(r.FKull)});
  if (m.Settings.Dunkerley && r.FDunkerley > 0) {
    rows.push_back({T("Nombre des tours critique Dunkerley"), speed(r.FDunkerley)});
  }
  if (m.Settings.DynamicDeflection && m.AddedMasses.count > 0) {
    rows.push_back({T("Flèche dyn."), FormatLengthSig(s, r.Station(r.StationMaxWDyn).WDyn) + " " +
                                          LengthUnit(s) + " (x= " + t.At(r.StationMaxWDyn) +
                                          ", n= " + FormatSig(s, 60 * m.Drive.Speed) + "/min)"});
  }
  return rows;
}

std::vector<std::vector<std::string>> SupportRows(const TDrawingJob& job) {
  const TShaftResults& r = job.results;
  const TSupportSet& sup = job.model.Supports;
  const TSettings& s = job.settings;
  std::vector<std::vector<std::string>> rows = {{T("support", "Palier"), ""}};
  auto force = [&](Real f) { return FormatForceSig(s, f) + " " + ForceUnit(s); };
  // A support of kind 1 gives the force, the axial force and the moment of the clamp. It then
  // returns without any support letters.
  if (sup.Kind == 1) {
    rows.push_back({"Fq", force(r.ClampF)});
    rows.push_back({"Fx", force(r.ClampAxial)});
    rows.push_back({"Mb", FormatMomentSig(s, r.ClampM * 0.001L) + " " + MomentUnit(s)});
    return rows;
  }
  // Kinds 4, 5 and 6 have 3, 4 and 5 supports; every other kind has 2. Slot 0 of xs is unused, so
  // k = 1 takes letter A, xA and Reaction[1].
  const int count = sup.Kind >= 4 && sup.Kind <= 6 ? sup.Kind - 1 : 2;
  const Real xs[] = {0, sup.xA, sup.xB, sup.xC, sup.xD, sup.xE};
  for (int k = 1; k <= count; ++k) {
    const char letter = static_cast<char>('A' + k - 1);
    rows.push_back({std::string("F") + letter + " (x=" + FormatLengthSig(s, xs[k]) + ")",
                    force(r.Reaction[static_cast<size_t>(k)])});
  }
  return rows;
}

// Below the lives of the model's own load case: the lives over the duty
// cycle (Miner's rule, hours) and the cases with the smallest DIN 743
// safeties; one line with the reason when the cycle gave no results.
void DutyCycleRows(const TDrawingJob& job, std::vector<std::vector<std::string>>& rows) {
  // No rows are added when the model has no duty-cycle cases or the job has no duty-cycle
  // callback.
  if (job.model.DutyCycle.Cases.count == 0 || !job.dutyCycle) return;
  const TSettings& s = job.settings;
  const TDutyCycleResult cycle = job.dutyCycle();
  if (!cycle.valid) {
    rows.push_back({"", T("Duty cycle"), T("pas de résultat")});
    return;
  }
  for (int k = 1; k <= kSupportCount; ++k) {
    const TDutyCycleBearing& b = cycle.bearings[static_cast<size_t>(k)];
    if (!b.present) continue;
    // Fills the seven columns of the bearing heading. Only the hour columns hold the Miner lives,
    // and the million and percent columns stay empty.
    rows.push_back({std::to_string(k), T("Duty cycle"), "", FormatSigOrEng(s, b.L10h), "",
                    FormatSigOrEng(s, b.Lnah), ""});
  }
  // The index i counts cases from 1; a value below 1 means no governing case, and the row is
  // skipped.
  const auto safety = [&](const char* symbol, int i, Real TDutyCaseResult::*value) {
    if (i < 1) return;
    const TDutyCaseResult& c = cycle.cases[static_cast<size_t>(i - 1)];
    rows.push_back({"", symbol + std::string(" ") + std::to_string(i) + " " + c.name,
                    FormatFixed(s, c.*value, 4, 2)});
  };
  if (cycle.din743) {
    safety("S A", cycle.governing, &TDutyCaseResult::minSD);
    safety("S F", cycle.governingYield, &TDutyCaseResult::minSF);
  } else {
    safety("S vbw", cycle.governing, &TDutyCaseResult::ratioComparison);
  }
}

std::vector<std::vector<std::string>> BearingRows(const TDrawingJob& job) {
  const TSettings& s = job.settings;
  std::vector<std::vector<std::string>> rows = {
      {"i", T("bearing", "Palier"), T("L10 Mio."), "L10 h", T("L%a Mio."), "L%a h", "%"}};
  // Revolutions per minute from the drive speed. The hours are mio·1e6/n/60; for example, 90 Mio
  // at n = 1500/min gives 1000 h. A zero speed shows 0 hours instead of dividing by zero.
  const Real n = 60 * job.model.Drive.Speed;
  auto hours = [n](Real mio) { return n != 0 ? mio * 1e6L / n / 60 : 0; };
  for (int k = 1; k <= kSupportCount; ++k) {
    const TRollingBearing& b = job.model.Supports.Bearings[k];
    // A bearing whose designation is blank is left out. The others keep their support number in
    // the first column, so the numbers may have gaps.
    if (TrimBlanks(b.Designation).empty()) continue;
    rows.push_back({std::to_string(k), b.Designation, FormatSigOrEng(s, b.L10),
                    FormatSigOrEng(s, hours(b.L10)), FormatSigOrEng(s, b.Lna),
                    FormatSigOrEng(s, hours(b.Lna)),
                    std::to_string(100 - FailureProbability(b.Reliability))});
  }
  DutyCycleRows(job, rows);
  return rows;
}

// A table as a grid of character cells; a text longer than its cell is
// drawn narrower so that it stays inside.
void DrawSheetTable(const TDrawingJob& job, const TSheetTable& table) {
  // Each character column is 0.9 h wide and each row is 2 h high. At h = 2.2, a cell is 1.98 wide,
  // a row is 4.4 high, and widths {18, 29} give 93.06.
  const Real h = table.textHeight;
  const Real cell = 0.9L * h;
  const Real rowHeight = 2 * h;
  const Real factor = job.settings.CadTextWidthFactor > 0 ? job.settings.CadTextWidthFactor : 1;
  Real totalWidth = 0;
  for (int w : table.widths) totalWidth += w * cell;
  const Real bottom = table.y - static_cast<Real>(table.rows.size()) * rowHeight;

  CadSetLayer(job, 19);
  // Draws one more horizontal line than there are rows, so every row is closed above and below.
  for (size_t r = 0; r <= table.rows.size(); ++r) {
    const Real y = table.y - static_cast<Real>(r) * rowHeight;
    CadLine(job, table.x, y, table.x + totalWidth, y);
  }
  Real x = table.x;
  CadLine(job, x, table.y, x, bottom);
  for (int w : table.widths) {
    x += w * cell;
    CadLine(job, x, table.y, x, bottom);
  }

  CadSetLayer(job, 4);
  for (size_t r = 0; r < table.rows.size(); ++r) {
    // The text baseline sits 0.75 h above the bottom line of its row.
    const Real y = table.y - static_cast<Real>(r + 1) * rowHeight + 0.75L * h;
    Real left = table.x;
    for (size_t c = 0; c < table.widths.size(); ++c) {
      const Real width = table.widths[c] * cell;
      // A row with fewer cells than columns leaves the rest empty. Cells beyond the last width are
      // never drawn.
      const std::string& text = c < table.rows[r].size() ? table.rows[r][c] : std::string();
      if (!text.empty()) {
        // Keeps half a character of room per cell and caps the advance at 0.8 h. For 30 characters
        // in 18 columns at h = 2.2, room = 34.65 and the advance is 1.155. The advance is divided
        // by the settings' width factor before it is passed as the style's width.
        const Real room = width - 0.5L * cell;
        const Real advance = std::min(0.8L * h, room / static_cast<Real>(text.size()));
        CadSetTextStyle(job, 2, 0, h, advance / factor);
        CadText(job, text, left + 0.25L * cell, y);
      }
      left += width;
    }
  }
}

// Returns false when opening the output aborted or the drawing raised the abort flag. Otherwise it
// returns true.
bool DrawSheet(const TDrawingJob& job, int device) {
  CadOpen(job, device, "QUICK");
  if (job.io.messages.AbortFlag) return false;
  CadLimits(job, 0, 0, 160, 120);
  CadTables(job, 2);
  CadBeginEntities(job);
  for (const TSheetTable& table : SummarySheetTables(job)) DrawSheetTable(job, table);
  CadEndBlocks(job);
  CadClose(job);
  return !job.io.messages.AbortFlag;
}

}  // namespace

std::vector<TSheetTable> SummarySheetTables(const TDrawingJob& job) {
  std::vector<TSheetTable> tables;
  // The corners are in sheet units: the extremes and the bearings go on the left, the supports and
  // the messages on the right.
  tables.push_back({2, 114, 2.2L, {18, 29}, ExtremeRows(job)});
  tables.push_back({110, 114, 2.2L, {11, 10}, SupportRows(job)});
  tables.push_back({2, 45, 2.2L, {2, 12, 8, 7, 8, 7, 3}, BearingRows(job)});
  // A single column: the heading, then the shown entries from 1 to ErrorCount.
  TSheetTable messages{110, 60, 2.5L, {21}, {{T("Messages d'erreur:")}}};
  for (int i = 1; i <= job.io.messages.ErrorCount; ++i)
    messages.rows.push_back({ShownErrorEntry(job.io.messages, i)});
  tables.push_back(messages);
  return tables;
}

void ShowSummarySheet(const TDrawingJob& job, int device) {
  // Nothing is drawn when resultsForOutput refuses the results.
  if (!job.resultsForOutput()) return;
  DrawSheet(job, device);
}

bool ProduceSummarySheet(const TDrawingJob& job, int device) {
  // A device that is not a drawing file produces nothing and still counts as success.
  if (!DrawingFileDevice(device)) return true;
  // Cleared first so that an abort left from an earlier output does not stop this sheet.
  job.io.messages.AbortFlag = false;
  if (!job.resultsForOutput()) {
    // The list dialog of the refusal has no one to answer it in a command-line run.
    if (job.batchMode) job.showErrorList();
    // Set so that the caller and later outputs see that the sheet was refused.
    job.io.messages.AbortFlag = true;
    return false;
  }
  return DrawSheet(job, device);
}

}  // namespace zod9

/*
 * Samples the shaft results at equally spaced positions and writes them as one of three
 * nine-column tables. The first column holds the position; the other eight hold the values of the
 * station at that position. WriteResultTable opens the channel, writes the table without repeated
 * page headers, and closes the channel. It checks AbortFlag before each row. WriteResultTables
 * asks for the kind and the number of points. For the unattended mode, CheckBatchTable validates
 * and resolves the points, and then WriteBatchTable sends a tab-separated table to a ".tab" file
 * in the current directory.
 */
#include "report/ResultTables.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "base/CodePage.h"
#include "base/LocalNames.h"
#include "base/NumberFormat.h"
#include "base/Paths.h"
#include "base/TextFields.h"
#include "base/Translation.h"
#include "calc/StationGrid.h"
#include "messages/HelpNumbers.h"
#include "messages/Messages.h"
#include "platform/ValuePrompts.h"
#include "report/ErrorReport.h"
#include "report/OutputChannel.h"
#include "report/ReportDelivery.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"

namespace zod9 {

namespace {

// Every column, including x, is this wide in the fixed text layout.
constexpr int kCellWidth = 8;
constexpr int kSpreadsheetDigits = 9;
constexpr Real kDegPerRad = 180 / kPi;

// These are the menu texts, indexed by kind - 1.
const char* const kTableTexts[kResultTableKinds] = {
    "Fq, Mb, w, alpha", "Sigma b, tau, Sigma z, Sigma v, Torsion, T  (xy/xz)",
    "Sigma b, tau, Sigma z, Sigma v, Torsion, T  (result.)"};

// Headings after "x [mm]"; the tables stay metric in English mode too.
const char* const kHeadings[kResultTableKinds][8] = {
    {"Fxy [N]", "Fxz [N]", "Mbxy Nm", "Mbxz Nm", "wxy [mm]", "wxz [mm]", "w'xy deg", "w'xz deg"},
    {"Sig.bxy N/mm²", "Sig.bxz N/mm²", "Sig.z N/mm²", "tau N/mm²", "Sig.vxy N/mm²", "Sig.vxz N/mm²",
     "Torsion deg", " T [Nm]"},
    {"Sig.b N/mm²", "phi Sig.b °", "Sig.z N/mm²", "tau N/mm²", "Sig.v N/mm²", "phi Sig.v",
     "Torsion deg", " T [Nm]"}};

std::vector<Real> Cells(int kind, const TStationResult& st) {
  switch (kind) {
    case 1:
      return {st.X,
              st.Qxy,
              st.Qxz,
              st.Mxy * 0.001L,
              st.Mxz * 0.001L,
              st.Wxy,
              st.Wxz,
              st.SlopeXy * kDegPerRad,
              st.SlopeXz * kDegPerRad};
    case 2:
      return {st.X,      st.SigBxy, st.SigBxz, st.SigZ,      st.Tau,
              st.SigVxy, st.SigVxz, st.Twist,  st.T * 0.001L};
    default:
      return {st.X,    st.SigB,    st.PhiSigB, st.SigZ,      st.Tau,
              st.SigV, st.PhiSigV, st.Twist,   st.T * 0.001L};
  }
}

// A cell of the tab-separated table, read by spreadsheets and other
// programs: nine significant digits, an exponent outside 1e-4 .. 1e9.
std::string SpreadsheetNumber(const TFormatSettings& s, Real x) {
  // Zero, including negative zero, is written as plain "0".
  if (x == 0) return "0";
  char buffer[64];
  // The general format with 9 significant digits gives, for example, 1234.56789012 → "1234.56789",
  // 0.00001 → "1e-05" and 1e9 → "1e+09".
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, x,
                                          std::chars_format::general, kSpreadsheetDigits);
  // A number that fails to convert is written as "0".
  std::string text = error == std::errc() ? std::string(buffer, end) : "0";
  // When DecimalSeparator is 2, the point becomes a comma, so "3.5" becomes "3,5".
  if (s.DecimalSeparator == 2) std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

}  // namespace

std::vector<Real> ResultTablePositions(const TShaftModel& model, int points) {
  std::vector<Real> xs;
  // If there are no points or no sections, the list is empty, and the table then has its heading
  // only.
  if (points < 1 || model.SectionCount < 1) return xs;
  const Real x0 = model.Section(1).x0;
  // Each position from its index, so that no drift of a running sum loses
  // the row at the shaft end.
  for (int k = 0; k <= points; ++k) xs.push_back(x0 + model.TotalLength * k / points);
  return xs;
}

bool WriteResultTable(const TReportChannel& ch, const TShaftModel& model,
                      const TShaftResults& results, int device, int kind, int points) {
  // A kind outside 1..3 returns before anything is opened.
  if (kind < 1 || kind > kResultTableKinds) return false;
  OutputOpen(ch, device, ch.dataFileName + ".TXT");
  // If opening was cancelled or failed, the file is never created.
  if (ch.io.messages.AbortFlag) return false;
  RewriteOutput(ch);
  SetShaftHeaderLines(ch, ProgramHeading(), 0);
  // Page breaks inside the table don't repeat the header. Repeating is switched back on after the
  // table.
  SetRepeatHeader(ch, false);
  {
    std::vector<TReportColumn> columns = {{kCellWidth, "x [mm]"}};
    for (const char* heading : kHeadings[kind - 1]) columns.push_back({kCellWidth, Oem(heading)});
    // The table lives in this block so that its destructor ends it, closing an HTML table, before
    // the output is closed.
    TReportTable table(ch, columns);
    // The tab-separated table feeds other programs: its values keep their digits.
    const bool spreadsheet = ch.out.device == tdTabText;
    const auto cell = [&](Real v) {
      return spreadsheet ? SpreadsheetNumber(ch.settings, v)
                         : FormatInWidth(ch.settings, v, kCellWidth);
    };
    for (Real x : ResultTablePositions(model, points)) {
      if (ch.io.messages.AbortFlag) break;
      // Each position takes the values of the station that contains it.
      const TStationResult& st = results.Station(StationOf(results.Geometry, x));
      std::vector<std::string> cells;
      for (Real v : Cells(kind, st)) cells.push_back(cell(v));
      // The row names its own position; near stations repeat values, not positions.
      cells[0] = cell(x);
      table.AddRow(cells);
    }
  }
  SetRepeatHeader(ch, true);
  // The result is false when the rows were aborted and also when closing the output raised
  // AbortFlag.
  const bool complete = !ch.io.messages.AbortFlag;
  OutputClose(ch);
  return complete && !ch.io.messages.AbortFlag;
}

void WriteResultTables(const TReportChannel& ch, const TShaftModel& model,
                       const TShaftResults& results) {
  TMessages& m = ch.io.messages;
  // Choices 1..3 are labelled from kTableTexts; the chosen number is the table kind.
  for (int i = 1; i <= kResultTableKinds; ++i) SetChoice(m, i, OemTr(kTableTexts[i - 1]));
  m.HelpNumber = help::TableChoice;
  int kind = 1;
  SelectFromList(ch.io, OemTr("choisir le table désirée"), kResultTableKinds, kind);
  if (m.AbortFlag) return;
  // The proposal is the model's segment count, which is also the highest count allowed.
  std::int32_t points = SegmentsOf(model);
  m.HelpNumber = help::TablePoints;
  ReadInteger(ch.io, OemTr("nombre des points (résolution)"), points, kMinSegments,
              SegmentsOf(model));
  if (m.AbortFlag) return;
  // Device 0 means the configured device. The result is not needed here, since failures have
  // already been shown.
  WriteResultTable(ch, model, results, 0, kind, points);
}

bool CheckBatchTable(const TUserIo& io, const TShaftModel& model, int kind, int& points) {
  if (kind < 1 || kind > kResultTableKinds) {
    ShowError(io, Oem(Placed(Tr("/TAB%1 : 1, 2 ou 3"), {IntText(kind)})));
    return false;
  }
  const int segments = SegmentsOf(model);
  // Points of 0 become the segment count; the caller sees the resolved value through the
  // reference.
  if (points == 0) points = segments;
  if (points < kMinSegments || points > segments) {
    ShowError(io, OemTr("nombre des points (résolution)") + " : " + IntText(kMinSegments) + " .. " +
                      IntText(segments));
    return false;
  }
  return true;
}

bool WriteBatchTable(const TReportChannel& ch, const TShaftModel& model,
                     const TShaftResults& results, int kind, int points) {
  // If the data file has no base name yet, kShortName names the file.
  std::string bare = LocalBaseName(ch.dataFileName);
  if (bare.empty()) bare = kShortName;
  const bool asked = ch.settings.AskTextDevice;
  // AskTextDevice is turned off so the unattended run is never asked for a device. It and
  // deliverTo are restored after the write, so later reports go to their usual names again.
  ch.settings.AskTextDevice = false;
  ch.out.deliverTo = CurrentDirectory() + bare + ".tab";
  const bool written = WriteResultTable(ch, model, results, tdTabText, kind, points);
  ch.out.deliverTo.clear();
  ch.settings.AskTextDevice = asked;
  return written;
}

}  // namespace zod9

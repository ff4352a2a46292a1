/*
 * Writes the duty-cycle block of the calculation report through the channel's line, row and table
 * helpers. It writes a heading, then one of two things: the fault of an invalid cycle, or a table
 * of the cases with their safeties, the governing case or cases, and for each present bearing a
 * table of per-case lives followed by the cycle's equivalent load, speed and Miner lives. Case
 * numbers are 1-based throughout, but cycle.cases is a zero-based vector, so each lookup subtracts
 * one. The model's entered cases are indexed from 1 directly.
 */
#include "report/DutyCycleReport.h"

#include <algorithm>
#include <string>

#include "base/NumberFormat.h"
#include "base/Translation.h"
#include "base/Units.h"
#include "calc/BearingLife.h"
#include "report/LayoutStyle.h"
#include "report/OutputChannel.h"
#include "report/ReportTable.h"

namespace zod9 {

namespace {

// A number outside 1..cases.size(), such as a governing case of 0, gives "-". Otherwise the result
// is the number, plus the name after one space when there is one: case 2 named "Start" gives "2
// Start", and an unnamed case 2 gives "2".
std::string CaseName(const TDutyCycleResult& cycle, int i) {
  if (i < 1 || i > static_cast<int>(cycle.cases.size())) return "-";
  const TDutyCaseResult& c = cycle.cases[static_cast<size_t>(i - 1)];
  return std::to_string(i) + (c.name.empty() ? std::string() : " " + c.name);
}

}  // namespace

void DutyCycleReport(const TReportChannel& ch, const TShaftModel& model,
                     const TDutyCycleResult& cycle) {
  const TDutyCycle& entered = model.DutyCycle;
  // The entered case count decides whether the block appears, not the result. A model with cases
  // whose cycle is invalid still gets the heading and the fault text.
  if (entered.Cases.count == 0) return;
  const TSettings& s = ch.settings;
  const auto sig = [&s](Real v) { return FormatSig(s, v); };
  const auto fixed = [&s](Real v) { return FormatFixed(s, v, 4, 2); };

  EnsureRoom(ch, 0);
  ReportLine(ch, "");
  ReportLine(ch, OemTr("Duty cycle"));
  if (!cycle.valid) {
    // The cases as entered and why there are no results; never a number
    // the cycle did not give.
    ReportLine(ch, ThickRule(s));
    ReportLine(ch, cycle.fault.empty() ? OemTr("pas de résultat") : cycle.fault);
    ReportLine(ch, ThinRule(s));
    return;
  }
  // With DIN 743 results the table shows two safety columns, minSD under "S A" and minSF under "S
  // F". Otherwise it shows one column with ratioComparison. The headings pushed here and the cells
  // pushed per row must stay in the same order and number.
  const bool din = cycle.din743;
  {
    std::vector<TReportColumn> columns = {{3, "Nr"},
                                          {21, OemTr("Cas de charge")},
                                          {8, OemTr("Part %")},
                                          {10, "n 1/min"},
                                          {8, OemTr("Facteur")}};
    if (din) {
      columns.push_back({8, "S A"});
      columns.push_back({8, "S F"});
    } else {
      columns.push_back({8, "S vbw"});
    }
    // The inner block ends the table's lifetime before the governing-case rows below are written.
    TReportTable table(ch, columns);
    for (int i = 1; i <= static_cast<int>(cycle.cases.size()); ++i) {
      const TDutyCaseResult& c = cycle.cases[static_cast<size_t>(i - 1)];
      // The share is shown with width 5 and one decimal. Speed is stored per second and multiplied
      // by 60 for the 1/min column, so 25 becomes 1500. The factor comes from the entered case
      // (1-based), not from the result.
      std::vector<std::string> row = {std::to_string(i), c.name, FormatFixed(s, c.share, 5, 1),
                                      sig(c.speed * 60), fixed(entered.Cases[i].Factor)};
      if (din) {
        row.push_back(fixed(c.minSD));
        row.push_back(fixed(c.minSF));
      } else {
        row.push_back(fixed(c.ratioComparison));
      }
      table.AddRow(row);
    }
  }
  // A governing value of 0 means there is no governing case, and these rows are skipped. Under DIN
  // 743 the fatigue row and the yield row can name different cases, taken from governing and
  // governingYield.
  if (cycle.governing > 0) {
    const TDutyCaseResult& g = cycle.cases[static_cast<size_t>(cycle.governing - 1)];
    if (din) {
      const TDutyCaseResult& y = cycle.cases[static_cast<size_t>(cycle.governingYield - 1)];
      ReportRow4(ch, OemTr("Cas déterminant ") + CaseName(cycle, cycle.governing), "S A", "",
                 fixed(g.minSD));
      ReportRow4(ch, OemTr("Cas déterminant ") + CaseName(cycle, cycle.governingYield), "S F", "",
                 fixed(y.minSF));
    } else {
      ReportRow4(ch, OemTr("Cas déterminant ") + CaseName(cycle, cycle.governing), "S vbw", "",
                 fixed(g.ratioComparison));
    }
  }
  ReportLine(ch, ThinRule(s));

  const std::string force = ForceUnit(s);
  for (int k = 1; k <= kSupportCount; ++k) {
    // cycle.bearings is indexed by the support number itself, so k = 1 reads element 1.
    const TDutyCycleBearing& b = cycle.bearings[static_cast<size_t>(k)];
    if (!b.present) continue;
    const TRollingBearing& bearing = model.Supports.Bearings[k];
    // The label joins "L", the failure probability for the bearing's reliability, and "m" in
    // modified-life mode or "a" otherwise. A probability of 10 in modified mode gives "L10m",
    // which heads its column as "L10mh [h]".
    const std::string L = "L" + std::to_string(FailureProbability(bearing.Reliability)) +
                          (bearing.A23Mode == kModifiedLifeMode ? "m" : "a");
    // The support letter comes from its number: 1 gives 'A' and 3 gives 'C'.
    ReportLine(ch, std::string(1, static_cast<char>('A' + k - 1)) + ".: " + b.designation);
    {
      TReportTable table(ch, {{3, "Nr"},
                              {12, "P [" + force + "]"},
                              {9, "kappa"},
                              {9, bearing.A23Mode == kModifiedLifeMode ? "aISO" : "a23"},
                              {12, "L10h [h]"},
                              {12, L + "h [h]"}});
      for (int i = 1; i <= static_cast<int>(cycle.cases.size()); ++i) {
        const TDutyCaseBearing& r =
            cycle.cases[static_cast<size_t>(i - 1)].bearings[static_cast<size_t>(k)];
        // A case in which this bearing is absent adds no row, so the Nr column can skip numbers.
        if (!r.present) continue;
        table.AddRow({std::to_string(i), FormatForceSig(s, r.P), sig(r.Kappa), fixed(r.LifeFactor),
                      sig(r.L10h), sig(r.Lnah)});
      }
    }
    // Figures for the whole cycle follow the per-case table for the same bearing.
    ReportRow4(ch, OemTr("Charge équivalente du cycle"), "P eq", force,
               FormatForceSig(s, b.equivalentLoad));
    ReportRow4(ch, OemTr("Vitesse équivalente du cycle"), "n eq", "1/min", sig(b.equivalentSpeed));
    ReportRow4(ch, OemTr("Durée de vie du cycle (Miner)"), "L10h", "h", sig(b.L10h));
    ReportRow4(ch, OemTr("Durée de vie modifiée du cycle (Miner)"), L + "h", "h", sig(b.Lnah));
    ReportLine(ch, ThinRule(s));
  }
}

}  // namespace zod9

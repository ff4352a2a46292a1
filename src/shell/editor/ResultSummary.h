#pragma once
// The results a designer checks first after every change, in a few rows:
// the smallest safeties, the largest deformations, the support reactions,
// the bearing lives and the critical speeds, each held against its limit
// where the model or the calculation has one, then the run's messages.
// The numbers are the report's: the same result values, the same notation
// and the configured units.

#include <string>
#include <vector>

#include "base/FormatSettings.h"
#include "calc/Calculate.h"

namespace zod9 {

enum class TSummaryGroup { Safety, Deformation, Reactions, Bearings, Speeds };

struct TSummaryRow {
  TSummaryGroup group = TSummaryGroup::Safety;
  // Stable name of the row ("safety.fatigue", "reaction.A.fr", ...), for the
  // window and the tests; never shown.
  std::string key;
  // 0: a row of its own; 1: a detail of the row of level 0 before it.
  int level = 0;
  // The texts shown, UTF-8 in the language of the texts.
  std::string label;
  std::string value;  // as the report writes it
  std::string unit;
  std::string position;  // x in the configured length unit; empty where there is none
  std::string limit;     // what the value is held against; empty where nothing is
  // The value in metric units whatever the configured ones (mm, N, N·m,
  // degree, hours or millions of revolutions, 1/min), and its position in mm.
  Real number = 0;
  Real x = 0;
  bool hasPosition = false;
  // The value fails its limit; warned: it holds, but lies in a range the
  // user should know of (a supercritical speed).
  bool failed = false;
  bool warned = false;
};

struct TSummaryMessage {
  std::string severity;  // "fatal", "error", "warning" or "note"
  std::string text;      // UTF-8, in the language of the texts
};

struct TResultSummary {
  // False when the run stopped before it produced results: then the
  // messages say why and there are no rows.
  bool calculated = false;
  std::vector<TSummaryRow> rows;
  std::vector<TSummaryMessage> messages;
  // The unit of the rows' positions (UTF-8).
  std::string lengthUnit;

  // The row of that key, or nullptr.
  const TSummaryRow* Find(const std::string& key) const;
  bool AnyFailed() const;
};

// The summary of a run as the calculation returned it, taken before the
// workspace takes the run over (TakeCalculation moves it). Numbers and units follow
// the format settings s. The finite-element frequencies are solved here,
// as the report solves them when it shows them.
TResultSummary SummariseResults(const TCalculation& run, const TFormatSettings& s);

// The group's title, in the language of the texts (UTF-8); and the one of
// the messages that follow the groups.
std::string SummaryGroupTitle(TSummaryGroup group);
std::string SummaryMessagesTitle();

}  // namespace zod9

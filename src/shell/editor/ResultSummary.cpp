/*
 * Turns a finished calculation into the rows and messages the results dock shows. SummariseResults
 * first checks that the run completed with valid results, then has a TSummariser append rows group
 * by group in a fixed order: safety, deformation, reactions, bearings and critical speeds. Each
 * row holds its raw number, its formatted value and unit in UTF-8, and may also hold a position
 * along the shaft and a limit with failed or warned flags. Run messages and error boxes are
 * appended afterwards even when nothing was calculated. Find and AnyFailed then read the finished
 * rows.
 */
#include "shell/editor/ResultSummary.h"

#include <algorithm>
#include <array>

#include "base/CodePage.h"
#include "base/MathConstants.h"
#include "base/NumberFormat.h"
#include "base/Translation.h"
#include "base/Units.h"
#include "calc/BearingLife.h"
#include "calc/CriticalSpeeds.h"
#include "calc/FiniteElementModes.h"
#include "calc/RequiredSafety.h"
#include "messages/MessageKinds.h"

namespace zod9 {

namespace {

constexpr Real kDegPerRad = 180 / kPi;
constexpr const char* kContext = "results dock";

std::string T(std::string_view french) {
  return Tr(kContext, french);
}

// Unit and model texts are code page 850.
std::string Shown(const std::string& cp850) {
  return Cp850ToUtf8(cp850);
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

// Support letter from its number: 1 gives "A", 3 gives "C".
std::string Letter(int k) {
  return std::string(1, static_cast<char>('A' + k - 1));
}

// Kind 1 is the clamp, with no lettered supports. Kinds 4 to 6 use one support fewer than the
// kind, so kind 5 uses A to D. Every other kind uses A and B.
int SupportCount(const TSupportSet& s) {
  if (s.Kind == 1) return 0;
  return s.Kind >= 4 && s.Kind <= 6 ? s.Kind - 1 : 2;
}

class TSummariser {
 public:
  // Holds references to the run's model and results and to the summary's row vector, so it must
  // not outlive either of them.
  TSummariser(const TCalculation& run, const TFormatSettings& s, TResultSummary& into)
      : s_(s), m_(run.model), r_(run.results), rows_(into.rows) {}

  void Safety();
  void Deformation();
  void Reactions();
  void Bearings();
  void Speeds();

 private:
  // The returned reference is only good until the next Add, because emplace_back may reallocate.
  // Callers therefore finish a row, for example placing it, before they add another.
  TSummaryRow& Add(TSummaryGroup group, std::string key, std::string label, Real number,
                   std::string value, std::string unit, int level = 0) {
    TSummaryRow& row = rows_.emplace_back();
    row.group = group;
    row.key = std::move(key);
    row.level = level;
    row.label = std::move(label);
    row.number = number;
    row.value = std::move(value);
    row.unit = std::move(unit);
    return row;
  }
  // Places the row at x mm and keeps the position's text in the user's length unit.
  void At(TSummaryRow& row, Real x) const {
    row.hasPosition = true;
    row.x = x;
    row.position = Shown(FormatLengthSig(s_, x));
  }
  void AtStation(TSummaryRow& row, int station) const { At(row, r_.Station(station).X); }
  // A safety as the report writes it, held against its smallest value.
  void SafetyRow(const char* key, const std::string& label, Real value, int station,
                 Real required) {
    // The value is formatted as fixed-point and its leading spaces are stripped. The row fails
    // when the value falls below the required safety.
    TSummaryRow& row =
        Add(TSummaryGroup::Safety, key, label, value, Trimmed(FormatFixed(s_, value, 4, 2)), "");
    AtStation(row, station);
    row.limit = "\u2265 " + FormatSig(s_, required);
    row.failed = value < required;
  }
  void SpeedRow(const char* key, const std::string& label, Real f);
  void Reaction(int k, Real x);

  const TFormatSettings& s_;
  const TShaftModel& m_;
  const TShaftResults& r_;
  std::vector<TSummaryRow>& rows_;
};

void TSummariser::Safety() {
  // Stress mode 4 gives two safeties, fatigue and yield, both held against the same requirement.
  // Every other mode gives the single comparison ratio.
  if (m_.Settings.StressMode == 4) {
    SafetyRow("safety.fatigue", T("Fatigue S A"), r_.MinSD, r_.StationMinSD, kRequiredDin743Safety);
    SafetyRow("safety.yield", T("Limite élast. S F"), r_.MinSF, r_.StationMinSF,
              kRequiredDin743Safety);
    return;
  }
  // Without stress the ratio is 0, which fails nothing: there is no ratio.
  const Real ratio = r_.RatioComparison;
  SafetyRow("safety.comparison", "Sig.bw/Sig.v", ratio, r_.StationMaxSigV,
            kRequiredComparisonRatio);
  // Replaces the flag that SafetyRow set from value < required.
  rows_.back().failed = ratio > 0 && ratio < kRequiredComparisonRatio;
}

void TSummariser::Deformation() {
  // Maximum deflection and maximum slope can lie at different stations, so each row is placed at
  // its own station.
  const TStationResult& w = r_.Station(r_.StationMaxW);
  TSummaryRow& deflection =
      Add(TSummaryGroup::Deformation, "deformation.deflection", T("Flèche max"), w.W,
          Shown(FormatLengthSig(s_, w.W)), Shown(LengthUnit(s_)));
  AtStation(deflection, r_.StationMaxW);
  const TStationResult& sl = r_.Station(r_.StationMaxSlope);
  // Radians to degrees: a slope of 0.01 rad is shown as about 0.573.
  const Real slope = sl.Slope * kDegPerRad;
  TSummaryRow& slopeRow =
      Add(TSummaryGroup::Deformation, "deformation.slope", T("Angle pliage max"), slope,
          FormatSig(s_, slope), Shown(AngleUnit(s_)));
  AtStation(slopeRow, r_.StationMaxSlope);
}

// Four rows per support: the resultant at level 0, placed at x, then its y, z and axial parts
// indented at level 1.
void TSummariser::Reaction(int k, Real x) {
  const size_t i = static_cast<size_t>(k);
  const std::string X = Letter(k);
  const std::string force = Shown(ForceUnit(s_));
  const auto text = [this](Real v) { return FormatForceSig(s_, v); };
  const std::string key = "reaction." + X + ".";
  TSummaryRow& fr = Add(TSummaryGroup::Reactions, key + "fr", "Fr" + X, r_.Reaction[i],
                        text(r_.Reaction[i]), force);
  At(fr, x);
  Add(TSummaryGroup::Reactions, key + "fy", "Fr" + X + "y", r_.ReactionXy[i],
      text(r_.ReactionXy[i]), force, 1);
  Add(TSummaryGroup::Reactions, key + "fz", "Fr" + X + "z", r_.ReactionXz[i],
      text(r_.ReactionXz[i]), force, 1);
  // Only supports A and B carry an axial force here; the others show 0.
  const Real axial = k == kSupportA ? r_.AxialA : k == kSupportB ? r_.AxialB : 0;
  Add(TSummaryGroup::Reactions, key + "fa", "Fa" + X, axial, text(axial), force, 1);
}

void TSummariser::Reactions() {
  const TSupportSet& sup = m_.Supports;
  if (sup.Kind == 1) {
    const std::string force = Shown(ForceUnit(s_));
    TSummaryRow& f = Add(TSummaryGroup::Reactions, "clamp.f", T("Encastrement F"), r_.ClampF,
                         FormatForceSig(s_, r_.ClampF), force);
    At(f, sup.xClamp);
    Add(TSummaryGroup::Reactions, "clamp.fa", "Fa", r_.ClampAxial,
        FormatForceSig(s_, r_.ClampAxial), force, 1);
    // Model moments are N·mm; the report shows N·m.
    Add(TSummaryGroup::Reactions, "clamp.m", "M", r_.ClampM * 0.001L,
        FormatMomentSig(s_, r_.ClampM * 0.001L), Shown(MomentUnit(s_)), 1);
    return;
  }
  // Slot 0 is a placeholder so that xs[k] is the position of support k; the loop stops at the last
  // support the kind uses.
  const std::array<Real, 6> xs{0, sup.xA, sup.xB, sup.xC, sup.xD, sup.xE};
  for (int k = kSupportA; k <= SupportCount(sup); ++k) Reaction(k, xs[static_cast<size_t>(k)]);
}

void TSummariser::Bearings() {
  // The drive speed is multiplied by 60 to give n in 1/min.
  const Real n = m_.Drive.Speed * 60;
  const std::string hours = "h", millions = Shown(OemTr("Mill."));
  // Lives in hours at the shaft speed, in millions of revolutions without one.
  const auto life = [&](Real revolutions) {
    // Example: an L10 of 100 million revolutions at n = 1500 1/min gives 1e8 / 1500 / 60, about
    // 1111 h.
    return n != 0 ? revolutions * 1e6L / n / 60 : revolutions;
  };
  for (int k = kSupportA; k <= kSupportE; ++k) {
    const TRollingBearing& b = m_.Supports.Bearings[k];
    // Bearings with no designation or a bore of 0 get no rows.
    if (b.Designation.empty() || b.d == 0) continue;
    const std::string X = Letter(k);
    // The second label carries the failure probability, so a value of 5 gives "L5a".
    const std::string percent = std::to_string(FailureProbability(b.Reliability));
    const std::string h = n != 0 ? "h" : "";
    const Real l10 = life(b.L10), lna = life(b.Lna);
    Add(TSummaryGroup::Bearings, "bearing." + X + ".l10",
        X + " " + Shown(b.Designation) + " L10" + h, l10, FormatSig(s_, l10),
        n != 0 ? hours : millions);
    Add(TSummaryGroup::Bearings, "bearing." + X + ".lna", "L" + percent + "a" + h, lna,
        FormatSig(s_, lna), n != 0 ? hours : millions, 1);
  }
}

void TSummariser::SpeedRow(const char* key, const std::string& label, Real f) {
  // The frequency is shown per minute: 25 Hz becomes 1500 1/min.
  const Real perMinute = f * 60;
  TSummaryRow& row =
      Add(TSummaryGroup::Speeds, key, label, perMinute, FormatSig(s_, perMinute), "1/min");
  const Real speed = m_.Drive.Speed;
  // Without a positive shaft speed the row gets no limit and no flag.
  if (speed <= 0) return;
  row.limit = "n " + FormatSig(s_, speed * 60);
  const TSpeedZone zone = SpeedZone(speed, f);
  // Running in resonance fails the row; running supercritical only warns.
  row.failed = zone == TSpeedZone::Resonance;
  row.warned = zone == TSpeedZone::Supercritical;
}

void TSummariser::Speeds() {
  if (FiniteElementBendingWanted(m_)) {
    const TFiniteElementModes fe = FiniteElementModesOfRun(m_);
    if (fe.computed && !fe.bending.empty()) {
      // Only the lowest bending mode is shown, and only when the modes were computed and at least
      // one exists.
      SpeedRow("speed.finite_elements", T("Éléments finis"), fe.bending[0].f);
    }
  }
  // The estimates need attached masses and are given for up to three supports.
  const bool estimates =
      m_.AddedMasses.count > 0 && m_.Settings.BendingVibrations && SupportCount(m_.Supports) <= 3;
  if (!estimates) return;
  SpeedRow("speed.kull", "Kull", r_.FKull);
  if (m_.Settings.Dunkerley) {
    SpeedRow("speed.dunkerley", "Dunkerley", r_.FDunkerley);
  }
}

}  // namespace

// Returns the first row with the key, or null when no row has it.
const TSummaryRow* TResultSummary::Find(const std::string& key) const {
  const auto it = std::find_if(rows.begin(), rows.end(),
                               [&key](const TSummaryRow& row) { return row.key == key; });
  return it == rows.end() ? nullptr : &*it;
}

bool TResultSummary::AnyFailed() const {
  return std::any_of(rows.begin(), rows.end(), [](const TSummaryRow& row) { return row.failed; });
}

TResultSummary SummariseResults(const TCalculation& run, const TFormatSettings& s) {
  TResultSummary summary;
  // The run must both have completed and left valid results; otherwise the summary holds messages
  // only.
  summary.calculated = run.completed && run.model.ResultsValid;
  summary.lengthUnit = Shown(LengthUnit(s));
  if (summary.calculated) {
    TSummariser rows(run, s, summary);
    rows.Safety();
    rows.Deformation();
    rows.Reactions();
    rows.Bearings();
    rows.Speeds();
  }
  // Run messages come first, each keeping its severity; error boxes follow as "error" messages.
  for (const TRunMessage& message : RunMessages(run)) {
    summary.messages.push_back({message.severity, Cp850ToUtf8(ShownMessage(message.text))});
  }
  // Error boxes the run would have shown belong to its messages here.
  for (const std::string& box : run.errorBoxes) {
    summary.messages.push_back({"error", Cp850ToUtf8(ShownMessage(box))});
  }
  return summary;
}

std::string SummaryGroupTitle(TSummaryGroup group) {
  switch (group) {
    case TSummaryGroup::Safety:
      return T("Sécurité");
    case TSummaryGroup::Deformation:
      return T("Déformation");
    case TSummaryGroup::Reactions:
      return T("Réactions d'appui");
    case TSummaryGroup::Bearings:
      return T("Roulements");
    case TSummaryGroup::Speeds:
      return T("Vitesses critiques");
  }
  // Reached only for a value outside the enumeration, which gets an empty title.
  return {};
}

std::string SummaryMessagesTitle() {
  return T("Messages");
}

}  // namespace zod9

/*
 * Writes one rolling bearing's block of the calculation report. It prints a heading, then geometry
 * and load ratings, then the life figures and lubrication data, then the life-modification factor
 * and the modified life. All rows come from one bearing record of the model, formatted in the
 * channel's unit settings. Life in hours is derived from the speed the caller passes in.
 */
#include "report/BearingReport.h"

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "base/Translation.h"
#include "base/Units.h"
#include "calc/BearingLife.h"
#include "calc/BearingTypeName.h"
#include "calc/ModifiedLifeFactor.h"
#include "report/LayoutStyle.h"
#include "report/OutputChannel.h"
#include "report/ReportText.h"

namespace zod9 {

namespace {
// The type name is cut as in the catalogue's headings; its translations
// are short forms that fit.
constexpr size_t kTypeHeadingLength = 22;
}  // namespace

void BearingReport(const TReportChannel& ch, const TShaftModel& model, int k,
                   const std::string& prefix, Real n) {
  // An index outside 1..kSupportCount prints nothing, so the caller may loop over every support
  // letter without checking.
  if (k < 1 || k > kSupportCount) return;
  const TRollingBearing& b = model.Supports.Bearings[k];
  // A bearing with no designation or a zero bore counts as not chosen, and it writes no lines at
  // all, not even the blank one.
  if (b.Designation.empty() || b.d == 0) return;
  const TSettings& s = ch.settings;
  auto sig = [&s](Real v) { return FormatSig(s, v); };
  const std::string length = LengthUnit(s), force = ForceUnit(s);
  // The same value labels the reliability row and the life symbol: if it is 10, the row reads 90 %
  // and the symbol reads L10a, or L10m in ISO mode.
  const int percent = FailureProbability(b.Reliability);
  const std::string mm2s = Oem("mm²/s");

  ReportLine(ch, "");
  ReportLine(
      ch,
      prefix + " " +
          TrCp850("bearing heading", BearingTypeName(b.BearingType)).substr(0, kTypeHeadingLength) +
          " " + b.Designation);
  ReportLine(ch, ThickRule(s));
  ReportRow4(ch, OemTr("Diamètre d'alésage"), "d", length, FormatLengthSig(s, b.d));
  ReportRow4(ch, OemTr("Diamètre extérieur"), "D", length, FormatLengthSig(s, b.D));
  ReportRow4(ch, OemTr("Largeur de palier"), "B", length, FormatLengthSig(s, b.B));
  if (b.BearingType == 1) {
    static const char* const clearance[] = {"XY", "normal", "C3", "C4", "User"};
    // A clearance code outside 1..5 falls back to the first entry. For example, 3 selects "C3" and
    // 0 selects "XY".
    const int c = b.Clearance >= 1 && b.Clearance <= 5 ? b.Clearance : 1;
    ReportRow(ch, OemTr("Jeu de coussinet ") + OemTr("clearance", clearance[c - 1]) +
                      " (X=" + sig(b.X) + ", Y=" + sig(b.Y) + ")");
  }
  if (b.Price > 0) ReportRow4(ch, OemTr("Prix"), "", "EUR", FormatFixed(s, b.Price, 5, 2));
  ReportRow4(ch, OemTr("Basic load rating dynamique"), "C", force, FormatForceSig(s, b.C));
  ReportRow4(ch, OemTr("Basic load rating statique"), "C0", force, FormatForceSig(s, b.C0));
  ReportRow4(ch, OemTr("Charge équivalente statique"), "P0", force, FormatForceSig(s, b.P0));
  ReportRow4(ch, OemTr("Charge équivalente dynamique"), "P", force, FormatForceSig(s, b.P));
  ReportRow4(ch,
             OemTr(b.BearingType == 7 ? "Charge axial toléré aux douilles de serrage"
                                      : "Charge axial toléré"),
             "Fa z", force, FormatForceSig(s, b.FaPerm));
  ReportRow4(ch, OemTr("Charge radiale minimum"), "Frm", force, FormatForceSig(s, b.Frm));
  ReportRow4(ch, OemTr("Nombre des tours"), "n", "1/min", sig(n));
  // The safety factors are only shown when both equivalent loads are nonzero.
  if (b.P != 0 && b.P0 != 0) {
    ReportRow4(ch, OemTr("Sécurité statique"), "S0", "", sig(b.S0));
    ReportRow4(ch, OemTr("Sécurité dynamique"), "S", "", sig(b.S));
  }
  ReportRow4(ch, OemTr("Durée de vie en nombre des tours"), "L10", OemTr("Mill."), sig(b.L10));
  // L10 is in millions of revolutions, so hours = L10·10⁶ / n / 60. For example, L10 = 100 at n =
  // 1500 gives about 1111 h. A zero speed skips the row rather than divide by zero.
  if (n != 0)
    ReportRow4(ch, OemTr("Durée de vie en heures"), "L10h", "h", sig(b.L10 * 1e6L / n / 60));
  ReportRow4(ch, OemTr("Viscosité de référence"), "nue 1", mm2s, sig(b.Nu1));
  ReportRow4(ch, OemTr("Température de service"), "theta", TemperatureUnit(s),
             FormatTemperatureFixed(s, b.Theta, 3, 0));
  ReportRow4(ch, OemTr("Viscosité nominale 40 C"), "nue n", mm2s, sig(b.NuN));
  ReportRow4(ch, OemTr("Viscosité de service à ") + FormatDecimals(s, b.Theta, 0) + " C", "nue b",
             mm2s, sig(b.NuB));
  if (b.A23Mode == 1 || b.A23Mode == 2) {
    ReportLine(
        ch, OemTr("Calcul du coefficient a23 : ") +
                OemTr(b.A23Mode == 1 ? "Calcul d'après SKF (sans additive EP)" : "Input manuel"));
    ReportLine(ch, ThinRule(s));
  }
  // In the ISO mode the stored a23 value is shown as aISO, together with kappa, contamination and
  // fatigue limit. Every other mode shows it as a23 alone.
  const bool iso = b.A23Mode == kModifiedLifeMode;
  if (iso) {
    const TBearingModifiedLife& m = b.ModifiedLife;
    ReportLine(ch, OemTr("Calcul du coefficient : aISO d'après ISO 281:2007"));
    ReportLine(ch, ThinRule(s));
    ReportRow4(ch, OemTr("Rapport de viscosité"), "kappa", "", sig(b.Kappa));
    const int level = m.ContaminationLevel;
    // A contamination level inside 1..kContaminationLevels names its class in the label; otherwise
    // the generic label is used.
    ReportRow4(ch,
               level >= 1 && level <= kContaminationLevels ? OemTr(ContaminationLevelName(level))
                                                           : OemTr("Coefficient de contamination"),
               "ec", "", FormatFixed(s, m.Ec, 2, 2));
    ReportRow4(ch, OemTr("Limite de fatigue"), "Cu", force, FormatForceSig(s, m.Cu));
    ReportRow4(ch, OemTr("Coefficient de modification de durée"), "aISO", "",
               FormatFixed(s, b.a23, 2, 2));
  } else {
    ReportRow4(ch, OemTr("Coefficient de Lubrifiant & matériau"), "a23", "",
               FormatFixed(s, b.a23, 2, 2));
  }
  // The row gives the reliability the lives below are reckoned with.
  ReportRow4(ch, OemTr("reliability", "Durée de vie"), "", "%", std::to_string(100 - percent));
  ReportRow4(ch, OemTr("Coefficient de probabilité d'apparition"), "a1", "",
             FormatFixed(s, ReliabilityFactor(b.Reliability), 2, 2));
  const std::string L = "L" + std::to_string(percent) + (iso ? "m" : "a");
  ReportRow4(ch, OemTr("Durée de vie nominale modifiée"), L, OemTr("Mill."), sig(b.Lna));
  // Same conversion as for L10h, applied to the modified life Lna.
  if (n != 0)
    ReportRow4(ch, OemTr(" Durée de vie modifiée en heures"), L + "h", "h",
               sig(b.Lna * 1e6L / n / 60));
}

}  // namespace zod9

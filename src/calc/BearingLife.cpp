/*
 * Computes the loads, safeties and lives of one rolling bearing at a support and writes them back
 * into that bearing in the model. EvaluateBearings calls BearingLife once for each present
 * support, passing the absolute axial load and the absolute reaction from the results. BearingLife
 * first checks the type, the diameters, the viscosity, the speed and, in the modified-life mode,
 * ec and Cu; it refuses with a listed message and AbortFlag on a bad entry. It then derives kappa
 * and a23, picks the load formulas by type and finishes with the listed checks. The helper
 * functions match substrings of the designation to give the tabulated factors that the formulas
 * use.
 */
#include "calc/BearingLife.h"

#include <algorithm>
#include <cmath>

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "calc/CalcRun.h"
#include "calc/Calculate.h"
#include "calc/ClearanceTable.h"
#include "calc/ModifiedLifeFactor.h"
#include "messages/FileChecks.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

bool StartsWith(const std::string& text, const char* part) {
  return text.rfind(part, 0) == 0;
}

// Holds the four loads that the type switch derives before they are copied into the bearing; a
// field that a case does not set stays 0.
struct TEquivalentLoads {
  Real P0 = 0;
  Real P = 0;
  Real Frm = 0;
  Real FaPerm = 0;
};

// kr·(n·ν/1000)^(2/3)·(dm/100)²: the minimum load of ball bearings.
Real BallMinimumLoad(Real kr, Real n, Real nu, Real dm) {
  return kr * std::pow(n * nu / 1000, 2.0L / 3) * (dm / 100) * (dm / 100);
}

}  // namespace

Real ReliabilityFactor(int reliability) {
  static const Real a1[] = {1.0L, 0.62L, 0.53L, 0.44L, 0.33L, 0.21L};
  // Index 2 gives 0.62; 0 or 7 gives 1, the same as index 1.
  return reliability >= 1 && reliability <= 6 ? a1[reliability - 1] : 1.0L;
}

int FailureProbability(int reliability) {
  static const int percent[] = {10, 5, 4, 3, 2, 1};
  return reliability >= 1 && reliability <= 6 ? percent[reliability - 1] : 10;
}

// The tests run in order and the first hit wins; they match anywhere in the designation, except
// the first two of case 2, which match only at the start. Example for type 1: 6205 misses 618,
// 619, 160 and 60 and matches 62, giving 25. Types 3, 4, 6 and 7 get 0, an unmatched type 5 gets
// 150 and an unmatched type 8 gets 90.
Real MinimumLoadFactor(int type, const std::string& s) {
  switch (type) {
    case 1:
      if (Contains(s, "618")) return 15;
      if (Contains(s, "619") || Contains(s, "160")) return 20;
      if (Contains(s, "60") || Contains(s, "62") || Contains(s, "161")) return 25;
      if (Contains(s, "63")) return 30;
      if (Contains(s, "64")) return 35;
      if (Contains(s, "42")) return 50;
      if (Contains(s, "43")) return 60;
      return 0;
    case 2:
      if (StartsWith(s, "14")) return 30;
      if (StartsWith(s, "12") || StartsWith(s, "22")) return 40;
      if (Contains(s, "13")) return 45;
      if (Contains(s, "23")) return 50;
      return 0;
    case 5:
      if (Contains(s, "23")) return 250;
      if (Contains(s, "22")) return 200;
      if (Contains(s, "10")) return 100;
      return 150;
    case 8:
      if (Contains(s, "72") && Contains(s, "BE")) return 95;
      if (Contains(s, "72") && Contains(s, "B")) return 80;
      if (Contains(s, "73") && Contains(s, "BE")) return 100;
      return 90;
    default:
      return 0;
  }
}

Real AxialLoadFactor(const std::string& s, Real d) {
  const bool series =
      Contains(s, "60") || Contains(s, "61") || Contains(s, "68") || Contains(s, "69");
  // Example: 6205 with d = 25 is in none of the four series, so it gets 0.5; a d of 10 or less
  // gives 0.25 whatever the series.
  return d > 10 && !series ? 0.5L : 0.25L;
}

Real LifeFactorA23(Real kappa) {
  // From kappa 4 on, the factor stays at 2.5. Example: kappa 1 gives 1, and kappa 2 gives 2^0.66,
  // about 1.58.
  if (kappa < 0.4L) return std::pow(10.0L, 0.53L * std::log10(kappa) - 0.49L);
  if (kappa < 1) return std::pow(kappa, 1.75L);
  if (kappa < 4) return std::pow(kappa, 0.66L);
  return 2.5L;
}

// Ubbelohde–Walther: lg lg(ν + 0.8) falls linearly with lg T.
Real OperatingViscosity(Real nu40, Real theta) {
  // At theta = 40 the second term vanishes and nu40 comes back unchanged; a higher theta lowers
  // lglg and so the viscosity. The caller's bound nu40 > 0.2 keeps the inner logarithm positive.
  const Real lglg = std::log10(std::log10(nu40 + 0.8L)) -
                    3.726L * (std::log10(theta + 273.15L) - std::log10(313.15L));
  return std::pow(10.0L, std::pow(10.0L, lglg)) - 0.8L;
}

bool BearingLife(const TBearingRun& run, int k, int supportCode, int arrangement, Real n, Real Fa,
                 Real Fr) {
  // A support number outside 1..kSupportCount or a bearing without a designation is not a refusal:
  // the result is true and nothing is written.
  if (k < 1 || k > kSupportCount) return true;
  TRollingBearing& b = run.model.Supports.Bearings[k];
  if (b.Designation.empty()) return true;
  const std::string number = std::to_string(k);
  // radialLoad keeps the true size. Fr gets a tiny value so that Fa/Fr below never divides by
  // zero, while the no-forces test and the minimum-load fallback still see 0.
  const Real radialLoad = std::fabs(Fr);
  if (Fr == 0) Fr = 1e-5L;
  // Each refusal names the bearing and the value.
  const auto refuse = [&](const std::string& text) {
    AddError(run.messages, text);
    run.messages.AbortFlag = true;
    return false;
  };
  const auto value = [&](Real x) { return FormatSigOrEng(run.inputs.format, x); };
  const std::string undefined = Oem("Fatal  : Wälzlager undefiniert ! (") + number + ": ";
  if (b.BearingType < 1 || b.BearingType > 8) {
    return refuse(undefined + "type " + std::to_string(b.BearingType) + ")");
  }
  if (!(b.D != 0 && b.d != 0)) {
    const std::string which = b.D == 0 && b.d == 0 ? "D = d = 0" : (b.D == 0 ? "D = 0" : "d = 0");
    return refuse(undefined + which + ")");
  }
  // A viscosity the viscosity-temperature relation cannot take counts as missing.
  const Real nuB = b.NuN > 0.2L && b.Theta > -273.15L ? OperatingViscosity(b.NuN, b.Theta) : 0;
  if (!(std::isfinite(nuB) && nuB > 0)) {
    const std::string viscosity = Oem("Fatal  : Viskosität Wälzlager ") + number + " !";
    if (!(b.NuN > 0.2L)) return refuse(viscosity + " (nue n = " + value(b.NuN) + ")");
    return refuse(viscosity + " (theta = " + value(b.Theta) + ")");
  }
  // Only the size of the speed counts. A speed of 0 is both fatal and refused, since Nu1 divides
  // by it.
  n = std::fabs(n);
  if (n == 0) {
    run.messages.FatalFlag = true;
    return refuse("Fatal  : n = 0 !");
  }

  const Real dm = (b.D + b.d) / 2;
  // Example: n = 1500 and dm = 50 give 4500/sqrt(75000), about 16.4. Below 1000 the cube-root
  // factor raises the value, doubling it at n = 125.
  b.Nu1 = 4500 / std::sqrt(n * dm);
  if (n < 1000) b.Nu1 *= std::cbrt(1000 / n);
  b.NuB = nuB;
  b.Kappa = b.NuB / b.Nu1;
  // Mode 1 derives a23 from kappa. Mode 2 keeps the a23 the bearing already holds, and the
  // modified-life mode replaces it once P is known. Any other mode is listed, but the bearing is
  // still evaluated.
  if (b.A23Mode == 1) {
    b.a23 = LifeFactorA23(b.Kappa);
  } else if (b.A23Mode != 2 && b.A23Mode != kModifiedLifeMode) {
    AddError(run.messages, "Erreur : a23 mode");
  }
  TBearingModifiedLife& iso = b.ModifiedLife;
  if (b.A23Mode == kModifiedLifeMode) {
    const int level = iso.ContaminationLevel;
    if (level < 0 || level > kContaminationLevels) {
      return refuse(Oem("Fatal  : ec  Wälzlager ") + number + " (" + std::to_string(level) + ")");
    }
    // Level 0 takes the entered ec; levels 1..kContaminationLevels read ec from the guide for that
    // level and dm.
    iso.Ec = level == 0 ? iso.EcEntered : ContaminationGuide(level, dm);
    if (!(iso.Ec >= 0 && iso.Ec <= 1)) {
      return refuse(Oem("Fatal  : ec hors 0..1  Wälzlager ") + number + " (ec = " + value(iso.Ec) +
                    ")");
    }
    iso.Cu = iso.CuEntered > 0 ? iso.CuEntered : b.CatalogueValue(9);
    if (!(std::isfinite(iso.Cu) && iso.Cu > 0)) {
      return refuse(Oem("Fatal  : Pu = 0  Wälzlager ") + number + " (aISO)");
    }
    iso.KappaUsed = std::clamp(b.Kappa, kMinKappaIso, kMaxKappaIso);
  }

  const Real ratio = Fa / Fr;
  const Real e = b.CatalogueValue(15);
  const Real Y1 = b.CatalogueValue(16);
  const Real Y2 = b.CatalogueValue(17);
  const Real Y0 = b.CatalogueValue(18);
  const Real kr = MinimumLoadFactor(b.BearingType, b.Designation);
  TEquivalentLoads q;
  switch (b.BearingType) {
    case 1:
      if (b.Clearance >= 2 && b.Clearance <= 5) {
        // A missing clearance file stops the bearing; a fatal finding does not.
        const bool abortBefore = run.messages.AbortFlag;
        run.messages.AbortFlag = false;
        const TClearanceTable& table = run.inputs.clearanceTables[static_cast<size_t>(b.Clearance)];
        const TClearanceLookup lookup =
            ClearanceFactors(table, run.messages, b.C0, Fa, Fr, b.X, b.Y);
        if (table.state == TClearanceTable::TState::Unreadable &&
            lookup == TClearanceLookup::NoTable) {
          run.errorBoxes.push_back(UnreadableFileText(table.path));
        }
        const bool missing = lookup != TClearanceLookup::Found && run.messages.AbortFlag;
        run.messages.AbortFlag = run.messages.AbortFlag || abortBefore;
        // A clearance file that cannot be read has its box and stops this
        // bearing; it is not one of the listed refusals.
        if (missing) return true;
      }
      // Example: Fr 1000 and Fa 400 give max(800, 400, 1000) = 1000; with Fa 1500 the result is
      // max(1350, 1500, 1000) = 1500.
      q.P0 = std::max({0.6L * Fr + 0.5L * Fa, Fa, Fr});
      q.P = b.X * Fr + b.Y * Fa;
      q.Frm = BallMinimumLoad(kr, n, b.NuB, dm);
      q.FaPerm = b.C0 * AxialLoadFactor(b.Designation, b.d);
      break;
    case 2:
      q.P0 = Fr + Y0 * Fa;
      q.P = e >= ratio ? Fr + Y1 * Fa : 0.65L * Fr + Y2 * Fa;
      q.Frm = BallMinimumLoad(kr, n, b.NuB, dm);
      q.FaPerm = 3 * b.B * b.d;
      break;
    case 3:
    case 4:
      q.P0 = q.P = Fr;
      q.Frm = 0.02L * b.C;
      q.FaPerm = 0;
      break;
    case 5: {
      const Real e5 = Contains(b.Designation, "22") || Contains(b.Designation, "23") ? 0.3L : 0.2L;
      q.P0 = Fr;
      // e5 is 0.3 for the 22 and 23 series and 0.2 otherwise; up to e5 the equivalent load is Fr
      // alone.
      q.P = ratio <= e5 ? Fr : 0.92L * Fr + 0.4L * Fa;
      // Without a reference speed the speed term is left out rather than divided by 0.
      const Real nRef = b.CatalogueValue(4);
      const Real speedTerm = nRef > 0 ? 4 * n / nRef : 0;
      q.Frm = kr * (6 + speedTerm) * (dm / 100) * (dm / 100);
      // Only NUP and NJ designations get a permissible axial load here. The others keep 0, so any
      // axial load above 0 is listed at the end.
      if (Contains(b.Designation, "NUP") || Contains(b.Designation, "NJ")) {
        const bool ec = Contains(b.Designation, "EC");
        const Real k1 = ec ? 1.5L : 0.5L;
        const Real k2 = ec ? 0.15L : 0.05L;
        q.FaPerm = k1 * b.C0 * 10000 / (n * (b.d + b.D)) - k2 * Fr;
      }
      break;
    }
    case 6:
      q.P0 = std::max(0.5L * Fr + Y0 * Fa, Fr);
      q.P = ratio < e ? Fr : 0.4L * Fr + b.Y * Fa;
      q.Frm = 0.02L * b.C;
      q.FaPerm = b.C;
      break;
    case 7:
      q.P0 = Fr + Y0 * Fa;
      q.P = e > ratio ? Fr + Y1 * Fa : 0.67L * Fr + Y2 * Fa;
      q.Frm = 0.02L * b.C;
      q.FaPerm = 3 * b.B * b.d;
      break;
    case 8:
      // Support code 3 with arrangement 1 or 2 takes the first pair of formulas, and every other
      // placement takes the second; both switch at Fa/Fr = 1.14.
      if (supportCode == 3 && (arrangement == 1 || arrangement == 2)) {
        q.P0 = Fr + 0.52L * Fa;
        q.P = ratio > 1.14L ? 0.57L * Fr + 0.93L * Fa : Fr + 0.55L * Fa;
      } else {
        q.P0 = std::max(0.5L * Fr + 0.26L * Fa, Fr);
        q.P = ratio > 1.14L ? 0.35L * Fr + 0.57L * Fa : Fr;
      }
      q.Frm = BallMinimumLoad(kr, n, b.NuB, dm);
      q.FaPerm = b.C;
      break;
    default:
      return false;  // refused above
  }
  b.P0 = q.P0;
  b.P = q.P;
  b.Frm = q.Frm;
  b.FaPerm = q.FaPerm;

  const bool ballBearing = b.BearingType == 1 || b.BearingType == 2 || b.BearingType == 8;
  if (b.P != 0) {
    // The exponent is 3 for the ball types 1, 2 and 8 and 10/3 for the others, so C/P = 2 gives 8
    // or about 10.08.
    b.L10 = std::pow(b.C / b.P, ballBearing ? 3.0L : 10.0L / 3);
    if (b.A23Mode == kModifiedLifeMode) {
      // The factor of the method takes the place of a23 in the modified life.
      iso.aIso = LifeFactorIso(iso.KappaUsed, iso.Ec * iso.Cu / std::fabs(b.P),
                               ElementsOf(b.BearingType), false);
      b.a23 = iso.aIso;
    }
    b.Lna = ReliabilityFactor(b.Reliability) * b.L10 * b.a23;
  } else if (radialLoad == 0 && Fa == 0) {
    // Listed, so that it reaches every output of the run, not only a box.
    AddError(run.messages, Oem("Fatal  : Keine Kräfte definiert !"));
    run.messages.FatalFlag = true;
  } else {
    // Loads there are: the load factors of the bearing were never given
    // (a deep groove ball bearing with X and Y entered as 0).
    AddError(run.messages, Oem("Fatal  : X, Y = 0  Wälzlager ") + number);
    run.messages.FatalFlag = true;
  }
  if (b.P != 0 && b.P0 != 0) {
    b.S0 = b.C0 / b.P0;
    b.S = b.C / b.P;
    // A catalogue without a speed limit gives no speed check.
    if (b.CatalogueValue(4) > 0 && n > b.CatalogueValue(4))
      AddError(run.messages, Oem("Zulässige Drehzahl Lager ") + number + " !");
    // An operating minimum of 0 was not entered: the load the calculation
    // found at the support is then the smallest the bearing sees.
    const Real operatingMinimum = b.FrMin > 0 ? b.FrMin : radialLoad;
    if (b.Frm > operatingMinimum)
      AddError(run.messages, "Mindestbelastung Lager " + number + " ! (" +
                                 FormatSig(run.inputs.format, b.Frm) + ">" +
                                 FormatSig(run.inputs.format, operatingMinimum) + ")");
    if (Fa > b.FaPerm) AddError(run.messages, "Zul.Axialkraft Lager " + number + " !");
    if (b.Theta > 120) AddError(run.messages, "Averti.: Temperatur " + number + " !");
  } else {
    // This branch is also reached after either of the two listings above, so a zero P ends both
    // fatal and refused.
    return refuse(Oem("Fatal  : P = 0  Wälzlager ") + number);
  }
  return true;
}

// A clamp (kind 1) has no bearings to evaluate.
void EvaluateBearings(TCalcRun& run) {
  const TSupportSet& s = run.model.Supports;
  const TShaftResults& r = run.results;
  const int kind = s.Kind;
  if (kind == 1) return;
  const Real n = run.model.Drive.Speed * 60;
  const int present = kind >= 4 && kind <= 6 ? kind - 1 : 2;
  // Kinds 4..6 have kind - 1 bearings; every other kind has two. Only bearings 1 and 2 take an
  // axial load.
  for (int k = 1; k <= present; ++k) {
    const Real fa = k == 1 ? r.AxialA : (k == 2 ? r.AxialB : 0);
    // A refusal makes the whole run fatal, but the remaining bearings are still evaluated.
    if (!BearingLife({run.model, run.messages, run.inputs, run.errorBoxes}, k, kind,
                     s.BearingArrangement, n, std::fabs(fa), std::fabs(r.Reaction[k]))) {
      run.messages.FatalFlag = true;
    }
  }
}

}  // namespace zod9

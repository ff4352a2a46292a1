/*
 * Computes the strength factors for shaft sections: size factors K1, K2, K3, the surface factor
 * KF, and K2F. It also computes the shoulder factors alpha and beta by two methods and notch
 * factor suggestions as dialog text. A TDin743Context carries a run's model, messages and format.
 * The functions read the material from the model and list faults into the messages. A zero
 * transition radius also sets FatalFlag. The suggestions reuse K1 and K3 to scale factors from a
 * reference diameter to the section's.
 */
#include "calc/Din743.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/NumericHelpers.h"
#include "calc/CalcRun.h"
#include "calc/GuardedMath.h"
#include "messages/Messages.h"

namespace zod9 {

TDin743Context::TDin743Context(TCalcRun& run)
    : model(run.model), messages(run.messages), format(run.settings) {}

namespace {

Real Lg(Real x) {
  return std::log10(x);
}

bool ContainsCrNiMo(const std::string& designation) {
  return designation.find("CrNiMo") != std::string::npos;
}

}  // namespace

// Example: type 1 with a = 1 and d = 64 gives 1 - 0.26·lg 2 ≈ 0.922.
Real K1(const TDin743Context& din, int a, Real d) {
  const TMaterial& mat = din.model.Material;
  switch (mat.Din743Type) {
    case 5:
      return 1;
    case 1:
    case 2:
      if (a == 2 || d <= 32) return 1;
      if (d < 300) return 1 - 0.26L * Lg(d / 32);
      return 0.75L;
    case 3:
      // Type 3 with CrNiMo in its designation falls through to the type 4 rule.
      if (!ContainsCrNiMo(mat.Din743Designation)) {
        if (d <= 11) return 1;
        if (d < 300) return 1 - 0.41L * Lg(d / 11);
        return 0.41L;
      }
      [[fallthrough]];
    case 4:
      if (d <= 16) return 1;
      if (d < 300) return 1 - 0.26L * Lg(d / 16);
      return 0.67L;
    default:
      // An unknown type is listed and counts as 1.
      AddError(din.messages, "Erreur : DIN 743 Typ 1..5!");
      return 1;
  }
}

Real K2(TLoad load, Real d) {
  if (load == TLoad::Tension || d <= 7.5L) return 1;
  // At d = 150 this gives 1 - 0.2 = 0.8, matching the value beyond, so K2 has no step.
  if (d <= 150) return 1 - 0.2L * Lg(d / 7.5L) / Lg(20);
  return 0.8L;
}

Real K3(Real alpha, Real d) {
  if (d < 7.5L) return 1;
  // At 7.5 and 150 this meets the neighbouring branches, so K3 has no step.
  if (d < 150) return 1 - 0.2L * Lg(alpha) * Lg(d / 7.5L) / Lg(20);
  return 1 - 0.2L * Lg(alpha);
}

Real KF(const TDin743Context& din, TLoad load, Real rz, Real d) {
  // The tensile strength is scaled by K1 with a = 2 at the section diameter.
  const Real strength = K1(din, 2, d) * din.model.Material.Rm;
  // A roughness or strength of 0 has no logarithm: the surface then takes nothing off.
  Real kfSigma = 1;
  if (rz > 0 && strength > 0) kfSigma = 1 - 0.22L * Lg(rz) * (Lg(strength / 20) - 1);
  return load == TLoad::Torsion ? 0.575L * kfSigma + 0.425L : kfSigma;
}

Real K2F(int type, TLoad load, Real di) {
  // A section is solid only when its inner diameter is exactly 0.
  const bool solid = di == 0;
  if (type == 3 || type == 5) {
    if (!solid) return 1;
    return load == TLoad::Tension ? 1 : (load == TLoad::Bending ? 1.2L : 1.1L);
  }
  if (solid) return load == TLoad::Tension ? 1 : 1.2L;
  return load == TLoad::Bending ? 1.1L : 1;
}

TShoulderFactors ShoulderFactorsDin743(const TDin743Context& din, Real bigD, Real d, Real r,
                                       Real di) {
  TShoulderFactors f;
  // A smooth join is no shoulder, whatever its radius.
  if (bigD == d) return f;
  // With r = 0, alpha keeps its default and the check below also lists its message and zeroes
  // beta.
  if (r == 0) {
    AddError(din.messages, "Fatal  : Rayon transitionel = 0 !");
    din.messages.FatalFlag = true;
  } else {
    const Real t = (bigD - d) / 2;
    struct TRow {
      Real a, b, c, z;
    };
    // Row 2 is the torsion row, as the beta loop treats j == 2 as torsion.
    const TRow rows[] = {{0.62L, 3.5L, 0, 0}, {0.62L, 5.8L, 0.2L, 3}, {3.4L, 19, 1, 2}};
    for (int j = 0; j < 3; ++j) {
      const TRow& k = rows[j];
      const Real sum = k.a * r / t + 2 * k.b * (r / d) * (1 + 2 * r / d) * (1 + 2 * r / d) +
                       k.c * std::pow(r / t, k.z) * (d / bigD);
      f.alpha[j] = 1 + 1 / std::sqrt(sum);
    }
  }
  // This also catches radii that are non-zero but below 1e-5 in size.
  if (std::fabs(r) < 1e-5L) {
    AddError(din.messages, "Fatal  : r = 0 ! (DIN 743)");
    din.messages.FatalFlag = true;
    for (Real& b : f.beta) b = 0;
    return f;
  }
  const TMaterial& mat = din.model.Material;
  const Real t = (bigD - d) / 2;
  // The term counts only when d/D exceeds 0.67.
  const Real phi = d / bigD > 0.67L && r > 0 ? 1 / (4 * std::sqrt(t / r) + 2) : 0;
  const Real k1 = K1(din, 1, bigD);
  for (int j = 0; j < 3; ++j) {
    const bool torsion = j == 2;
    const Real gradient = torsion ? 1.15L / r : 2.3L * (1 + phi) / r;
    const Real yield =
        torsion ? K2F(mat.Din743Type, TLoad::Torsion, di) * k1 * mat.Re * 0.577L : k1 * mat.Re;
    const Real n = 1 + std::sqrt(gradient) * std::pow(Real(10), -0.33L - yield / 712);
    // beta never falls below 1.
    f.beta[j] = std::max(f.alpha[j] / n, Real(1));
  }
  return f;
}

TShoulderFactors ShoulderFactorsDubbel(const TDin743Context& din, Real bigD, Real d, Real r) {
  TShoulderFactors f;
  if (bigD == d) return f;
  if (r == 0) {
    AddError(din.messages, "Fatal  : Rayon transitionel = 0 !");
    din.messages.FatalFlag = true;
    // Unlike the DIN 743 path, this returns at once with alpha and beta as defaults.
    return f;
  }
  struct TRow {
    Real a, b, c, k, l, m;
  };
  const TRow rows[] = {{0.44L, 2.0L, 0.3L, 0.6L, 2.2L, 1.6L},
                       {0.40L, 6.0L, 0.8L, 0.4L, 2.75L, 1.5L},
                       {0.40L, 25.0L, 0.2L, 0.45L, 2.25L, 2.0L}};
  const Real t = (bigD - d) / 2;
  const Real a = d / 2;
  const Real etaK = din.model.Material.EtaK;
  const std::string label = "Erreur : alpha k";
  for (int j = 0; j < 3; ++j) {
    const TRow& k = rows[j];
    const Real sum = k.a / SafePower(din.messages, label, k.k, t / r) +
                     k.b * SafePower(din.messages, label, k.l,
                                     (1 + a / r) / SafePower(din.messages, label, 1.5L, a / r)) +
                     k.c * (a / r) / (SafePower(din.messages, label, k.m, t / r) * (a / r + t / r));
    f.alpha[j] = 1 + 1 / std::sqrt(sum);
    // Example: alpha 2.0 with EtaK 0.5 gives beta 1.5.
    f.beta[j] = 1 + etaK * (f.alpha[j] - 1);
  }
  return f;
}

namespace {

// A factor for a dialog field: two decimals and the configured separator.
std::string FieldText(const TDin743Context& din, Real v) {
  char buffer[64];
  // Example: 1.7 becomes "1.70", and "1,70" with separator 2.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(v),
                                    std::chars_format::fixed, 2);
  std::string text(buffer, result.ptr);
  if (din.format.DecimalSeparator == 2) std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

TNotchSuggestion Fields(const TDin743Context& din, Real bk, Real bkb, Real bkt) {
  return {true, FieldText(din, bk), FieldText(din, bkb), FieldText(din, bkt)};
}

// Feather keys and press fits after DIN 743: type 1 one key, 2 press fit, 4 two keys.
TNotchSuggestion KeyRule(const TDin743Context& din, int type, Real d) {
  // The strength is scaled by K1 at d and divided by 1000.
  const Real sigma = din.model.Material.Rm * K1(din, 2, d) * 0.001L;
  Real bs = type == 2 ? 2.7L * std::pow(sigma, 0.43L) : 3 * std::pow(sigma, 0.38L);
  if (type == 4) bs *= 1.15L;
  const Real bt = type == 2 ? 0.65L * bs : 0.56L * bs + 0.1L;
  // K3 scales from the reference diameter 40 to d; at d = 40 the factor is unchanged.
  const Real bkb = bs * K3(bs, 40) / K3(bs, d);
  const Real bkt = bt * K3(bt, 40) / K3(bt, d);
  return Fields(din, bkb, bkb, bkt);
}

// Splines and serrations: type 1 spline shaft, 2 serration, 3 involute spline.
TNotchSuggestion SplineRule(const TDin743Context& din, int type, Real d) {
  Real bt = 1, bs = 1;
  // A type 3 material keeps both factors at 1.
  if (din.model.Material.Din743Type != 3) {
    const Real strength = din.model.Material.Rm * K1(din, 2, 29);
    // Example: a strength of 1000 gives exp(0.42) ≈ 1.52.
    bt = std::exp(4.2e-7L * strength * strength);
    const Real c = type == 1 ? 0.45L : (type == 2 ? 0.65L : 0.49L);
    bs = 1 + c * (bt - 1);
    if (type == 3) bt = 1 + 0.75L * (bt - 1);
  }
  const Real bkt = bt * K3(bt, 29) / K3(bt, d);
  const Real bkb = bs * K3(bs, 29) / K3(bs, d);
  return Fields(din, bkb, bkb, bkt);
}

}  // namespace

TNotchSuggestion SuggestNotchFactors(const TDin743Context& din, TNotchKind kind, Real d) {
  const Real rm = din.model.Material.Rm;
  // Without a tensile strength nothing is suggested.
  if (rm == 0) return {};
  const bool byDin743 = din.model.Settings.StressMode == 4;
  switch (kind) {
    case TNotchKind::FeatherKey:
      if (byDin743) return KeyRule(din, 1, d);
      // Example: Rm 600 gives 1.90 and 1.75; from Rm 800 the clamps hold them at 2.10 and 2.00.
      return {true, "1.05", FieldText(din, std::clamp((rm - 400) * 0.001L + 1.7L, 1.7L, 2.1L)),
              FieldText(din, std::clamp((rm - 400) * 0.00125L + 1.5L, 1.5L, 2.0L))};
    case TNotchKind::WoodruffKey:
      if (byDin743) return KeyRule(din, 1, d);
      return {true, "1.05", FieldText(din, std::clamp((rm - 400) * 4.2e-4L + 1.45L, 1.45L, 1.62L)),
              FieldText(din, std::clamp((rm - 400) * 7.5e-4L + 1.3L, 1.3L, 1.6L))};
    case TNotchKind::PressFit: {
      if (byDin743) return KeyRule(din, 2, d);
      const Real bkb = std::clamp((rm - 400) * 0.003L + 2.1L, 2.1L, 4.1L);
      return {true, "1.0", FieldText(din, bkb), FieldText(din, 0.65L * bkb)};
    }
    // Two feather keys and spline shafts always use the DIN 743 rules, whatever StressMode is.
    case TNotchKind::TwoFeatherKeys:
      return KeyRule(din, 4, d);
    case TNotchKind::InvoluteSpline:
      if (byDin743) return SplineRule(din, 3, d);
      return {true, "1.0", "1.2", "1.7"};
    case TNotchKind::Serration:
      if (byDin743) return SplineRule(din, 2, d);
      return {true, "1.0", "1.4", "3.0"};
    case TNotchKind::SplineShaft:
      return SplineRule(din, 1, d);
  }
  // Reached only for a value outside the listed kinds.
  return {};
}

}  // namespace zod9

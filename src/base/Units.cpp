/*
 * Converts between the model's fixed metric units and the units shown to the user: UnitSystem 1 in
 * the format settings selects English units. It also supplies the unit texts, where AsciiTexts 1
 * gives plain ASCII spellings instead of code page 850 symbols. Display conversion multiplies by a
 * factor or applies the temperature formula, and input goes back through the reverse factor. The
 * Format and Parse helpers wrap these conversions around the number formatting and ParseReal. In
 * metric mode every conversion returns its input unchanged.
 */
#include "base/Units.h"

#include <algorithm>

#include "base/CodePage.h"
#include "base/FormatSettings.h"

namespace zod9 {

namespace {

// Most conversions have a separate constant for each direction. Stress and roughness have a single
// factor and divide by it on the way back.
constexpr Real kInchPerMm = 0.039370078740157480314L;
constexpr Real kMmPerInch = 25.4L;
constexpr Real kLbfPerN = 0.22480902473348890118L;
constexpr Real kNPerLbf = 4.44822L;
constexpr Real kPsiPerMpa = 145.037L;
constexpr Real kLbfPerInPerNPerMm = 5.7101492L;
constexpr Real kNPerMmPerLbfPerIn = 0.17512677251935903882L;
constexpr Real kLbfInPerNm = 8.850749005255468551L;
constexpr Real kNmPerLbfIn = 0.112984788L;
constexpr Real kFivePerNine = 0.55555555555555555556L;
// Roughness goes to micro-inch, matching its unit text.
constexpr Real kMicroInchPerMicroMetre = 1000 / 25.4L;

bool Plain(const TFormatSettings& s) {
  return s.AsciiTexts == 1;
}

}  // namespace

// Only the value 1 selects English units; any other value shows metric units.
bool EnglishUnits(const TFormatSettings& s) {
  return s.UnitSystem == 1;
}

std::string LengthUnit(const TFormatSettings& s) {
  return EnglishUnits(s) ? "in" : "mm";
}
std::string ForceUnit(const TFormatSettings& s) {
  return EnglishUnits(s) ? "lbf" : "N";
}
std::string StressUnit(const TFormatSettings& s) {
  return EnglishUnits(s) ? "psi" : "MPa";
}
std::string LineLoadUnit(const TFormatSettings& s) {
  return EnglishUnits(s) ? "lbf/in" : "N/mm";
}
std::string MomentUnit(const TFormatSettings& s) {
  return EnglishUnits(s) ? "lbfin" : "Nm";
}

std::string TemperatureUnit(const TFormatSettings& s) {
  const char* scale = EnglishUnits(s) ? "F" : "C";
  // Plain mode puts a blank where the degree sign would stand, giving " F" or " C". Otherwise the
  // symbol goes through Oem, because unit texts are code page 850.
  return (Plain(s) ? std::string(" ") : Oem("°")) + scale;
}

std::string RoughnessUnit(const TFormatSettings& s) {
  const char* unit = EnglishUnits(s) ? "in" : "m";
  // In plain mode an ASCII "u" takes the place of the micro sign, giving "um" or "uin".
  return (Plain(s) ? std::string("u") : Oem("µ")) + unit;
}

std::string AngleUnit(const TFormatSettings& s) {
  return Plain(s) ? "deg" : Oem("°");
}
std::string DensityUnit(const TFormatSettings& s) {
  return Plain(s) ? "kg/dm3" : Oem("kg/dm³");
}
std::string ViscosityUnit(const TFormatSettings& s) {
  return Plain(s) ? "mm2/s" : Oem("mm²/s");
}

Real ToDisplayLength(const TFormatSettings& s, Real mm) {
  return EnglishUnits(s) ? mm * kInchPerMm : mm;
}
Real ToDisplayForce(const TFormatSettings& s, Real n) {
  return EnglishUnits(s) ? n * kLbfPerN : n;
}
Real ToDisplayStress(const TFormatSettings& s, Real mpa) {
  return EnglishUnits(s) ? mpa * kPsiPerMpa : mpa;
}
Real ToDisplayLineLoad(const TFormatSettings& s, Real q) {
  return EnglishUnits(s) ? q * kLbfPerInPerNPerMm : q;
}
Real ToDisplayMoment(const TFormatSettings& s, Real nm) {
  return EnglishUnits(s) ? nm * kLbfInPerNm : nm;
}
Real ToDisplayTemperature(const TFormatSettings& s, Real c) {
  // 20 °C gives 20 × 1.8 + 32 = 68 °F. FromDisplayTemperature takes 68 back with (68 − 32) × 5/9 =
  // 20.
  return EnglishUnits(s) ? c * 1.8L + 32 : c;
}
Real ToDisplayRoughness(const TFormatSettings& s, Real um) {
  return EnglishUnits(s) ? um * kMicroInchPerMicroMetre : um;
}

Real FromDisplayLength(const TFormatSettings& s, Real v) {
  return EnglishUnits(s) ? v * kMmPerInch : v;
}
Real FromDisplayForce(const TFormatSettings& s, Real v) {
  return EnglishUnits(s) ? v * kNPerLbf : v;
}
Real FromDisplayStress(const TFormatSettings& s, Real v) {
  return EnglishUnits(s) ? v / kPsiPerMpa : v;
}
Real FromDisplayLineLoad(const TFormatSettings& s, Real v) {
  return EnglishUnits(s) ? v * kNPerMmPerLbfPerIn : v;
}
Real FromDisplayMoment(const TFormatSettings& s, Real v) {
  return EnglishUnits(s) ? v * kNmPerLbfIn : v;
}
Real FromDisplayTemperature(const TFormatSettings& s, Real v) {
  return EnglishUnits(s) ? (v - 32) * kFivePerNine : v;
}
Real FromDisplayRoughness(const TFormatSettings& s, Real v) {
  return EnglishUnits(s) ? v / kMicroInchPerMicroMetre : v;
}

std::string FormatLengthSig(const TFormatSettings& s, Real mm) {
  // English lengths ignore significant digits and always show four decimals: 10 mm is shown as
  // 0.3937.
  return EnglishUnits(s) ? FormatDecimals(s, mm * kInchPerMm, 4) : FormatSig(s, mm);
}

std::string FormatLengthPrecise(const TFormatSettings& s, Real mm) {
  return EnglishUnits(s) ? FormatDecimals(s, mm * kInchPerMm, 4) : FormatSig6(s, mm);
}

std::string FormatForceSig(const TFormatSettings& s, Real n) {
  return FormatSig(s, ToDisplayForce(s, n));
}
std::string FormatStressSig(const TFormatSettings& s, Real mpa) {
  return FormatSig(s, ToDisplayStress(s, mpa));
}
std::string FormatLineLoadSig(const TFormatSettings& s, Real q) {
  return FormatSig(s, ToDisplayLineLoad(s, q));
}
std::string FormatMomentSig(const TFormatSettings& s, Real nm) {
  return FormatSig(s, ToDisplayMoment(s, nm));
}
std::string FormatTemperatureSig(const TFormatSettings& s, Real c) {
  return FormatSig(s, ToDisplayTemperature(s, c));
}
std::string FormatRoughnessSig(const TFormatSettings& s, Real um) {
  return FormatSig(s, ToDisplayRoughness(s, um));
}

std::string FormatLengthFixed(const TFormatSettings& s, Real mm, int w, int d) {
  if (!EnglishUnits(s)) return FormatFixed(s, mm, w, d);
  // An inch is 25.4 mm, so the inch value has about one integer digit fewer and gets one more
  // decimal. For example, 100 mm with w 8 and d 2 goes out as 3.937 with w 7 and d 3. The max
  // keeps the width at least 1.
  return FormatFixed(s, mm * kInchPerMm, std::max(w - 1, 1), d + 1);
}

std::string FormatForceFixed(const TFormatSettings& s, Real n, int w, int d) {
  if (!EnglishUnits(s)) return FormatFixed(s, n, w, d);
  // Forces get the same shift as lengths, since the lbf value is smaller: 1000 N is about 224.8
  // lbf.
  return FormatFixed(s, n * kLbfPerN, std::max(w - 1, 1), d + 1);
}

std::string FormatStressFixed(const TFormatSettings& s, Real mpa, int w, int d) {
  if (!EnglishUnits(s)) return FormatFixed(s, mpa, w, d);
  // psi values are about 145 times the MPa values, so they get two more integer digits and two
  // fewer decimals, never below zero. For example, 250 MPa with w 6 and d 1 goes out as about
  // 36259 with w 8 and d 0.
  return FormatFixed(s, mpa * kPsiPerMpa, w + 2, std::max(0, d - 2));
}

std::string FormatMomentFixed(const TFormatSettings& s, Real nm, int w, int d) {
  if (!EnglishUnits(s)) return FormatFixed(s, nm, w, d);
  // lbf·in values are about 8.85 times the N·m values, so they get one more integer digit and one
  // decimal fewer.
  return FormatFixed(s, nm * kLbfInPerNm, w + 1, std::max(0, d - 1));
}

std::string FormatLineLoadFixed(const TFormatSettings& s, Real q, int w, int d) {
  // Line load and temperature keep the caller's width and decimals in both modes.
  return FormatFixed(s, ToDisplayLineLoad(s, q), w, d);
}

std::string FormatTemperatureFixed(const TFormatSettings& s, Real c, int w, int d) {
  return FormatFixed(s, ToDisplayTemperature(s, c), w, d);
}

// Micro-inch values are some 40 times the micrometre values: two more
// integer digits, one decimal less.
std::string FormatRoughnessFixed(const TFormatSettings& s, Real um, int w, int d) {
  if (!EnglishUnits(s)) return FormatFixed(s, um, w, d);
  return FormatFixed(s, um * kMicroInchPerMicroMetre, w + 2, std::max(0, d - 1));
}

Real ParseLength(const TFormatSettings& s, std::string_view t) {
  // In English mode a typed 1 becomes 25.4 mm.
  return FromDisplayLength(s, ParseReal(t));
}
Real ParseForce(const TFormatSettings& s, std::string_view t) {
  return FromDisplayForce(s, ParseReal(t));
}
Real ParseStress(const TFormatSettings& s, std::string_view t) {
  return FromDisplayStress(s, ParseReal(t));
}
Real ParseLineLoad(const TFormatSettings& s, std::string_view t) {
  return FromDisplayLineLoad(s, ParseReal(t));
}
Real ParseMoment(const TFormatSettings& s, std::string_view t) {
  return FromDisplayMoment(s, ParseReal(t));
}
Real ParseTemperature(const TFormatSettings& s, std::string_view t) {
  return FromDisplayTemperature(s, ParseReal(t));
}

}  // namespace zod9

#pragma once
// Display units. The model holds fixed metric units (mm, N, N/mm², N/mm,
// N·m for moments passed here, °C, µm); in English mode values are shown
// and typed in inch, lbf, psi, lbf/in, lbf·in, °F and µin. Unit texts are
// code page 850.

#include <string>
#include <string_view>

#include "shell/NumberFormat.h"

namespace zod9 {

struct TSettings;

bool EnglishUnits(const TSettings& s);

std::string LengthUnit(const TSettings& s);
std::string ForceUnit(const TSettings& s);
std::string StressUnit(const TSettings& s);
std::string LineLoadUnit(const TSettings& s);
std::string MomentUnit(const TSettings& s);
std::string TemperatureUnit(const TSettings& s);
std::string RoughnessUnit(const TSettings& s);
std::string AngleUnit(const TSettings& s);
std::string DensityUnit(const TSettings& s);
std::string ViscosityUnit(const TSettings& s);

// Model value to display value (identity in metric mode) and back.
Real ToDisplayLength(const TSettings& s, Real mm);
Real ToDisplayForce(const TSettings& s, Real n);
Real ToDisplayStress(const TSettings& s, Real mpa);
Real ToDisplayLineLoad(const TSettings& s, Real nPerMm);
Real ToDisplayMoment(const TSettings& s, Real nm);
Real ToDisplayTemperature(const TSettings& s, Real celsius);
Real ToDisplayRoughness(const TSettings& s, Real um);
Real FromDisplayLength(const TSettings& s, Real value);
Real FromDisplayForce(const TSettings& s, Real value);
Real FromDisplayStress(const TSettings& s, Real value);
Real FromDisplayLineLoad(const TSettings& s, Real value);
Real FromDisplayMoment(const TSettings& s, Real value);
Real FromDisplayTemperature(const TSettings& s, Real value);
Real FromDisplayRoughness(const TSettings& s, Real value);

// Inch with four decimals in English mode, FormatSig in metric mode.
std::string FormatLengthSig(const TSettings& s, Real mm);
// As FormatLengthSig, but six significant digits in metric mode.
std::string FormatLengthPrecise(const TSettings& s, Real mm);
std::string FormatForceSig(const TSettings& s, Real n);
std::string FormatStressSig(const TSettings& s, Real mpa);
std::string FormatLineLoadSig(const TSettings& s, Real nPerMm);
std::string FormatMomentSig(const TSettings& s, Real nm);
std::string FormatTemperatureSig(const TSettings& s, Real celsius);
std::string FormatRoughnessSig(const TSettings& s, Real um);

// FormatFixed of the display value; English mode adapts width and decimals
// to the size of the English unit.
std::string FormatLengthFixed(const TSettings& s, Real mm, int w, int d);
std::string FormatForceFixed(const TSettings& s, Real n, int w, int d);
std::string FormatStressFixed(const TSettings& s, Real mpa, int w, int d);
std::string FormatLineLoadFixed(const TSettings& s, Real nPerMm, int w, int d);
std::string FormatMomentFixed(const TSettings& s, Real nm, int w, int d);
std::string FormatTemperatureFixed(const TSettings& s, Real celsius, int w, int d);
std::string FormatRoughnessFixed(const TSettings& s, Real um, int w, int d);

// ParseReal, then from the display unit to the model unit (moments in N·m).
Real ParseLength(const TSettings& s, std::string_view text);
Real ParseForce(const TSettings& s, std::string_view text);
Real ParseStress(const TSettings& s, std::string_view text);
Real ParseLineLoad(const TSettings& s, std::string_view text);
Real ParseMoment(const TSettings& s, std::string_view text);
Real ParseTemperature(const TSettings& s, std::string_view text);

}  // namespace zod9

#pragma once
// Display units. The model holds fixed metric units (mm, N, N/mm², N/mm,
// N·m for moments passed here, °C, µm); in English mode values are shown
// and typed in inch, lbf, psi, lbf/in, lbf·in, °F and µin. Unit texts are
// code page 850.

#include <string>
#include <string_view>

#include "base/NumberFormat.h"

namespace zod9 {

struct TFormatSettings;

bool EnglishUnits(const TFormatSettings& s);

std::string LengthUnit(const TFormatSettings& s);
std::string ForceUnit(const TFormatSettings& s);
std::string StressUnit(const TFormatSettings& s);
std::string LineLoadUnit(const TFormatSettings& s);
std::string MomentUnit(const TFormatSettings& s);
std::string TemperatureUnit(const TFormatSettings& s);
std::string RoughnessUnit(const TFormatSettings& s);
std::string AngleUnit(const TFormatSettings& s);
std::string DensityUnit(const TFormatSettings& s);
std::string ViscosityUnit(const TFormatSettings& s);

// Model value to display value (identity in metric mode) and back.
Real ToDisplayLength(const TFormatSettings& s, Real mm);
Real ToDisplayForce(const TFormatSettings& s, Real n);
Real ToDisplayStress(const TFormatSettings& s, Real mpa);
Real ToDisplayLineLoad(const TFormatSettings& s, Real nPerMm);
Real ToDisplayMoment(const TFormatSettings& s, Real nm);
Real ToDisplayTemperature(const TFormatSettings& s, Real celsius);
Real ToDisplayRoughness(const TFormatSettings& s, Real um);
Real FromDisplayLength(const TFormatSettings& s, Real value);
Real FromDisplayForce(const TFormatSettings& s, Real value);
Real FromDisplayStress(const TFormatSettings& s, Real value);
Real FromDisplayLineLoad(const TFormatSettings& s, Real value);
Real FromDisplayMoment(const TFormatSettings& s, Real value);
Real FromDisplayTemperature(const TFormatSettings& s, Real value);
Real FromDisplayRoughness(const TFormatSettings& s, Real value);

// Inch with four decimals in English mode, FormatSig in metric mode.
std::string FormatLengthSig(const TFormatSettings& s, Real mm);
// As FormatLengthSig, but six significant digits in metric mode.
std::string FormatLengthPrecise(const TFormatSettings& s, Real mm);
std::string FormatForceSig(const TFormatSettings& s, Real n);
std::string FormatStressSig(const TFormatSettings& s, Real mpa);
std::string FormatLineLoadSig(const TFormatSettings& s, Real nPerMm);
std::string FormatMomentSig(const TFormatSettings& s, Real nm);
std::string FormatTemperatureSig(const TFormatSettings& s, Real celsius);
std::string FormatRoughnessSig(const TFormatSettings& s, Real um);

// FormatFixed of the display value; English mode adapts width and decimals
// to the size of the English unit.
std::string FormatLengthFixed(const TFormatSettings& s, Real mm, int w, int d);
std::string FormatForceFixed(const TFormatSettings& s, Real n, int w, int d);
std::string FormatStressFixed(const TFormatSettings& s, Real mpa, int w, int d);
std::string FormatLineLoadFixed(const TFormatSettings& s, Real nPerMm, int w, int d);
std::string FormatMomentFixed(const TFormatSettings& s, Real nm, int w, int d);
std::string FormatTemperatureFixed(const TFormatSettings& s, Real celsius, int w, int d);
std::string FormatRoughnessFixed(const TFormatSettings& s, Real um, int w, int d);

// ParseReal, then from the display unit to the model unit (moments in N·m).
Real ParseLength(const TFormatSettings& s, std::string_view text);
Real ParseForce(const TFormatSettings& s, std::string_view text);
Real ParseStress(const TFormatSettings& s, std::string_view text);
Real ParseLineLoad(const TFormatSettings& s, std::string_view text);
Real ParseMoment(const TFormatSettings& s, std::string_view text);
Real ParseTemperature(const TFormatSettings& s, std::string_view text);

}  // namespace zod9

#pragma once
// Numbers and texts as the drawing files hold them. Numbers never depend on
// the locale; only the text drawing file honours the comma setting.

#include <string>
#include <string_view>

#include "base/NumberFormat.h"

namespace zod9 {

struct TSettings;

// Fixed point with exactly `decimals` decimals, "-" for negatives, no
// blanks, no exponent, always ".". A value that rounds to zero has no sign.
std::string FormatCadFixed(Real value, int decimals);
// The compact rule of text factors and angles: "0" below 0.00001, otherwise
// three significant digits (four from 1 on) shifted by the decimals setting.
std::string FormatCadCompact(const TSettings& s, Real value);
// A number of the text drawing file: configured decimals, comma when set.
std::string FormatTxtNumber(const TSettings& s, Real value);
// Decimals of drawing coordinates, kept to a sane range.
int CadDecimals(const TSettings& s);

// The characters of a text for DXF, IGES and TXT files by "CAD Text Mode",
// still in code page 850: 1 unchanged, 2 unchanged but empty from 255
// characters on, 3 special characters spelled out. Control characters (line
// breaks, tabs) become blanks. Each file then holds them in its own code
// page, so that its readers show the characters the program means: DXF
// (declared) and IGES in Windows-1252, the text drawing file in UTF-8 like
// the program's other text files for people.
std::string ConvertCadText(const TSettings& s, std::string_view text);

// Start and end angle (degrees) describe a full turn: equal, or 0 and 360.
bool IsFullTurn(Real startAngle, Real endAngle);

}  // namespace zod9

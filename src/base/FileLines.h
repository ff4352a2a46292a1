#pragma once
// Value lines of the positional text files (shaft data file, configuration):
// how a number is written and how each kind of line is read back.

#include <string>
#include <string_view>

#include "base/NumberFormat.h"

namespace zod9 {

struct TFormatSettings;

// A real value as a file line: whole numbers below 1 with FormatSig ("0",
// "-5"), anything else in fixed notation with 7 decimals (shifted by
// DecimalsSetting), a comma when DecimalSeparator is 2.
std::string FileNumberText(const TFormatSettings& s, Real x);
std::string FileBoolText(bool flag);

// Every "," becomes "."; 0 when the line does not convert.
Real ReadFileReal(std::string_view line);
// A 32-bit decimal integer; 0 when the line does not convert.
int ReadFileInt(std::string_view line);
// True for "TRUE" in any letter case.
bool ReadFileBool(std::string_view line);

}  // namespace zod9

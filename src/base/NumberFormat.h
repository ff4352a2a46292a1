#pragma once
// Numbers as text and back: the few shared rules by which every dialog,
// report, drawing and file shows a value. Each operation reads the settings
// when it runs, so a changed setting holds for the next text.

#include <string>
#include <string_view>

namespace zod9 {

using Real = long double;
struct TFormatSettings;

// Integer width and decimals that show x with n significant digits (n + 1
// for values of 1 and above), trailing zeros dropped.
struct TSigDigits {
  int w = 0;
  int d = 0;
};
TSigDigits SigDigits(Real x, int n);

// Fixed notation right-aligned in w + d + 1 characters (w when there are no
// decimals); DecimalsSetting shifts d, DecimalSeparator 2 writes a comma.
std::string FormatFixed(const TFormatSettings& s, Real x, int w, int d);
// Three significant digits; "0" for |x| < 0.00001.
std::string FormatSig(const TFormatSettings& s, Real x);
// As FormatSig with 3 - k significant digits.
std::string FormatSigN(const TFormatSettings& s, Real x, int k);
// Six significant digits.
std::string FormatSig6(const TFormatSettings& s, Real x);
// The integer width of FormatSig with d decimals.
std::string FormatDecimals(const TFormatSettings& s, Real x, int d);
// Three significant digits in a field of w characters.
std::string FormatInWidth(const TFormatSettings& s, Real x, int w);
// Exponent a multiple of 3 outside 0.01 .. 9999.
std::string FormatEng(const TFormatSettings& s, Real x);
// One digit before the point and an exponent, unless the exponent is 0.
std::string FormatSci(const TFormatSettings& s, Real x);
std::string FormatSigOrEng(const TFormatSettings& s, Real x);
std::string FormatSigOrSci(const TFormatSettings& s, Real x);

// The first "," becomes "."; the text (blanks around it allowed) must be a
// decimal number as a whole, with an optional exponent. False when it is not.
bool TryParseReal(std::string_view text, Real& value);
bool TryParseInt(std::string_view text, long long& value);
// As above, 0 for a text that does not convert.
Real ParseReal(std::string_view text);
long long ParseInt(std::string_view text);

// For tab-separated text output: TabTextSeparator 1 writes points,
// anything else commas.
std::string NormaliseSeparator(const TFormatSettings& s, std::string_view text);

}  // namespace zod9

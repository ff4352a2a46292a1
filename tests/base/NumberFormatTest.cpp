/*
 * Checks the number formatting and parsing routines against exact strings: fixed-width fields,
 * significant-digit, engineering and scientific forms, reading reals and integers, decimal-mark
 * conversion and padding helpers. Each test builds a TSettings. DecimalsSetting changes how many
 * digits are printed and DecimalSeparator picks the decimal mark, so any change in rounding,
 * padding or mark selection fails a comparison.
 */
#include <gtest/gtest.h>

#include "base/NumberFormat.h"
#include "base/TextFields.h"
#include "config/Settings.h"

namespace zod9 {
namespace {

// Settings that differ from the defaults only in these two fields; separator 2 gives a comma and
// the default 1 a point.
TSettings WithDecimals(int decimals, int separator = 1) {
  TSettings s;
  s.DecimalsSetting = decimals;
  s.DecimalSeparator = separator;
  return s;
}

TEST(FormatFixed, FieldWidthAndRounding) {
  const TSettings s;
  // The field is w + d + 1 = 3 + 2 + 1 = 6 characters, so "2.50" gets two blanks on the left.
  EXPECT_EQ(FormatFixed(s, 2.5L, 3, 2), "  2.50");
  // The minus sign counts inside the integer width: "-12" fills w = 3 exactly, so no padding is
  // added.
  EXPECT_EQ(FormatFixed(s, -12.345L, 3, 1), "-12.3");
  // Counts as zero, but keeps the field of w + d + 1 characters.
  EXPECT_EQ(FormatFixed(s, 5e-9L, 5, 2), "    0.00");
  // With no decimals the point is left out as well, so the field is just w = 4 characters.
  EXPECT_EQ(FormatFixed(s, 7, 4, 0), "   7");
  // A longer text is not cut.
  EXPECT_EQ(FormatFixed(s, 123456, 2, 0), "123456");
  // Rounded to zero: no sign.
  EXPECT_EQ(FormatFixed(s, -0.001L, 1, 2), "0.00");
}

TEST(FormatFixed, DecimalsSettingShiftsAndLimits) {
  // The shift is the setting minus 3: setting 1 takes 1 decimal down to none, so no point is
  // printed. Setting 5 takes 2 decimals to 4, giving 3 + 4 + 1 = 8 characters.
  EXPECT_EQ(FormatFixed(WithDecimals(1), 3.14159L, 1, 1), "3");
  EXPECT_EQ(FormatFixed(WithDecimals(9), 1, 1, 3), "1.000000000");
  // 3 + 6 = 9, 7 + 6 = 13 limited to 10.
  EXPECT_EQ(FormatFixed(WithDecimals(9), 1, 1, 7), "1.0000000000");
  EXPECT_EQ(FormatFixed(WithDecimals(5), 2.5L, 3, 2), "  2.5000");
}

// Hundreds of digits would run into the next column: a huge value in a
// column is written in exponent form, as precise as the field allows and
// always after a blank; a field too narrow for it widens.
TEST(FormatFixed, HugeValueInAColumnTakesExponentForm) {
  const TSettings s;
  // The exponent form fills the whole field: 8 + 2 + 1 = 11 characters with the leading blank, and
  // the mantissa gets as many digits as fit.
  EXPECT_EQ(FormatFixed(s, 1e300L, 8, 2), " 1.000E+300");
  EXPECT_EQ(FormatFixed(s, -1e300L, 10, 0), " -1.0E+300");
  // A field of 3 cannot hold the exponent form, so the text grows past it but still keeps its
  // blank in front.
  EXPECT_EQ(FormatFixed(s, -1e300L, 3, 0), " -1E+300");
  // The comma setting also applies inside the exponent form, in a field of 6 + 1 + 1 = 8.
  EXPECT_EQ(FormatFixed(WithDecimals(3, 2), 2.5e15L, 6, 1), " 2,5E+15");
  EXPECT_EQ(FormatInWidth(s, 1e300L, 10), " 1.00E+300");
  // Text lines in files are no columns: their numbers stay fixed.
  EXPECT_EQ(FormatFixed(s, 1e13L, 0, 1), "10000000000000.0");
  // Two huge values printed side by side must still be divided by a blank, so the row reads as two
  // numbers.
  const std::string row = FormatFixed(s, 1e300L, 5, 0) + FormatFixed(s, -1e300L, 5, 0);
  EXPECT_NE(row.find("+300 -"), std::string::npos) << row;
}

TEST(FormatFixed, CommaSetting) {
  // Separator 2 gives a comma in both the fixed and the significant-digit forms.
  EXPECT_EQ(FormatFixed(WithDecimals(3, 2), 2.5L, 1, 2), "2,50");
  EXPECT_EQ(FormatSig(WithDecimals(3, 2), 2.5L), "2,5");
}

TEST(SigDigits, Examples) {
  struct Case {
    long double x;
    int w, d;
  };
  for (const Case& c :
       {Case{3.14159L, 1, 3}, Case{2.5L, 1, 1}, Case{120, 3, 0}, Case{1500, 4, 0}, Case{0.5L, 0, 1},
        Case{0.012345L, 0, 4}, Case{0, 0, 1}, Case{-99.99L, 2, 2}}) {
    const TSigDigits r = SigDigits(c.x, 3);
    EXPECT_EQ(r.w, c.w) << static_cast<double>(c.x);
    EXPECT_EQ(r.d, c.d) << static_cast<double>(c.x);
  }
}

TEST(SigDigits, FewOrNoDigitsTerminate) {
  // Few requested digits leave nothing to drop; the loop must still end.
  EXPECT_EQ(SigDigits(0.001L, -3).w, 0);
  // Huge and infinite values end up with no decimals at all.
  EXPECT_EQ(SigDigits(1e300L, 3).d, 0);
  EXPECT_EQ(SigDigits(std::numeric_limits<long double>::infinity(), 3).d, 0);
}

// With defaults, -3.14159 keeps four significant digits, -3.142. A seven-digit integer part is
// kept whole and only rounded, 1234568, and 9e-6 falls to 0.
TEST(FormatSig, Table) {
  const TSettings s;
  struct Case {
    long double x;
    const char* text;
  };
  for (const Case& c :
       {Case{0, "0"}, Case{9e-6L, "0"}, Case{-3.14159L, "-3.142"}, Case{1500, "1500"},
        Case{2.5L, "2.5"}, Case{120, "120"}, Case{0.5L, "0.5"}, Case{0.000123456L, "0.000123"},
        Case{1234567.8L, "1234568"}, Case{-5, "-5"}}) {
    EXPECT_EQ(FormatSig(s, c.x), c.text) << static_cast<double>(c.x);
  }
  // The decimals setting moves the digit count here too: setting 5 gives six significant digits
  // and setting 1 gives two.
  EXPECT_EQ(FormatSig(WithDecimals(5), 3.14159265L), "3.14159");
  EXPECT_EQ(FormatSig(WithDecimals(1), 3.14159265L), "3.1");
  // FormatSig6 rounds to six decimals in both examples.
  EXPECT_EQ(FormatSig6(s, 3.14159265358L), "3.141593");
  EXPECT_EQ(FormatSig6(s, 0.1234567891L), "0.123457");
}

TEST(FormatDecimalsAndWidth, Examples) {
  const TSettings s;
  EXPECT_EQ(FormatDecimals(s, 12.5L, 4), "12.5000");
  // FormatInWidth right-aligns the significant-digit form: "3.142" padded to 8 characters.
  EXPECT_EQ(FormatInWidth(s, 3.14159L, 8), "   3.142");
  EXPECT_EQ(FormatInWidth(s, 120, 6), "   120");
  // A value too small for the digits shown prints as a lone 0 that still fills the width.
  EXPECT_EQ(FormatInWidth(s, 1e-7L, 5), "    0");
}

TEST(ExponentForms, Examples) {
  const TSettings s;
  // Engineering form uses exponents that are multiples of three. 0.0005 becomes 0.5E-3 rather than
  // 500E-6, and 0.05 needs no exponent at all.
  EXPECT_EQ(FormatEng(s, 12340), "12.34E3");
  EXPECT_EQ(FormatEng(s, 0.0005L), "0.5E-3");
  EXPECT_EQ(FormatEng(s, 0.05L), "0.05");
  EXPECT_EQ(FormatEng(s, -2.5e7L), "-25E6");
  // Scientific form puts one digit before the point and leaves the exponent out when it would be
  // zero, as with 3.5.
  EXPECT_EQ(FormatSci(s, 12340), "1.234E4");
  EXPECT_EQ(FormatSci(s, 3.5L), "3.5");
  EXPECT_EQ(FormatSci(s, 0.00025L), "2.5E-4");
  // The mixed forms print tiny values as 0 and take an exponent only for large values: 123.456
  // stays plain, while 123456 becomes 123.5E3.
  EXPECT_EQ(FormatSigOrEng(s, 5e-13L), "0");
  EXPECT_EQ(FormatSigOrEng(s, 123.456L), "123.5");
  EXPECT_EQ(FormatSigOrEng(s, 123456), "123.5E3");
  EXPECT_EQ(FormatSigOrSci(s, 2e6L), "2E6");
  EXPECT_EQ(FormatSigOrSci(s, 999.5L), "999.5");
  EXPECT_EQ(FormatSigOrSci(s, 1e-20L), "0");
}

// A point or a comma is accepted as the decimal mark. A second comma, hex, nan, inf, an
// overflowing exponent and inner blanks are all refused, and ParseReal then returns 0.
TEST(ParseReal, Texts) {
  struct Case {
    const char* text;
    long double value;
    bool converts;
  };
  for (const Case& c :
       {Case{"2.5", 2.5L, true}, Case{"2,5", 2.5L, true}, Case{"1,234,5", 0, false},
        Case{"-1.5E3", -1500, true}, Case{" 42 ", 42, true}, Case{"+.5", 0.5L, true},
        Case{"7.", 7, true}, Case{"", 0, false}, Case{"abc", 0, false}, Case{"1e", 0, false},
        Case{"nan", 0, false}, Case{"inf", 0, false}, Case{"0x10", 0, false},
        Case{"1e99999", 0, false}, Case{"1 2", 0, false}}) {
    long double v = -1;
    EXPECT_EQ(TryParseReal(c.text, v), c.converts) << c.text;
    EXPECT_EQ(ParseReal(c.text), c.value) << c.text;
  }
}

// Surrounding blanks and a single plus sign are accepted; a fraction, an overflowing value or a
// doubled sign all give 0.
TEST(ParseInt, Texts) {
  EXPECT_EQ(ParseInt("12"), 12);
  EXPECT_EQ(ParseInt(" -7 "), -7);
  EXPECT_EQ(ParseInt("+3"), 3);
  EXPECT_EQ(ParseInt("1.5"), 0);
  EXPECT_EQ(ParseInt("99999999999999999999"), 0);
  EXPECT_EQ(ParseInt("++3"), 0);
}

// TabTextSeparator 1 turns commas into points and 2 turns points into commas; the tabs between
// fields stay as they are.
TEST(NormaliseSeparator, BothDirections) {
  TSettings s;
  s.TabTextSeparator = 1;
  EXPECT_EQ(NormaliseSeparator(s, "1,5\t2,25"), "1.5\t2.25");
  s.TabTextSeparator = 2;
  EXPECT_EQ(NormaliseSeparator(s, "1.5\t2.25"), "1,5\t2,25");
}

// Both pads cut a longer text down to its first characters. IntZero pads with zeros after the sign
// and, like the fixed form, never cuts a longer number.
TEST(TextFields, PadAndIntegers) {
  EXPECT_EQ(PadRight("abc", 5), "abc  ");
  EXPECT_EQ(PadRight("abcdef", 3), "abc");
  EXPECT_EQ(PadLeft("  ab ", 4), "  ab");
  EXPECT_EQ(PadLeft("abcdef", 3), "abc");
  EXPECT_EQ(IntPad(42, 5), "   42");
  EXPECT_EQ(IntZero(7, 3), "007");
  EXPECT_EQ(IntZero(-5, 4), "-005");
  EXPECT_EQ(IntZero(12345, 3), "12345");
}

}  // namespace
}  // namespace zod9

/*
 * Pins down the text conversions of single dBase fields without opening any table. It covers how a
 * number is read from the front of a stored text and when a whole stored text counts as a number.
 * It also covers how a value is written into a fixed width, and how logical, numeric, text, memo
 * and date fields move between stored text, a typed value and the text shown to the user.
 */
#include <gtest/gtest.h>

#include <string>

#include "db/DbfField.h"

namespace zod9 {
namespace {

// ReadDbfNumber takes the number at the start of the text after leading blanks and ignores the
// rest: "  1,5" stops at the comma and gives 1, "1e" drops an exponent without digits, "2E+3x"
// gives 2000, and "- 4" gives 0 because the sign does not touch a digit.
TEST(DbfField, NumberReading) {
  struct Case {
    const char* text;
    long double value;
  };
  const Case cases[] = {
      {"  1,5", 1}, {"", 0},      {"     ", 0},    {" 12.25 ", 12.25L}, {"-1.5e2", -150},
      {"+3.", 3},   {".5", 0.5L}, {"1e", 1},       {"2E+3x", 2000},     {"abc", 0},
      {"- 4", 0},   {"7-", 7},    {"1.2.3", 1.2L}, {"0.1", 0.1L},
  };
  // EXPECT_EQ compares long doubles exactly, so reading "0.1" must give the very value of the
  // literal 0.1L.
  for (const auto& c : cases) EXPECT_EQ(ReadDbfNumber(c.text), c.value) << '"' << c.text << '"';
  // A whole-number field stops at the point.
  EXPECT_EQ(ReadDbfWholeNumber("  1.7"), 1);
  EXPECT_EQ(ReadDbfWholeNumber("-42 "), -42);
  // The exponent ends a whole number as well: "1e3" reads 1, not 1000.
  EXPECT_EQ(ReadDbfWholeNumber("1e3"), 1);
}

// What a catalogue may take as a number: the field's text is one number of
// its kind, or blank; everything the reading above would cut short is not.
TEST(DbfField, NumberReadability) {
  struct Case {
    char type;
    int decimals;
    std::string stored;
    bool readable;
  };
  const Case cases[] = {
      {'N', 0, "   360", true},    {'N', 0, "      ", true},  {'N', 0, "  -42 ", true},
      {'N', 2, "  7.85", true},    {'N', 2, " 1e3  ", true},  {'F', 3, "  .5", true},
      {'N', 0, "   abc", false},   {'N', 0, "******", false}, {'N', 0, "   NaN", false},
      {'N', 0, "   inf", false},   {'N', 0, " 360.5", false}, {'N', 0, " 12x  ", false},
      {'N', 2, "1,5   ", false},   {'N', 2, "1e9999", false}, {'N', 0, std::string(4, '\0'), false},
      {'C', 0, "  12.5   ", true}, {'C', 0, "12 mm", false},  {'L', 0, "?", true},
  };
  for (const auto& c : cases) {
    // Only type and decimals are set on an otherwise default field, so these cases rely on nothing
    // else of it.
    TDbfField field;
    field.type = c.type;
    field.decimals = c.decimals;
    EXPECT_EQ(DbfNumberReadable(field, c.stored), c.readable) << c.type << " \"" << c.stored << '"';
  }
}

// The value is right-aligned with the given decimals, and the width fills with stars when the text
// is wider: 1000 at 2 decimals needs "1000.00", seven places, so width 5 gives "*****". The
// expected halves round away from zero (2.5 gives "  3", 520.125 gives " 520.13"). A carry can
// widen the text, so 99.995 becomes "100.00", which no longer fits 5. A value that rounds to zero
// shows no minus sign.
TEST(DbfField, NumberWriting) {
  struct Case {
    long double value;
    int width, decimals;
    const char* text;
  };
  const Case cases[] = {
      {1000, 5, 2, "*****"},
      {999.99L, 6, 2, "999.99"},
      {3.14159L, 8, 2, "    3.14"},
      {-0.001L, 6, 2, "  0.00"},
      {12, 5, 0, "   12"},
      {123456, 5, 0, "*****"},
      {-1.5L, 5, 1, " -1.5"},
      {2.5L, 3, 0, "  3"},
      {-12345, 5, 0, "*****"},
      {520.125L, 7, 2, " 520.13"},
      {520.555L, 7, 2, " 520.56"},
      {-0.005L, 6, 2, " -0.01"},
      {99.995L, 6, 2, "100.00"},
      {99.995L, 5, 2, "*****"},
      {1e30L, 20, 0, "********************"},
      {1e-30L, 4, 2, "0.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDbfNumber(c.value, c.width, c.decimals), c.text)
        << static_cast<double>(c.value);
  }
}

TEST(DbfField, TypesReadAndWrite) {
  const TDbfField logical{"OK", 'L', 1, 0, 1};
  // Only T, t, Y and y read true; N, ?, a blank and any other letter read false.
  for (const char* t : {"T", "t", "Y", "y"}) EXPECT_TRUE(ReadFieldValue(logical, t).flag) << t;
  for (const char* t : {"F", "N", "?", " ", "x"})
    EXPECT_FALSE(ReadFieldValue(logical, t).flag) << t;
  EXPECT_EQ(DisplayFieldText(logical, ReadFieldValue(logical, "y"), '.'), "Y");
  // The display keeps the letter that was read, in upper case, while the stored text is written
  // back as T.
  EXPECT_EQ(StoredFieldText(logical, ReadFieldValue(logical, "y")), "T");

  const TDbfField number{"RM", 'N', 7, 2, 1};
  EXPECT_EQ(DisplayFieldText(number, ValueFromText(number, "1234.5"), ','), "1234,50");
  const TDbfField text{"NAME", 'C', 5, 0, 1};
  // ValueFromText cuts a longer text to the field's width of 5 and pads a shorter one with blanks.
  EXPECT_EQ(StoredFieldText(text, ValueFromText(text, "abcdefg")), "abcde");
  EXPECT_EQ(StoredFieldText(text, ValueFromText(text, "ab")), "ab   ");

  const TDbfField memo{"NOTE", 'M', 10, 0, 1};
  // A positive number in a memo field shows MEMO, a negative one BLOB and a blank one none.
  EXPECT_EQ(DisplayFieldText(memo, ReadFieldValue(memo, "        12"), '.'), "MEMO");
  EXPECT_EQ(DisplayFieldText(memo, ReadFieldValue(memo, "       -12"), '.'), "BLOB");
  EXPECT_EQ(DisplayFieldText(memo, ReadFieldValue(memo, "          "), '.'), "none");

  const TDbfField date{"DAY", 'D', 8, 0, 1};
  EXPECT_EQ(DisplayFieldText(date, ReadFieldValue(date, "20240131"), '.'), "2024-01-31");
  // Dates are entered with points as day, month, year and stored as eight digits year first; text
  // that is no date stores eight blanks.
  EXPECT_EQ(StoredFieldText(date, ValueFromText(date, "31.01.2024")), "20240131");
  EXPECT_EQ(StoredFieldText(date, ValueFromText(date, "no date")), "        ");
}

}  // namespace
}  // namespace zod9

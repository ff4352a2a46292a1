/*
 * Tests the reading of gear data files in two steps: ParseGearDataFile turns text into values
 * keyed by numeric code, and ApplySpurGearValues or ApplyBevelGearValues copies the chosen wheel's
 * codes into a wheel record. The parse tests feed lines in the forms the external programs write.
 * The apply tests check which code fills each field, the unit conversions, and the range checks. A
 * refused file must return false, give a reason in the out string, and leave the record and drive
 * bit for bit unchanged.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/MathConstants.h"
#include "model/GearDataFile.h"

namespace zod9 {
namespace {

// The extended value's significant bytes, so that 0 and -0 or a rounding
// in the last place count as a change.
bool SameBits(Real a, Real b) {
  return std::memcmp(&a, &b, 10) == 0;
}

// Includes x, PhiPos and DriveKind, which the file codes must never overwrite, so a refused or
// partial apply that touched them shows up here.
bool SameWheel(const TGearLoad& a, const TGearLoad& b) {
  return SameBits(a.AlphaN, b.AlphaN) && SameBits(a.BetaH, b.BetaH) && SameBits(a.d, b.d) &&
         SameBits(a.a, b.a) && SameBits(a.u, b.u) && SameBits(a.b, b.b) && SameBits(a.x, b.x) &&
         SameBits(a.PhiPos, b.PhiPos) && a.HelixHand == b.HelixHand &&
         a.DriveKind == b.DriveKind && SameBits(a.dw, b.dw) && SameBits(a.Ft, b.Ft) &&
         SameBits(a.Fx, b.Fx) && SameBits(a.Fr, b.Fr) && SameBits(a.Mt, b.Mt);
}

TEST(GearDataFile, LinesAsTheExternalProgramsWriteThem) {
  // "1744 " fills columns 1 to 5, "  -12.5" sits in columns 6 to 12, and 23 blanks reach column
  // 35. The trailing 99999 therefore starts at column 36, outside the value field, and is ignored.
  const std::string padded = "1744 " + std::string("  -12.5") + std::string(23, ' ') + "99999";
  // 9 + 26 = 35 bytes, then 165 x's from column 36 give 200 bytes in all. The value 7.25 still
  // converts because the x's lie past the field.
  const std::string longLine = "1742 7.25" + std::string(26, ' ') + std::string(165, 'x');
  struct TCase {
    const char* what;
    std::string text;
    int code;
    bool present;
    Real value;
  };
  // In "value before column 6", the second line's 5 sits in column 5, so code 174 is present with
  // value 0. In "three-digit code before a blank", 5.5 starts in column 6 and is read.
  const TCase cases[] = {
      {"blank separator", "1740 123.4\r\n", 1740, true, 123.4L},
      {"comma separator and decimal comma", "1740,123,4\n", 1740, true, 123.4L},
      {"letter first: a comment", "X1740 5\n", 1740, false, 0},
      {"three-digit code before a blank", "174  5.5\n", 174, true, 5.5L},
      {"value before column 6", "1740 5\n174 5\n", 174, true, 0},
      {"three-byte line", "174", 174, true, 0},
      {"value only in columns 6 to 35", padded, 1744, true, -12.5L},
      {"200-byte line", longLine, 1742, true, 7.25L},
      {"repeated code keeps the last", "1740 1\n1740 2\n1740 3\n", 1740, true, 3},
      {"value that does not convert", "1740 abc\n", 1740, true, 0},
      {"last line without line end", "1600 10", 1600, true, 10},
  };
  for (const TCase& c : cases) {
    const TGearFileValues v = ParseGearDataFile(c.text);
    // Value is expected to return 0 for an absent code as well, as the letter-first case shows.
    EXPECT_EQ(v.Has(c.code), c.present) << c.what;
    EXPECT_DOUBLE_EQ(static_cast<double>(v.Value(c.code)), static_cast<double>(c.value))
        << c.what;
  }
  // Makes sure the long-line case really is 200 bytes, as its name says.
  ASSERT_EQ(longLine.size(), 200u);
}

TEST(GearDataFile, UpperHalfLettersStartNoDataLine) {
  // 0x82 is "é" in code page 850; read as a signed byte it sorts before ':'.
  const std::string text = "\x82quipement 1740 5\n\xE1 3\n\x99\n";
  // All three lines begin with a byte of 0x80 or more, so none is taken, not even the 1740 later
  // on the first line.
  EXPECT_TRUE(ParseGearDataFile(text).values.empty());
  // Bytes below ':' do start data lines, even when no code comes of them.
  EXPECT_TRUE(ParseGearDataFile("# 12\n").Has(0));
}

TEST(GearDataFile, SpurCodesOfTheChosenWheel) {
  const std::string text =
      "PYR1+\n1100 20\n1102 15\n1114 200\n1124 30\n1126 28\n1130 100\n1132 300\n"
      "1600 10\n1602 1500\n1604 500\n1606 3\n1740 1273.24\n1742 341.16\n1744 479.8\n"
      "1748 63.662\n1750 190.986\n";
  const TGearFileValues v = ParseGearDataFile(text);
  // Wheel 1 reads b, d, Mt and speed from 1124, 1130, 1748 and 1602; wheel 2 reads them from 1126,
  // 1132, 1750 and 1604. The other codes are shared.
  for (int wheel : {1, 2}) {
    TGearLoad g;
    g.x = 42;
    g.PhiPos = 30;
    g.DriveKind = 2;
    TDriveData drive;
    drive.RotationSense = 2;
    std::string problem;
    ASSERT_TRUE(ApplySpurGearValues(v, wheel, g, drive, problem)) << problem;
    // Angle codes are in degrees and are stored in radians.
    EXPECT_NEAR(static_cast<double>(g.AlphaN), 20 * kPi / 180, 1e-15);
    EXPECT_NEAR(static_cast<double>(g.BetaH), 15 * kPi / 180, 1e-15);
    EXPECT_EQ(g.a, 200);
    EXPECT_EQ(g.u, 3);
    EXPECT_EQ(g.b, wheel == 1 ? 30 : 28);
    EXPECT_EQ(g.d, wheel == 1 ? 100 : 300);
    EXPECT_EQ(g.Mt, wheel == 1 ? 63.662L : 190.986L);
    EXPECT_EQ(g.Ft, 1273.24L);
    EXPECT_EQ(g.Fx, 341.16L);
    EXPECT_EQ(g.Fr, 479.8L);
    // Code 1600 = 10 is multiplied by 1000.
    EXPECT_EQ(drive.Power, 10000);
    // The speed codes are in 1/min like the prompt; the model keeps 1/s.
    EXPECT_NEAR(static_cast<double>(drive.Speed), wheel == 1 ? 25 : 500.0 / 60, 1e-12);
    // What the prompts ask afterwards keeps its value.
    EXPECT_EQ(g.x, 42);
    EXPECT_EQ(g.PhiPos, 30);
    EXPECT_EQ(g.DriveKind, 2);
    EXPECT_EQ(drive.RotationSense, 2);
  }
}

TEST(GearDataFile, ValuesTheFileLeavesOutStartFromTheConversionDefaults) {
  TGearLoad g;  // the model's defaults: d 100, a 200, u 3, Ft 5000, ...
  TDriveData drive;
  drive.Power = 7000;
  std::string problem;
  ASSERT_TRUE(ApplySpurGearValues(ParseGearDataFile("1124 20\n1740 500\n"), 1, g, drive, problem));
  EXPECT_EQ(g.b, 20);
  EXPECT_EQ(g.Ft, 500);
  // With 1130, 1114 and the forces absent, d, a, Fx, Fr and Mt become 0 and u becomes 1, not the
  // model defaults. With 1600 absent, the drive power keeps its 7000.
  EXPECT_EQ(g.d, 0);
  EXPECT_EQ(g.a, 0);
  EXPECT_EQ(g.u, 1);
  EXPECT_EQ(g.Fx, 0);
  EXPECT_EQ(g.Fr, 0);
  EXPECT_EQ(g.Mt, 0);
  // The pressure angle falls back to 20° when code 1100 is absent.
  EXPECT_NEAR(static_cast<double>(g.AlphaN), 20 * kPi / 180, 1e-15);
  EXPECT_EQ(drive.Power, 7000);
}

TEST(GearDataFile, RefusedFilesChangeNothing) {
  const std::string wheel1 = "1124 20\n1130 100\n1740 1000\n1748 50\n";
  struct TCase {
    const char* what;
    std::string text;
    int wheel;
    const char* problem;  // part of the reason given
  };
  // The ranges checked: pressure angle 5 to 30°, helix angle 0 to 50°, centre distance up to 1e5,
  // face width up to 1e4, forces and torque up to 1e8. When dw comes from Mt / Ft · 2000, 1e8 / 1
  // gives 2e11 and 50 / 1e-4000 overflows, so both are refused with "dw =". The tiny value needs
  // Real's extended exponent range.
  const TCase cases[] = {
      {"no known code", "PYR1+ Ausgabe\n9999 1\n3618 80\n", 1, "pas de donn"},
      {"empty file", "", 1, "pas de donn"},
      {"face width missing", "1130 100\n1740 1000\n", 1, "roue1 : b = 0 !"},
      {"face width 0", "1124 0\n1740 1000\n", 1, "roue1 : b = 0 !"},
      {"only the other wheel's codes", wheel1, 2, "roue2 : b = 0 !"},
      {"pressure angle beyond 30", wheel1 + "1100 45\n", 1, "code 1100 = 45"},
      {"pressure angle below 5", wheel1 + "1100 4.9\n", 1, "code 1100"},
      {"negative helix angle", wheel1 + "1102 -1\n", 1, "code 1102"},
      {"helix angle beyond 50", wheel1 + "1102 60\n", 1, "code 1102"},
      {"diameter 0", "1124 20\n1130 0\n", 1, "code 1130"},
      {"centre distance beyond 1e5", wheel1 + "1114 200000\n", 1, "code 1114"},
      {"face width beyond 1e4", "1124 20000\n", 1, "code 1124"},
      {"negative power", wheel1 + "1600 -1\n", 1, "code 1600"},
      {"speed 0", wheel1 + "1602 0\n", 1, "code 1602"},
      {"force beyond 1e8", wheel1 + "1744 2e8\n", 1, "code 1744"},
      {"torque beyond 1e8", "1124 20\n1748 -1e9\n", 1, "code 1748"},
      {"tiny tangential force", "1124 20\n1748 50\n1740 1e-4000\n", 1, "dw ="},
      {"pitch diameter beyond any wheel", "1124 20\n1748 1e8\n1740 1\n", 1, "dw ="},
  };
  for (const TCase& c : cases) {
    TGearLoad g;
    g.Ft = 1;
    TDriveData drive;
    const TGearLoad before = g;
    const TDriveData driveBefore = drive;
    std::string problem;
    EXPECT_FALSE(ApplySpurGearValues(ParseGearDataFile(c.text), c.wheel, g, drive, problem))
        << c.what;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
    // A refusal must come before any field is written, so no partial copy may remain.
    EXPECT_TRUE(SameWheel(g, before)) << c.what;
    EXPECT_TRUE(SameBits(drive.Power, driveBefore.Power) &&
                SameBits(drive.Speed, driveBefore.Speed))
        << c.what;
  }
}

TEST(GearDataFile, BevelCodesOfTheChosenWheel) {
  const std::string text =
      "PYR2\n3618 80.5\n3620 241.5\n3702 50\n3704 150\n3776 1242.2\n3912 150.2\n3914 430.1\n"
      "3916 -120.3\n3918 -380\n3920 430.1\n3922 150.2\n3924 -380\n3926 -120.3\n";
  const TGearFileValues v = ParseGearDataFile(text);
  TBevelGear bevel;
  bevel.x = 5;
  std::string problem;
  // For wheel 2, dm and Mt come from 3620 and 3704, and the axial and radial forces come from 3920
  // to 3926. Ft from 3776 is shared by both wheels.
  ASSERT_TRUE(ApplyBevelGearValues(v, 2, bevel, problem)) << problem;
  EXPECT_EQ(bevel.dm, 241.5L);
  EXPECT_EQ(bevel.Mt, 150);
  EXPECT_EQ(bevel.Ft, 1242.2L);
  EXPECT_EQ(bevel.Fa1, 430.1L);
  EXPECT_EQ(bevel.Fa2, -380);
  EXPECT_EQ(bevel.Fr1, 150.2L);
  EXPECT_EQ(bevel.Fr2, -120.3L);
  EXPECT_EQ(bevel.x, 5);

  // Values the file leaves out are 0, not what the record held.
  TBevelGear partial;
  partial.Fr2 = 9;
  ASSERT_TRUE(ApplyBevelGearValues(ParseGearDataFile("3618 80\n"), 1, partial, problem));
  // Unlike the spur apply, which keeps the drive power, every bevel field is overwritten even when
  // its code is absent.
  EXPECT_EQ(partial.Fr2, 0);

  // The three refusals are: a spur code only, only wheel 2's diameter when wheel 1 is asked, and a
  // tangential force of 1e9 beyond 1e8.
  for (const std::string& refused : {std::string("1740 5\n"), std::string("3620 80\n"),
                                     std::string("3618 80\n3776 1e9\n")}) {
    TBevelGear b;
    b.dm = 3;
    problem.clear();
    EXPECT_FALSE(ApplyBevelGearValues(ParseGearDataFile(refused), 1, b, problem)) << refused;
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(b.dm, 3);
  }
}

}  // namespace
}  // namespace zod9

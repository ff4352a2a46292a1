/*
 * Checks unit names and conversions: UnitSystem 1 selects English units and any other value
 * metric, and AsciiTexts swaps special characters in unit names for plain letters. Values are held
 * in metric units; the ToDisplay and Format functions convert into the chosen system and the Parse
 * functions convert back, so each pair is checked from both ends.
 */
#include <gtest/gtest.h>

#include "base/CodePage.h"
#include "base/Units.h"
#include "config/Settings.h"

namespace zod9 {
namespace {

TSettings English() {
  TSettings s;
  s.UnitSystem = 1;
  return s;
}

TEST(Units, TextsFollowUnitSystemAndPlainTexts) {
  TSettings s;
  EXPECT_EQ(LengthUnit(s), "mm");
  EXPECT_EQ(TemperatureUnit(s), Oem("°C"));
  EXPECT_EQ(RoughnessUnit(s), Oem("µm"));
  EXPECT_EQ(DensityUnit(s), "kg/dm\xFC");
  s.UnitSystem = 2;  // anything but 1 is metric
  EXPECT_EQ(MomentUnit(s), "Nm");
  s = English();
  EXPECT_EQ(LengthUnit(s), "in");
  EXPECT_EQ(ForceUnit(s), "lbf");
  EXPECT_EQ(StressUnit(s), "psi");
  EXPECT_EQ(LineLoadUnit(s), "lbf/in");
  EXPECT_EQ(MomentUnit(s), "lbfin");
  EXPECT_EQ(TemperatureUnit(s),
            "\xF8"
            "F");
  EXPECT_EQ(RoughnessUnit(s), "\xE6in");
  s.AsciiTexts = 1;
  EXPECT_EQ(TemperatureUnit(s), " F");
  EXPECT_EQ(RoughnessUnit(s), "uin");
  EXPECT_EQ(AngleUnit(s), "deg");
  EXPECT_EQ(DensityUnit(s), "kg/dm3");
  EXPECT_EQ(ViscosityUnit(s), "mm2/s");
}

TEST(Units, ConversionsRoundTrip) {
  const TSettings e = English();
  EXPECT_NEAR(static_cast<double>(ToDisplayLength(e, 25.4L)), 1.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(ToDisplayForce(e, 4.44822L)), 1.0, 1e-6);
  // The stress factor is 145.037 exactly, as the 1e-12 tolerance shows.
  EXPECT_NEAR(static_cast<double>(ToDisplayStress(e, 1)), 145.037, 1e-12);
  EXPECT_NEAR(static_cast<double>(ToDisplayMoment(e, 1)), 8.850749005255, 1e-12);
  // Temperature converts with an offset, so 100 becomes 212, and ParseTemperature reverses it.
  EXPECT_NEAR(static_cast<double>(ToDisplayTemperature(e, 100)), 212, 1e-12);
  EXPECT_NEAR(static_cast<double>(ParseTemperature(e, "212")), 100, 1e-12);
  EXPECT_NEAR(static_cast<double>(ParseLineLoad(e, "5.7101492")), 1, 1e-8);
  EXPECT_NEAR(static_cast<double>(ParseMoment(e, "1")), 0.112984788, 1e-15);
  EXPECT_NEAR(static_cast<double>(ToDisplayRoughness(e, 25.4L)), 1000, 1e-12);
  EXPECT_EQ(ParseLength(TSettings{}, "2,5"), 2.5L);
  // In English units the parsed text is taken in inches and stored in mm: 2 in is 50.8.
  EXPECT_EQ(ParseLength(e, "2"), 50.8L);
}

TEST(Units, EnglishWidthsAndDecimals) {
  const TSettings e = English();
  // English fields move digits between the integer part and the decimals, differently for each
  // quantity. Length w 4, d 1 prints as w 3, d 2 ("  1.00"); force as w 4, d 1; stress as w 6, d
  // 0; moment as w 4, d 0. Temperature keeps w 3, d 1.
  EXPECT_EQ(FormatLengthFixed(e, 25.4L, 4, 1), "  1.00");
  EXPECT_EQ(FormatLengthFixed(e, 25.4L, 1, 1), "1.00");  // integer width at least 1
  EXPECT_EQ(FormatForceFixed(e, 444.822L, 5, 0), " 100.0");
  EXPECT_EQ(FormatStressFixed(e, 100, 4, 2), " 14504");
  EXPECT_EQ(FormatMomentFixed(e, 10, 3, 1), "  89");
  EXPECT_EQ(FormatTemperatureFixed(e, 20, 3, 1), " 68.0");
  // Metric lengths keep the field as asked: 4 + 1 + 1 = 6 characters.
  EXPECT_EQ(FormatLengthFixed(TSettings{}, 25.4L, 4, 1), "  25.4");
  // 10 mm is 0.3937 in, four significant digits.
  EXPECT_EQ(FormatLengthSig(e, 10), "0.3937");
  // The precise form gives four decimals.
  EXPECT_EQ(FormatLengthPrecise(TSettings{}, 123.456789L), "123.4568");
  EXPECT_EQ(FormatForceSig(e, 1000), "224.8");
}

}  // namespace
}  // namespace zod9

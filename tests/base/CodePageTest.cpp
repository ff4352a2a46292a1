/*
 * Checks conversions between code page 850 and UTF-8, and from 850 to Windows-1252. Every byte
 * survives a round trip, the listed characters map both ways, and unknown or broken UTF-8 becomes
 * '?'. Box-drawing characters become plain ASCII for CAD files.
 */
#include <gtest/gtest.h>

#include "base/CodePage.h"

namespace zod9 {
namespace {

TEST(CodePage850, EveryByteSurvivesTheRoundTripThroughUtf8) {
  std::string all;
  // Every one of the 256 byte values, NUL included, must map to a distinct UTF-8 sequence for the
  // round trip to hold.
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(Utf8ToCp850(Cp850ToUtf8(all)), all);
}

TEST(CodePage850, KnownCharacters) {
  struct Case {
    unsigned char byte;
    const char* utf8;
  };
  // Code page 850 bytes named in the program's texts.
  const Case cases[] = {{130, "é"}, {133, "à"}, {136, "ê"}, {129, "ü"}, {225, "ß"},
                        {230, "µ"}, {248, "°"}, {252, "³"}, {253, "²"}, {241, "±"},
                        {196, "─"}, {205, "═"}, {201, "╔"}, {186, "║"}, {213, "ı"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Cp850ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << int(c.byte);
    EXPECT_EQ(Oem(c.utf8), std::string(1, static_cast<char>(c.byte))) << c.utf8;
  }
}

TEST(CodePage850, UnknownAndMalformedInputBecomesQuestionMarks) {
  EXPECT_EQ(Utf8ToCp850("€ ok"), "? ok");    // not in code page 850
  // Each broken sequence gives a single '?', so the cut two-byte "\xE2\x82" gives one while two
  // stray bytes give two.
  EXPECT_EQ(Utf8ToCp850("a\xC3"), "a?");     // cut sequence
  EXPECT_EQ(Utf8ToCp850("\xFF\xFE"), "??");  // not UTF-8 at all
  EXPECT_EQ(Utf8ToCp850("\xE2\x82"), "?");   // cut three-byte sequence
}

TEST(CodePage850, Windows1252ForCadFiles) {
  EXPECT_EQ(Cp850ToWindows1252(Oem("Déjà ±2 °")),
            "D\xE9j\xE0 \xB1"
            "2 \xB0");
  // Single and double box lines alike become '+', '-' or '|'.
  EXPECT_EQ(Cp850ToWindows1252(Oem("╔═║─┼")), "+-|-+");
  EXPECT_EQ(Cp850ToWindows1252(Oem("ƒ")), "\x83");
}

}  // namespace
}  // namespace zod9

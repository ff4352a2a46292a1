/*
 * Checks the conversion between stored code-page text and display text, the plain-ASCII setting,
 * the 255-character limit and directory names given a trailing slash. Stored texts are written
 * either through Oem or as raw bytes, and each result is compared as an exact string.
 */
#include <gtest/gtest.h>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/TextConversion.h"
#include "config/Settings.h"

namespace zod9 {
namespace {

TEST(TextConversion, DisplayThroughCodePage) {
  const TSettings s;
  EXPECT_EQ(ToDisplayText(s, Oem("Donnée µ ° ² ÄÍ")), "Donnée µ ° ² ÄÍ");
  EXPECT_EQ(ToDisplayText(s, "\xC4\xCD\xB3"), "─═│");
}

TEST(TextConversion, PlainTexts) {
  TSettings s;
  s.AsciiTexts = 1;
  // Spelled out first, then the table: line characters, letters it keeps.
  EXPECT_EQ(ToDisplayText(s, Oem("Größe 5° ±1µm ²")), "Groesse 5deg +/-1um 2");
  EXPECT_EQ(ToDisplayText(s, "\xDA\xC4\xBF\xB3\xC5\xB3|"),
            "+-+|||"
            "|");
  // With plain texts on, characters outside the spelled-out set come back unchanged.
  EXPECT_EQ(ToDisplayText(s, Oem("åíó³")), "åíó³");
}

TEST(TextConversion, TwoHundredFiftyFiveCharacterRule) {
  const TSettings s;
  EXPECT_EQ(ToDisplayText(s, std::string(254, 'a')).size(), 254u);
  // From 255 characters on, the result is an empty text in both directions.
  EXPECT_EQ(ToDisplayText(s, std::string(255, 'a')), "");
  EXPECT_EQ(ToStoredText(std::string(254, 'a')).size(), 254u);
  EXPECT_EQ(ToStoredText(std::string(255, 'a')), "");
  // Counted in stored characters, not in UTF-8 bytes.
  EXPECT_EQ(ToStoredText(std::string(200, 'a') + std::string(50, 'x') + "éééé").size(), 254u);
}

TEST(TextConversion, StoredIsCodePage850) {
  EXPECT_EQ(ToStoredText("Données µ"),
            "Donn\x82"
            "es \xE6");
  // A character with no code-page 850 form is stored as "?".
  EXPECT_EQ(ToStoredText("€"), "?");
}

TEST(TextConversion, SpellOut) {
  // Umlauts and ß become two letters and accented letters lose their accent; ç is outside the set
  // and stays.
  EXPECT_EQ(SpellOutSpecials(Oem("üéäÄöÖÜáúñß")), "ueeaeAeoeOeUeaunss");
  EXPECT_EQ(SpellOutSpecials("\xC4\xCD\xE6\xF1\xF8\xFD"), "--u+/-deg2");
  EXPECT_EQ(SpellOutSpecials(Oem("ça")), Oem("ça"));
}

TEST(DirWithSlash, Cases) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Blanks are trimmed and "/" is added unless the name already ends in "/" or "\\" or is a bare
  // drive such as "C:". Empty or all-blank input stays empty.
  for (const Case& c :
       {Case{"C:", "C:"}, Case{" D:\\DATA ", "D:\\DATA/"}, Case{"", ""}, Case{"   ", ""},
        Case{"/tmp/", "/tmp/"}, Case{"x\\", "x\\"}, Case{"/home/u/data", "/home/u/data/"},
        Case{".", "./"}, Case{"/home/u/build-", "/home/u/build-/"},
        Case{"/home/u/caf\xC3\xA9", "/home/u/caf\xC3\xA9/"}}) {
    EXPECT_EQ(DirWithSlash(c.in), c.out) << c.in;
  }
}

}  // namespace
}  // namespace zod9

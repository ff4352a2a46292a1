// Data files are written in code page 850; one an editor saved as UTF-8 is
// recognised and read as the same model.

#include <gtest/gtest.h>

#include <fstream>

#include "base/CodePage.h"
#include "base/SafeFile.h"
#include "model/DataFileReader.h"
#include "model/DataFileTestSupport.h"
#include "platform/ScriptedUi.h"
#include "shell/DataFiles.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DataFileEncoding, GearboxSavedAsUtf8ReadsAsTheOriginal) {
  const std::string path = std::string(ZOD9_DATA_DIR) + "/examples/gearbox_input_shaft.ax9";
  const std::string cp850 = ReadAll(path);
  ASSERT_NE(cp850.find(Oem("Arbre d'entrée")), std::string::npos);
  ScriptedUi ui;
  Workspace original{ui};
  ASSERT_TRUE(ReadDataFile(original, path));

  test::TTempDir dir;
  for (const std::string bom : {"", "\xEF\xBB\xBF"}) {
    SCOPED_TRACE(bom.empty() ? "without BOM" : "with BOM");
    const std::string utf8 = dir.Write("utf8.ax9", bom + Cp850ToUtf8(cp850));
    Workspace read{ui};
    ASSERT_TRUE(ReadDataFile(read, utf8));
    EXPECT_NE(read.model.Title.headerLine.find(Oem("Arbre d'entrée")), std::string::npos);
    EXPECT_EQ(test::FirstDifference(original.model, original.documentation, read.model,
                                    read.documentation),
              "");
    // Stored again, it is the code page 850 file it came from.
    ASSERT_TRUE(WriteDataFile(read, dir.File("again.ax9")));
    EXPECT_EQ(dir.Read("again.ax9"), cp850);
  }
}

// Code page 850 texts of people are no UTF-8: an accented letter is a byte
// 0x80..0xBF, which UTF-8 allows only after a lead byte, and the lead bytes
// of code page 850 are box-drawing characters and a few capitals. Only a
// pair such as "├" + "é" or "Ã" + "é" passes, which no French or German text
// holds; such a file is read as UTF-8, by the rule.
TEST(DataFileEncoding, CodePage850TextsStayCodePage850) {
  struct TCase {
    const char* text;  // UTF-8 here, stored as code page 850
    bool readAsUtf8;
  };
  const TCase cases[] = {
      {"Arbre d'entrée", false},
      {"Fläche", false},
      {"Maß Ø 40 ±0,1 mm", false},
      {"ÉTÉ À L'ŒUVRE", false},  // Œ is not in the code page: '?'
      {"Übersetzung größer", false},
      {"Lagerstütze Äußere", false},
      {"Température 20 °C, µm²", false},
      {"Ça coûte 12 £", false},
      {"ÂÊÎÔÛ âêîôû ëïü", false},
      {"Drehmoment ─ Welle ═", false},
      {"plain ASCII only", false},
      {"├é", true},  // 0xC3 0x82: the UTF-8 of "Â"
      {"Ãé", true},  // 0xC7 0x82: a valid two-byte sequence (U+01C2)
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string stored = Oem(c.text);
    const std::vector<std::string> lines{"------", stored, "Shaft"};
    const std::vector<std::string> read = DataFileTextLines(lines);
    EXPECT_EQ(read[1] != stored, c.readAsUtf8);
  }
  // The decided case: the bytes of "├é" are the UTF-8 of "Â".
  EXPECT_EQ(DataFileTextLines({Oem("├é")})[0], Oem("Â"));
  // One line of code page 850 elsewhere makes the whole file code page 850.
  EXPECT_EQ(DataFileTextLines({Oem("├é"), Oem("entrée")})[0], Oem("├é"));
}

TEST(DataFileEncoding, Utf8Recognition) {
  struct TCase {
    const char* name;
    std::string bytes;
    TTextEncoding encoding;
  };
  const TCase cases[] = {
      {"ASCII", "Shaft 12.5", TTextEncoding::Cp850},
      {"two-byte",
       "entr\xC3\xA9"
       "e",
       TTextEncoding::Utf8},
      {"three-byte", "\xE2\x94\x80", TTextEncoding::Utf8},
      {"four-byte", "\xF0\x9F\x98\x80", TTextEncoding::Utf8},
      {"BOM",
       "\xEF\xBB\xBF"
       "Shaft",
       TTextEncoding::Utf8WithBom},
      {"stray continuation",
       "entr\x82"
       "e",
       TTextEncoding::Cp850},
      {"cut sequence", "entr\xC3", TTextEncoding::Cp850},
      {"overlong", "\xC0\xAF", TTextEncoding::Cp850},
      {"overlong three-byte", "\xE0\x80\xAF", TTextEncoding::Cp850},
      {"surrogate", "\xED\xA0\x80", TTextEncoding::Cp850},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", TTextEncoding::Cp850},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(DetectTextEncoding(c.bytes), c.encoding) << c.name;
  }
}

}  // namespace
}  // namespace zod9

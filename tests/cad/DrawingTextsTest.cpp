// Drawing texts come out of every drawing file as the characters the
// program means: DXF files declare Windows-1252 and hold their texts so
// (read back by Debian's ezdxf), IGES strings are Windows-1252 byte for
// byte, text drawing files are UTF-8 like the program's other text files.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "cad/CadTestSupport.h"
#include "support/ExampleRun.h"
#include "support/IgesStructureCheck.h"

namespace zod9::test {
namespace {

// The encoding ezdxf chose for the file, then every TEXT of the drawing
// (model space and blocks), one a line, in UTF-8.
constexpr const char* kTextsScript = R"(import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
out = sys.stdout.buffer
out.write((doc.encoding + "\n").encode("utf-8"))
for layout in [doc.modelspace()] + [b for b in doc.blocks if not b.name.startswith("*")]:
    for e in layout.query("TEXT"):
        out.write((e.dxf.text + "\n").encode("utf-8"))
)";

// Empty when ezdxf is missing: the caller skips.
std::vector<std::string> EzdxfTexts(const std::string& dxf) {
  TTempDir scratch;
  const std::string script = scratch.Write("texts.py", kTextsScript);
  const std::string command = "/usr/bin/python3 " + script + " " + dxf + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  std::array<char, 512> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) output += buffer.data();
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool EzdxfAvailable() {
  return FileExists("/usr/bin/python3") &&
         std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0;
}

bool Holds(const std::vector<std::string>& texts, const std::string& part) {
  for (size_t i = 1; i < texts.size(); ++i)
    if (texts[i].find(part) != std::string::npos) return true;
  return false;
}

// The texts a CAD reader showed wrongly ("FlŠche", "Arbre d'entr‚e", "ø"
// for "°") in the gearbox's summary sheet and load schema.
TEST(DrawingTexts, GearboxDrawingsReadBackByEzdxf) {
  if (!EzdxfAvailable()) GTEST_SKIP() << "python3-ezdxf is not installed (tools/install-deps.sh)";
  struct TCase {
    const char* parameter;
    std::vector<std::string> texts;  // UTF-8, as a reader must show them
  };
  const TCase cases[] = {
      {"/CAD1:9", {"Flèche max", "0.0213 °", "(x= 120, phi= -70 °)"}},
      {"/CAD1:10", {"R1-1001  Arbre d'entrée", "Réducteur à engrenages droits, étage 1"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.parameter);
    TTempDir dir;
    ASSERT_EQ(RunExampleCad(dir, "gearbox_input_shaft", c.parameter), 0);
    const std::vector<std::string> read = EzdxfTexts(dir.File("gearbox_input_shaft.dxf"));
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read[0], "cp1252");
    for (const std::string& text : c.texts) EXPECT_TRUE(Holds(read, text)) << text;
  }
}

// Each "CAD Text Mode" on each file device: what a reader of the file gets.
TEST(DrawingTexts, EveryModeOnEveryDevice) {
  const bool ezdxf = EzdxfAvailable();
  struct TCase {
    int mode;
    const char* text;             // as composed by the program (UTF-8 here, code page 850 there)
    const char* expected;         // what the reader shows (UTF-8)
    const char* inTxt = nullptr;  // the text drawing file's UTF-8, when other
  };
  const TCase cases[] = {
      {1, "Flèche max", "Flèche max"},
      {1, "Arbre d'entrée", "Arbre d'entrée"},
      {1, "20 °C, ±0,1, Ø 40, µm², Fläche, Maß", "20 °C, ±0,1, Ø 40, µm², Fläche, Maß"},
      // Missing from Windows-1252: a line character becomes its line, the
      // dotless i an i, a shade a question mark; never another letter.
      // UTF-8 has them all.
      {1, "─═│ ı ▓", "--| i ?", "─═│ ı ▓"},
      {2, "Arbre d'entrée 20 °C", "Arbre d'entrée 20 °C"},
      {3, "Fläche 20 °C ±0,1 Maß", "Flaeche 20 degC +/-0,1 Mass"},
      {3, "Arbre d'entrée", "Arbre d'entree"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + ": " + c.text);
    TCadFixture f;
    f.ws.settings.CadTextMode = c.mode;
    auto draw = [&](int device, const std::string& name) {
      f.Open(device, name);
      CadLimits(f.ws, 0, 0, 200, 100);
      CadTables(f.ws, 0);
      CadBeginBlocks(f.ws);
      CadEndBlocks(f.ws);
      CadBeginEntities(f.ws);
      CadSetTextStyle(f.ws, 2, 0, 3.5L, 2.5L);
      CadText(f.ws, Oem(c.text), 10, 10);
      CadEndBlocks(f.ws);
      CadClose(f.ws);
      ASSERT_FALSE(f.ws.messages.AbortFlag);
    };
    const std::string windows = Cp850ToWindows1252(Utf8ToCp850(c.expected));

    draw(cdDxf, "t.dxf");
    const std::string dxf = f.dir.Read("t.dxf");
    EXPECT_NE(dxf.find("  9\r\n$DWGCODEPAGE\r\n  3\r\nANSI_1252\r\n"), std::string::npos);
    EXPECT_NE(dxf.find("  1\r\n" + windows + "\r\n"), std::string::npos);
    if (ezdxf) {
      const std::vector<std::string> read = EzdxfTexts(f.dir.File("t.dxf"));
      EXPECT_EQ(read, (std::vector<std::string>{"cp1252", c.expected}));
    }

    // IGES: a Hollerith string counts bytes, one a character.
    draw(cdIges, "t.igs");
    const TIgesParsedFile parsed = CheckIgesStructure(f.dir.Read("t.igs"));
    EXPECT_TRUE(parsed.Sound()) << parsed.Report();
    std::vector<std::string> notes;
    for (const auto& e : parsed.entities)
      if (e.type == 212) notes.push_back(e.params.back());
    EXPECT_EQ(notes, std::vector<std::string>{windows});

    draw(cdTxt, "t.txt");
    const std::string txt = c.inTxt ? c.inTxt : c.expected;
    EXPECT_NE(f.dir.Read("t.txt").find("\t" + txt + "\r\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace zod9::test

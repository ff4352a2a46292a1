// The drawings and diagrams in each language: the gearbox's bending-moment
// diagram against its golden files (French as always, English, German), no
// text of another language in any drawing or its prompts, and translated
// texts that stay on their sheet and off each other.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <utility>

#include "base/CodePage.h"
#include "cad/CadGolden.h"
#include "cad/FrequencyResponse.h"
#include "cad/ManufacturingDrawing.h"
#include "cad/MaterialDataSheet.h"
#include "cad/ResultDiagrams.h"
#include "cad/Schema.h"
#include "cad/ShaftDrawing.h"
#include "cad/ShaftDrawingTestSupport.h"
#include "cad/View3D.h"
#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "support/ExampleRun.h"
#include "support/TextLanguage.h"

namespace zod9::test {
namespace {

// The texts in language for the lifetime of the object (French needs none).
struct TLanguageScope {
  explicit TLanguageScope(TLanguage language) {
    if (language != TLanguage::French) scoped.emplace(language);
  }
  std::optional<TTextLanguage> scoped;
};

// The gearbox example, calculated, with every load value shown; its stored
// texts (drawing name, material) are neutral so that only the program's
// own texts carry a language.
struct TGearbox : TCadFixture {
  explicit TGearbox(bool neutralTexts = true) {
    ws.settings.DbfDir = kBuiltData;
    ws.settings.PltDir = kBuiltData;
    ws.settings.EnterDiagramLimits = false;
    ws.settings.Edit3D = false;
    ws.settings.OmitDate = true;
    EXPECT_TRUE(ReadDataFile(ws, ExamplePath("gearbox_input_shaft")));
    ws.shell.currentFileName = "gearbox_input_shaft";
    if (neutralTexts) {
      TTitleBlock& t = ws.model.Title;
      t.drawingName = "R1";
      t.drawingName2 = "R1 2";
      t.drawingNumber = "R1-1001";
      t.info1 = t.info2 = "7,5 kW";
      ws.model.Material.Name = "42CrMo4";
      ws.documentation.info.replaces = "R1-0999";
      ws.documentation.info.replacedBy = "R1-1002";
      auto& texts = ws.documentation.info.texts;
      for (int k = 1; k <= texts.count; ++k) texts[k].text = "R1-" + std::to_string(k);
      auto& changes = ws.documentation.changes;
      for (int k = 1; k <= changes.count; ++k) changes[k].modification = "R1-" + std::to_string(k);
    }
    ws.model.ShowLoadValues = true;
    EXPECT_TRUE(Calculate(ws));
    EXPECT_FALSE(ws.messages.FatalFlag);
  }
};

// The French file is the one the program always wrote; the translated ones
// differ from it in the title alone (the header line is the example's own
// text and stays as typed).
TEST(DrawingLanguages, GearboxMomentDiagramInEachLanguage) {
  const std::pair<TLanguage, const char*> cases[] = {
      {TLanguage::French, "gearbox_moment_xy.txt"},
      {TLanguage::English, "gearbox_moment_xy-en.txt"},
      {TLanguage::German, "gearbox_moment_xy-de.txt"}};
  for (const auto& [language, golden] : cases) {
    SCOPED_TRACE(golden);
    TLanguageScope scope(language);
    TGearbox f(false);
    f.ui.QueueFile(f.dir.File("moment.txt"));
    DrawDiagramPage(f.ws, cdTxt, 1, 2);
    ASSERT_FALSE(f.ws.messages.AbortFlag);
    const std::string text = f.dir.Read("moment.txt");
    test::CompareCadGolden(text, golden);
  }
}

// Every kind of drawing on the recording screen: what it is called and how
// it is drawn.
struct TDrawingCase {
  std::string name;
  std::function<void(Workspace&)> draw;
};

std::vector<TDrawingCase> EveryDrawing() {
  std::vector<TDrawingCase> cases;
  for (int kind = 1; kind <= kDiagramKindCount; ++kind) {
    for (int plane = 1; plane <= (DiagramHasPlanes(kind) ? 4 : 1); ++plane) {
      cases.push_back({"diagram " + std::to_string(kind) + " plane " + std::to_string(plane),
                       [kind, plane](Workspace& ws) {
                         // The longest stress-mode suffix, and the safeties' own mode.
                         ws.model.Settings.StressMode = kind >= 12 ? 4 : 3;
                         if (plane == kPlaneAll) {
                           DrawDiagramPageAllPlanes(ws, cdScreen, kind);
                         } else {
                           DrawDiagramPage(ws, cdScreen, plane, kind);
                         }
                       }});
    }
  }
  cases.push_back({"schema", [](Workspace& ws) { DrawSchema(ws, cdScreen); }});
  cases.push_back({"shaft drawing", [](Workspace& ws) { DrawShaft(ws, cdScreen, kDrawShaft, 7); }});
  cases.push_back(
      {"manufacturing drawing", [](Workspace& ws) { DrawManufacturingDrawing(ws, cdScreen, 1); }});
  cases.push_back({"3D view", [](Workspace& ws) { DrawShaft3D(ws, cdScreen); }});
  cases.push_back({"frequency response", [](Workspace& ws) {
                     ws.model.Settings.Dunkerley = false;
                     // The example asks for no critical speed; the curve needs one.
                     if (!(ws.results.FKull > 0)) ws.results.FKull = 50;
                     DrawFrequencyResponse(ws, cdScreen);
                   }});
  cases.push_back({"material data sheet",
                   [](Workspace& ws) { DrawMaterialDataSheet(ws, ws.model.Material, ""); }});
  return cases;
}

struct TBox {
  Real x1, y1, x2, y2;
};

// The box a text covers: each character as wide as the height times the
// width factor, upright or turned by 90 degrees (other angles are not used
// by the sheets checked here). Leading and trailing blanks cover nothing.
TBox BoxOf(const TRecordedOp& text) {
  const Real x = text.numbers[0], y = text.numbers[1], h = text.numbers[2];
  const Real advance = h * text.numbers[3];
  const size_t first = text.text.find_first_not_of(' ');
  const size_t last = text.text.find_last_not_of(' ');
  const Real from = static_cast<Real>(first) * advance;
  const Real to = static_cast<Real>(last + 1) * advance;
  if (std::fabs(text.numbers[4] - 90) < 1e-9) return {x - h, y + from, x, y + to};
  return {x + from, y, x + to, y + h};
}

// The texts drawn, with the block each stands in ("" outside the blocks).
struct TShownText {
  TRecordedOp op;
  std::string block;
};

std::vector<TShownText> Texts(const TRecording& log) {
  std::vector<TShownText> texts;
  std::string block;
  for (const TRecordedOp& op : log) {
    if (op.op == "BLOCK") block = op.text;
    if (op.op == "ENDBLK") block.clear();
    if (op.op == "TEXT" && op.text.find_first_not_of(' ') != std::string::npos) {
      texts.push_back({op, block});
    }
  }
  return texts;
}

// The pairs of texts (by their order) that cover each other.
std::set<std::pair<size_t, size_t>> Overlaps(const std::vector<TShownText>& texts) {
  constexpr Real kEps = 1e-6L;
  std::set<std::pair<size_t, size_t>> pairs;
  for (size_t i = 0; i < texts.size(); ++i) {
    const TBox a = BoxOf(texts[i].op);
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const TBox b = BoxOf(texts[j].op);
      const bool apart =
          a.x2 <= b.x1 + kEps || b.x2 <= a.x1 + kEps || a.y2 <= b.y1 + kEps || b.y2 <= a.y1 + kEps;
      if (!apart) pairs.insert({i, j});
    }
  }
  return pairs;
}

// The sheet's limits as the drawing declared them.
TBox SheetOf(const TRecording& log) {
  for (const TRecordedOp& op : log) {
    if (op.op == "LIMITS") return {op.numbers[0], op.numbers[1], op.numbers[2], op.numbers[3]};
  }
  return {0, 0, 0, 0};
}

std::string ShownTexts(const std::vector<TShownText>& texts) {
  std::string shown;
  for (const TShownText& t : texts) shown += Cp850ToUtf8(t.op.text) + "\n";
  return shown;
}

// Every drawing in English and German: no text of another language, the
// same texts as in French where French has no words (numbers, symbols,
// units), and no translated text leaving the sheet or running into a text
// it does not run into in French.
TEST(DrawingLanguages, EveryDrawingInOneLanguageOnItsSheet) {
  TGearbox french;
  std::vector<std::vector<TShownText>> frenchTexts;
  for (const TDrawingCase& c : EveryDrawing()) {
    auto log = french.Record();
    c.draw(french.ws);
    frenchTexts.push_back(Texts(*log));
    EXPECT_EQ(ForeignTexts(ShownTexts(frenchTexts.back()), TLanguage::French),
              std::vector<std::string>{})
        << c.name;
  }
  for (TLanguage language : {TLanguage::English, TLanguage::German}) {
    TTextLanguage scoped(language);
    TGearbox f;
    std::string everything;
    const std::vector<TDrawingCase> cases = EveryDrawing();
    for (size_t k = 0; k < cases.size(); ++k) {
      SCOPED_TRACE(std::string(LanguageCode(language)) + " " + cases[k].name);
      auto log = f.Record();
      cases[k].draw(f.ws);
      ASSERT_FALSE(f.ws.messages.AbortFlag);
      const std::vector<TShownText> texts = Texts(*log);
      ASSERT_EQ(texts.size(), frenchTexts[k].size());
      ASSERT_FALSE(texts.empty());
      const std::string shown = ShownTexts(texts);
      everything += shown;
      EXPECT_EQ(ForeignTexts(shown, language), std::vector<std::string>{}) << shown;

      const TBox sheet = SheetOf(*log);
      for (const TShownText& t : texts) {
        // The shaft's block is drawn in its own scale; the sheet's frame in
        // sheet millimetres.
        if (!t.block.empty() && t.block != "FRAME_1") continue;
        const TBox b = BoxOf(t.op);
        EXPECT_GE(b.x1, sheet.x1 - 1e-6L) << t.op.text;
        EXPECT_LE(b.x2, sheet.x2 + 1e-6L) << t.op.text;
        EXPECT_GE(b.y1, sheet.y1 - 1e-6L) << t.op.text;
        EXPECT_LE(b.y2, sheet.y2 + 1e-6L) << t.op.text;
      }
      const auto frenchOverlaps = Overlaps(frenchTexts[k]);
      for (const auto& [i, j] : Overlaps(texts)) {
        EXPECT_TRUE(frenchOverlaps.count({i, j}))
            << "\"" << texts[i].op.text << "\" runs into \"" << texts[j].op.text << "\"";
      }
    }
    // What a French reader would recognise: accented letters of French and
    // its words for the quantities.
    for (const char* french : {"é", "è", "à", "contrainte", "flexion", "Matériau", "Remplace",
                               "résultante", "plan)", "Securite"}) {
      const size_t at = everything.find(french);
      EXPECT_EQ(at, std::string::npos)
          << french << " in: "
          << everything.substr(at == std::string::npos ? 0 : at - std::min<size_t>(at, 20), 40);
    }
    const std::vector<std::string> expected =
        language == TLanguage::English ? std::vector<std::string>{"Bending moment (xy plane)",
                                                                  "xy plane",
                                                                  "Equivalent stress (hypothesis",
                                                                  "Angle of twist",
                                                                  "Fatigue safety",
                                                                  "Material: 42CrMo4",
                                                                  "Sheet",
                                                                  "Replaced by R1-1002",
                                                                  "Direction of the largest slope"}
                                       : std::vector<std::string>{"Biegemomentverlauf (xy-Ebene)",
                                                                  "xy-Ebene",
                                                                  "Vergleichsspannung (",
                                                                  "Verdrehwinkel",
                                                                  "Sicherheit gegen Dauerbruch",
                                                                  "Werkstoff: 42CrMo4",
                                                                  "Blatt",
                                                                  "Ersetzt durch R1-1002",
                                                                  "Richtung der größten Neigung"};
    for (const std::string& text : expected) {
      EXPECT_NE(everything.find(text), std::string::npos) << text;
    }
  }
}

// The questions and refusals of the drawing commands, as the user reads them.
TEST(DrawingLanguages, PromptsAndRefusalsOfTheDrawingCommands) {
  for (TLanguage language : {TLanguage::English, TLanguage::German}) {
    SCOPED_TRACE(LanguageCode(language));
    TTextLanguage scoped(language);
    TGearbox f;
    std::string shown;
    auto items = [&f, &shown] {
      for (const std::string& item : f.ui.lastItems) shown += item + "\n";
    };
    f.ui.QueueChoice(0);
    ChooseResultDiagrams(f.ws);
    items();
    f.ws.messages.AbortFlag = false;
    int mode = -1;
    f.ui.QueueChoice(0);
    EXPECT_FALSE(AskDimensionMode(f.ws, mode));
    items();
    f.ws.messages.AbortFlag = false;
    f.ui.QueueChoice(0);
    CadSelectDevice(f.ws);
    items();
    f.ws.messages.AbortFlag = false;
    f.ui.QueueViewAngles([&shown](Ui::TViewAngles& request) {
      shown += request.check({"abc", "0", "0"}) + "\n";
      shown += request.check({"0", "0", "0"}) + "\n";
      return false;
    });
    EXPECT_FALSE(EditViewAngles(f.ws));
    f.ws.messages.AbortFlag = false;
    f.ws.model.SectionCount = 0;
    EXPECT_FALSE(DrawSchema(f.ws, cdScreen));
    for (const auto& s : f.ui.shown) shown += s.text + "\n";

    EXPECT_EQ(ForeignTexts(shown, language), std::vector<std::string>{}) << shown;
    const std::vector<std::string> expected =
        language == TLanguage::English
            ? std::vector<std::string>{"Choose the diagram ..",
                                       "Shear force",
                                       "back ...",
                                       "Dynamic deflection (n=1450/min)",
                                       "Coordinate dimensions",
                                       "Preview on the screen",
                                       "No shaft defined!",
                                       "Invalid angle: abc",
                                       "The three axes lie on one line"}
            : std::vector<std::string>{"Diagramm wählen ..",
                                       "Querkraftverlauf",
                                       "zurück ...",
                                       "Dynamische Biegelinie (n=1450/min)",
                                       "Koordinatenbemaßung",
                                       "Kontrollausgabe am Bildschirm",
                                       "Keine Welle definiert!",
                                       "Ungültiger Winkel: abc",
                                       "Die drei Achsen liegen auf einer Linie"};
    for (const std::string& text : expected) {
      EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
    }
    EXPECT_EQ(shown.find("é"), std::string::npos) << shown;
  }
}

// The words a CAD program shows from the file itself: the line type's
// description in a DXF file, the start section of an IGES file.
TEST(DrawingLanguages, FileHeadersInTheLanguage) {
  struct TCase {
    TLanguage language;
    const char* dxf;
    const char* iges;
  };
  for (const TCase& c : {TCase{TLanguage::French, "Ausgezogene Linie", "IGES-Datei generiert von"},
                         TCase{TLanguage::English, "Solid line", "IGES file generated by"}}) {
    SCOPED_TRACE(LanguageCode(c.language));
    TLanguageScope scope(c.language);
    TGearbox f;
    f.ui.QueueFile(f.dir.File("schema.dxf"));
    ASSERT_TRUE(DrawSchema(f.ws, cdDxf));
    f.ui.QueueFile(f.dir.File("schema.igs"));
    ASSERT_TRUE(DrawSchema(f.ws, cdIges));
    EXPECT_NE(f.dir.Read("schema.dxf").find(std::string("  3\r\n") + c.dxf + "\r\n"),
              std::string::npos);
    EXPECT_NE(f.dir.Read("schema.igs").find(c.iges), std::string::npos);
  }
}

}  // namespace
}  // namespace zod9::test

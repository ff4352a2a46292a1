// The manufacturing drawing: the scale and place of the shaft block, the
// title-block fields from the documentation records, the change rows in
// every index style, texts kept inside their fields, and the logo blocks
// of the plot file read back by an outside reader (ezdxf).

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "cad/LogoBlocks.h"
#include "cad/ManufacturingDrawing.h"
#include "cad/Schema.h"
#include "cad/ShaftDrawing.h"
#include "cad/ShaftDrawingTestSupport.h"
#include "calc/ShaftFixtures.h"
#include "model/DataFileReader.h"
#include "shell/DataFiles.h"

namespace zod9::test {
namespace {

// Sets up a 400 × 50 single-section shaft with the date left out and records every operation. Draw
// clears the log first, so each call's log holds only its own sheet.
struct TSheetFixture : TCadFixture {
  TSheetFixture() {
    SetSections(ws.model, {{400, 50, 50, 0, 0, 0}});
    ws.settings.OmitDate = true;
    log = Record();
  }
  bool Draw() {
    log->clear();
    return DrawManufacturingDrawing(ws, cdScreen, 1);
  }
  // The texts of the sheet block (those drawn before its end).
  std::vector<TRecordedOp> FrameTexts() const {
    std::vector<TRecordedOp> out;
    bool inFrame = false;
    for (const TRecordedOp& op : *log) {
      // A BLOCK op named FRAME_1 starts the collecting. Any other BLOCK, or ENDBLK, stops it, so
      // texts of other blocks and of the entities are left out.
      if (op.op == "BLOCK") inFrame = op.text == "FRAME_1";
      if (op.op == "ENDBLK") inFrame = false;
      if (inFrame && op.op == "TEXT") out.push_back(op);
    }
    return out;
  }
  // Returns the first TEXT whose content matches exactly, or null if there is none.
  const TRecordedOp* Text(const std::string& text) const {
    for (const TRecordedOp& op : *log) {
      if (op.op == "TEXT" && op.text == text) return &op;
    }
    return nullptr;
  }
  std::shared_ptr<TRecording> log;
};

TEST(ManufacturingDrawing, ShaftBlockIsScaledToItsFieldAndCentred) {
  struct TCase {
    Real length, diameter, scale, x;
  };
  // For 400 long at scale 0.4, x = 110 − 0.4·200 = 30, which puts the scaled middle of the shaft
  // at 110. The 100 × 200 shaft gets scale 0.8, so x = 110 − 40 = 70.
  for (const TCase& c : {TCase{400, 50, 0.4L, 110 - 0.4L * 200}, TCase{100, 200, 0.8L, 110 - 0.8L * 50}}) {
    TSheetFixture f;
    SetSections(f.ws.model, {{c.length, c.diameter, c.diameter, 0, 0, 0}});
    ASSERT_TRUE(f.Draw());
    const std::vector<TRecordedOp> inserts = Ops(*f.log, "INSERT");
    ASSERT_EQ(inserts.size(), 2u);
    EXPECT_EQ(inserts[0].text, "FRAME_1");
    // The numbers are x, y, rotation, x scale and y scale: the frame sits at the origin,
    // unrotated, at scale 1.
    EXPECT_EQ(inserts[0].numbers, (std::vector<Real>{0, 0, 0, 1, 1}));
    EXPECT_EQ(inserts[1].text, "BLOCK1");
    const auto& n = inserts[1].numbers;
    EXPECT_TRUE(Near(n[0], c.x)) << n[0];
    EXPECT_TRUE(Near(n[1], 165));
    EXPECT_TRUE(Near(n[3], c.scale)) << n[3];
    EXPECT_TRUE(Near(n[4], c.scale));
  }
}

TEST(ManufacturingDrawing, TitleBlockFieldsComeFromTheDocumentation) {
  TSheetFixture f;
  TShaftModel& m = f.ws.model;
  m.Title.drawingName = "Arbre d'entree";
  m.Title.drawingName2 = "Boite 3";
  m.Title.drawingNumber = "ZD-1002";
  m.Material.Name = "42CrMo4";
  f.ws.settings.ApprovalText = "Approb.";
  TDrawingInformation& info = f.ws.documentation.info;
  info.responsible = {"01.02.2026", "MK"};
  info.verification = {"02.02.2026", "LB"};
  info.standards = {"03.02.2026", "NO"};
  info.approval = {"04.02.2026", "AP"};
  info.replaces = "ZD-0999";
  info.texts.count = 1;
  info.texts[1] = {30, 250, 4, 90, "Trempe"};
  ASSERT_TRUE(f.Draw());

  struct TExpected {
    std::string text;
    Real x, y, height, width;
    std::string layer;
  };
  // A date of ten characters and the approval label are narrowed to their columns.
  const Real date = (98 - 0.5L - 83.5L) / 10;
  // (82 − 0.5 − 74) / 7 ≈ 1.071 per character of the seven in "Approb.".
  const Real label = (82 - 0.5L - 74) / 7;
  for (const TExpected& e : std::vector<TExpected>{
           {"01.02.2026", 83.5L, 35.6L, 1.8L, date, "3"},
           {"MK", 100, 35.6L, 1.8L, 1.5L, "3"},
           {"02.02.2026", 83.5L, 31.2L, 1.8L, date, "3"},
           {"LB", 100, 31.2L, 1.8L, 1.5L, "3"},
           {"03.02.2026", 83.5L, 27, 1.8L, date, "3"},
           {"NO", 100, 27, 1.8L, 1.5L, "3"},
           {"04.02.2026", 83.5L, 23, 1.8L, date, "3"},
           {"AP", 100, 23, 1.8L, 1.5L, "3"},
           {"Approb.", 74, 23.2L, 1.8L, label, "3"},
           {"Remplace ZD-0999", 118, 6.5L, 1.8L, 1.5L, "3"},
           {"Trempe", 30, 250, 4, 3.2L, "3"},
           {"Arbre d'entree", 120, 32.5L, 5, 4, "5"},
           {"ZD-1002", 120, 12, 5, 4, "5"},
           {"Boite 3", 120, 25, 3.5L, 2.8L, "5"},
           {Oem("Matériau: ") + "42CrMo4", 120, 50, 3.5L, 2.8L, "4"},
       }) {
    const TRecordedOp* t = f.Text(e.text);
    ASSERT_NE(t, nullptr) << e.text;
    EXPECT_TRUE(Near(t->numbers[0], e.x) && Near(t->numbers[1], e.y)) << e.text;
    EXPECT_TRUE(Near(t->numbers[2], e.height)) << e.text;
    // The text's width is its factor times its height, e.g. 0.8 × 4 = 3.2 for "Trempe".
    EXPECT_TRUE(Near(t->numbers[3] * t->numbers[2], e.width)) << e.text;
    EXPECT_EQ(t->layer, e.layer) << e.text;
  }
  EXPECT_TRUE(Near(f.Text("Trempe")->numbers[4], 90));
  // The replaced-by text is empty: not even its word is written.
  for (const TRecordedOp& op : Ops(*f.log, "TEXT")) {
    EXPECT_EQ(op.text.find("Remplace par"), std::string::npos);
  }
  // Only the replaces text mentions "Remplace".
  int remplace = 0;
  for (const TRecordedOp& op : Ops(*f.log, "TEXT")) remplace += op.text.find("Remplace") != std::string::npos;
  EXPECT_EQ(remplace, 1);
}

TEST(ManufacturingDrawing, ChangeRowsShowTheLastEightInEachIndexStyle) {
  for (int style : {0, 1, 2}) {
    for (int count : {0, 1, 8, 12, 25}) {
      TSheetFixture f;
      f.ws.settings.DrawingIndexStyle = style;
      auto& changes = f.ws.documentation.changes;
      for (int k = 1; k <= count; ++k) {
        // The day is "0" followed by k modulo 10, e.g. "02.03.2026" for k = 12.
        changes[k] = {"chg " + std::to_string(k), "0" + std::to_string(k % 10) + ".03.2026", "ab", ""};
      }
      changes.count = count;
      ASSERT_TRUE(f.Draw());
      // With 12 changes first is 5, so the rows show changes 5 to 12.
      const int first = count <= 8 ? 1 : count - 7;
      int rows = 0;
      for (const TRecordedOp& op : f.FrameTexts()) {
        if (op.text.rfind("chg ", 0) != 0) continue;
        ++rows;
        const int k = std::stoi(op.text.substr(4));
        ASSERT_GE(k, first) << style << "/" << count;
        // Rows step by 4.2 upward from 6.5, so the first shown change lies at 10.7.
        const Real y = 6.5L + 4.2L * (k - first + 1);
        EXPECT_TRUE(Near(op.numbers[0], 27) && Near(op.numbers[1], y)) << k;
        // Style 1 writes the number, style 2 capitals from 'A', style 0 small letters from 'a'.
        // Change 25 gets 'Y' or 'y'.
        const std::string index = style == 1 ? std::to_string(k)
                                              : std::string(1, static_cast<char>((style == 2 ? 'A' : 'a') + k - 1));
        bool found = false;
        for (const TRecordedOp& other : f.FrameTexts()) {
          found = found || (other.text == index && Near(other.numbers[0], 21) && Near(other.numbers[1], y));
        }
        EXPECT_TRUE(found) << "index " << index << " of " << count;
      }
      EXPECT_EQ(rows, std::min(count, 8)) << style << "/" << count;
      if (count == 12) {
        const TRecordedOp* fifth = f.Text("chg 5");
        ASSERT_NE(fifth, nullptr);
        EXPECT_TRUE(Near(fifth->numbers[1], 10.7L));
      }
    }
  }
}

// Every text of the title block ends inside its field: the longest names
// the records hold are narrowed, never written over the frame or the date.
TEST(ManufacturingDrawing, LongTextsStayInsideTheirFields) {
  TSheetFixture f;
  // The date is drawn here, so the path text has to stop before it at x 186.
  f.ws.settings.OmitDate = false;
  TShaftModel& m = f.ws.model;
  m.Title.drawingName = std::string(25, 'W');
  m.Title.drawingName2 = std::string(30, 'W');
  m.Title.drawingNumber = std::string(18, 'W');
  m.Material.Name = std::string(40, 'M');
  f.ws.documentation.changes[1] = {std::string(20, 'C'), "31.12.2026", "ABCDE", ""};
  f.ws.documentation.changes.count = 1;
  f.ws.documentation.info.verification = {"31.12.2026", std::string(10, 'N')};
  // A 120-character directory and a 60-character name make the path too long for the room left of
  // the date, so it has to be narrowed.
  f.ws.shell.fileDirectory = "/" + std::string(120, 'd') + "/";
  f.ws.shell.currentFileName = std::string(60, 'f');
  ASSERT_TRUE(f.Draw());
  // Each character is taken as height times width factor wide, so the right edge is x plus that
  // times the character count.
  auto end = [](const TRecordedOp& t) {
    return t.numbers[0] + static_cast<Real>(t.text.size()) * t.numbers[2] * t.numbers[3];
  };
  std::vector<TRecordedOp> texts = f.FrameTexts();
  for (const TRecordedOp& op : Ops(*f.log, "TEXT")) {
    if (op.text.rfind(Oem("Matériau"), 0) == 0) texts.push_back(op);
  }
  const Real dateX = 186;
  bool sawPath = false;
  for (const TRecordedOp& t : texts) {
    if (t.numbers[4] != 0 || t.numbers[1] > 297) continue;  // the notice and the maker's line
    const Real x = t.numbers[0], y = t.numbers[1];
    // Picks the right edge of the field by the first column boundary past x. Rows below y 22 and
    // around 9.4 split the fields further.
    Real right = 205;
    if (x < 26) right = 26;
    else if (x < 52) right = 52;
    else if (x < 65) right = 65;
    else if (x < 73) right = 73;
    else if (y < 22 && x < 116) right = 116;
    else if (x < 82) right = 82;
    else if (x < 98) right = 98;
    else if (x < 116) right = 116;
    else if (y < 9.4L && x < 160) right = 160;
    else if (y > 9.4L && y < 22 && x < 192) right = 192;
    if (Near(y, 1) && x < dateX) {
      right = dateX;
      sawPath = true;
    }
    if (Near(y, 1) && x >= dateX) right = 210;
    EXPECT_LE(end(t), right + 1e-9L) << t.text << " at " << x << ", " << y;
  }
  EXPECT_TRUE(sawPath);
}

// A logo block file as the screen writes it.
void WriteLogo(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 11\r\n20.0\r\n 21\r\n10.0\r\n"
         "  0\r\nCIRCLE\r\n  8\r\n0\r\n 10\r\n5.0\r\n 20\r\n5.0\r\n 40\r\n2.0\r\n  0\r\nEOF\r\n";
}

// One run of the outside reader over several files: per file its audit,
// its blocks and the blocks it inserts, after a line "file" + its name.
std::string Audit(const std::vector<std::string>& files) {
  // Writes the reader script once and runs it over every file, with stderr joined to stdout so
  // that a missing module shows up in the output.
  TTempDir scratch;
  const std::string script = scratch.Write("audit.py", R"(import sys
import ezdxf
for name in sys.argv[1:]:
    print("file", name.split("/")[-1])
    doc = ezdxf.readfile(name)
    a = doc.audit()
    print("errors", len(a.errors), "fixes", len(a.fixes))
    for b in doc.blocks:
        if not b.name.startswith("*"):
            print("block", b.name, len(b))
    for e in doc.query("INSERT"):
        print("insert", e.dxf.name)
    for b in doc.blocks:
        for e in b.query("INSERT"):
            print("insert", e.dxf.name)
)");
  std::string command = "/usr/bin/python3 " + script;
  for (const std::string& f : files) command += " " + f;
  command += " 2>&1";
  // pclose closes the pipe. If popen fails, the loop below reads nothing and the output stays
  // empty.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  std::array<char, 512> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) output += buffer.data();
  return output;
}

TEST(ManufacturingDrawing, PlotFileDefinesTheLogosItInserts) {
  if (!FileExists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
  TTempDir kept;
  std::vector<std::string> files;
  for (bool logos : {true, false}) {
    TCadFixture f;
    SetSections(f.ws.model, {{400, 50, 50, 0, 0, 0}});
    if (logos) {
      // Logo names in two cases: the expected blocks and inserts keep each name as written here.
      WriteLogo(BlockFilePath(f.ws.settings, "LOGO_2"));
      WriteLogo(BlockFilePath(f.ws.settings, "logo_1"));
      // A logo file cut short is left out, not copied half.
      std::ofstream(BlockFilePath(f.ws.settings, "LOGO_3"), std::ios::binary) << "  0\r\nLINE\r\n 10\r\n";
    }
    // Every plot-device drawing is written to this one file, so it is copied away before the next
    // drawing overwrites it.
    const std::string plotFile = CadTempDirectory(f.ws.settings) + "lyntrax.dxf";
    for (int drawing = 0; drawing < 3; ++drawing) {
      if (drawing == 0) {
        ASSERT_TRUE(DrawManufacturingDrawing(f.ws, cdPlot, 1));
      }
      if (drawing == 1) {
        ASSERT_TRUE(DrawSchema(f.ws, cdPlot));
      }
      if (drawing == 2) {
        DrawShaft(f.ws, cdPlot, kDrawShaft, 0);
        ASSERT_FALSE(f.ws.messages.AbortFlag);
      }
      // Names such as "1-0.dxf": whether logos were written, then the drawing. They are looked up
      // below as "file " + name.
      files.push_back(kept.File(std::to_string(logos) + "-" + std::to_string(drawing) + ".dxf"));
      std::filesystem::copy_file(plotFile, files.back());
    }
  }
  const std::string out = Audit(files);
  if (out.find("No module named 'ezdxf'") != std::string::npos) GTEST_SKIP() << "no ezdxf";
  for (bool logos : {true, false}) {
    for (int drawing = 0; drawing < 3; ++drawing) {
      const std::string name = "file " + std::to_string(logos) + "-" + std::to_string(drawing) + ".dxf";
      const size_t start = out.find(name);
      ASSERT_NE(start, std::string::npos) << out;
      // The part ends at the next "file " line. For the last file, find gives npos and substr
      // stops at the end of the output.
      const std::string part = out.substr(start, out.find("file ", start + 1) - start);
      EXPECT_NE(part.find("errors 0 fixes 0"), std::string::npos) << part;
      // The file cut short shows up neither as a block nor as an insert.
      EXPECT_EQ(part.find("LOGO_3"), std::string::npos) << part;
      const bool title = drawing == 0;
      // The sheet with a title block carries logo 1 only; the others logo 2.
      EXPECT_EQ(part.find("insert logo_1") != std::string::npos, logos && title) << part;
      EXPECT_EQ(part.find("insert LOGO_2") != std::string::npos, logos && !title) << part;
      if (logos) {
        // Each logo block holds the two entities of WriteLogo.
        EXPECT_NE(part.find("block logo_1 2"), std::string::npos) << part;
        EXPECT_NE(part.find("block LOGO_2 2"), std::string::npos) << part;
      } else {
        EXPECT_EQ(part.find("logo"), std::string::npos) << part;
        EXPECT_EQ(part.find("LOGO"), std::string::npos) << part;
      }
    }
  }
}

TEST(ManufacturingDrawing, LogoBlockFilesOfPlainEntitiesOnly) {
  // A single entity followed by EOF is enough.
  EXPECT_TRUE(ParseLogoBlock("  0\r\nLINE\r\n 10\r\n1\r\n  0\r\nEOF\r\n").has_value());
  // An insert would name a further block: it is dropped, the rest kept.
  const auto groups = ParseLogoBlock("  0\r\nINSERT\r\n  2\r\nX\r\n  0\r\nARC\r\n 40\r\n1\r\n  0\r\nEOF\r\n");
  ASSERT_TRUE(groups.has_value());
  // The INSERT and its name group are dropped; the ARC and its radius are kept.
  EXPECT_EQ(*groups, (TDxfGroups{{0, "ARC"}, {40, "1"}}));
  // Refused: an empty file, no EOF, a HATCH, a group before any entity, a non-numeric group code,
  // and a pair cut short.
  for (const char* bad : {"", "  0\r\nLINE\r\n", "  0\r\nHATCH\r\n  0\r\nEOF\r\n", " 10\r\n1\r\n  0\r\nEOF\r\n",
                          "abc\r\nLINE\r\n  0\r\nEOF\r\n", "  0\r\nLINE\r\n 10"}) {
    EXPECT_FALSE(ParseLogoBlock(bad).has_value()) << bad;
  }
}

TEST(ManufacturingDrawing, NothingForAShaftOfNoLengthOrWithoutSections) {
  TSheetFixture f;
  // A shaft of length zero is refused with one error box, and nothing is drawn, not even the
  // limits.
  f.ws.model.TotalLength = 0;
  EXPECT_FALSE(f.Draw());
  EXPECT_TRUE(Ops(*f.log, "LIMITS").empty());
  EXPECT_EQ(f.ui.Boxes(TBoxKind::Error).size(), 1u);
  // Without sections the sheet is refused as well.
  f.ws.model.SectionCount = 0;
  EXPECT_FALSE(f.Draw());
  EXPECT_TRUE(Ops(*f.log, "LIMITS").empty());
}

// The shipped examples as DXF: the outside reader finds no error and
// nothing to fix, and the drawing lies on its sheet.
TEST(ManufacturingDrawing, ExamplesAsDxfPassTheOutsideReader) {
  if (!FileExists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
  TTempDir kept;
  std::string files;
  for (const char* model : {"gearbox_input_shaft", "stepped_hollow_shaft"}) {
    TCadFixture f;
    ASSERT_TRUE(ReadDataFile(f.ws, std::string(ZOD9_DATA_DIR) + "/examples/" + model + ".ax9"));
    // The queued file answers the device's request for a file name.
    f.ui.QueueFile(kept.File(std::string(model) + ".dxf"));
    ASSERT_TRUE(DrawManufacturingDrawing(f.ws, cdDxf, 6)) << model;
    files += " " + kept.File(std::string(model) + ".dxf");
  }
  // For each file it prints the audit's error and fix counts and the model-space extents to one
  // decimal.
  const std::string script = kept.Write("box.py", R"(import sys
import ezdxf
from ezdxf import bbox
for name in sys.argv[1:]:
    doc = ezdxf.readfile(name)
    a = doc.audit()
    box = bbox.extents(doc.modelspace(), fast=True)
    print("box", len(a.errors), len(a.fixes), "%.1f %.1f %.1f %.1f" % (box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y))
)");
  const std::string command = "/usr/bin/python3 " + script + files + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  std::array<char, 512> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
  if (out.find("No module named 'ezdxf'") != std::string::npos) GTEST_SKIP() << "no ezdxf";
  std::istringstream lines(out);
  std::string line;
  int read = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("box ", 0) != 0) continue;  // the reader's notes on fonts
    std::istringstream in(line.substr(4));
    int errors = -1, fixes = -1;
    Real x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_TRUE(in >> errors >> fixes >> x0 >> y0 >> x1 >> y1) << line;
    ++read;
    EXPECT_EQ(errors, 0) << out;
    EXPECT_EQ(fixes, 0) << out;
    // The bounds leave a margin around a 210 × 297 sheet: 5 at the left and bottom, 15 at the
    // right and 13 at the top.
    EXPECT_GE(x0, -5);
    EXPECT_GE(y0, -5);
    EXPECT_LE(x1, 225);
    EXPECT_LE(y1, 310);
  }
  // Both examples must have given a box line.
  EXPECT_EQ(read, 2) << out;
}

}  // namespace
}  // namespace zod9::test

// The IGES files read by an independent reader, OpenCASCADE: every drawing
// of the table loads without a failure in its check list and holds the
// entities of its text drawing file; the plain shaft spans the drawing's
// extents, every bearing insert the box of the same insert in the DXF file,
// and texts and names come back unchanged.

#include <gtest/gtest.h>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <IGESBasic_SingularSubfigure.hxx>
#include <IGESBasic_SubfigureDef.hxx>
#include <IGESControl_Reader.hxx>
#include <IGESData_GlobalSection.hxx>
#include <IGESData_IGESEntity.hxx>
#include <IGESData_IGESModel.hxx>
#include <IGESDimen_GeneralNote.hxx>
#include <Interface_Check.hxx>
#include <Interface_CheckIterator.hxx>
#include <Interface_CheckTool.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TopoDS_Shape.hxx>
#include <array>
#include <cmath>
#include <cstdio>
#include <gp_GTrsf.hxx>
#include <map>
#include <memory>
#include <sstream>

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "base/Paths.h"
#include "cad/IgesTestDrawings.h"
#include "cad/ShaftDrawing.h"

namespace zod9::test {
namespace {

using TCounts = std::map<std::pair<int, int>, int>;  // (type, form) -> count

// Checks IGES drawing files by reading them back with OpenCASCADE and comparing what it finds with
// the program's text drawing files and, through a Python ezdxf script, with the DXF files.
// TOcctFile wraps one IGESControl_Reader per file and offers its check-list failures, its entity
// counts by (type, form) and the x-y box of what one entity, or every root, turns into.
// ExpectedCounts and Extents derive the expected counts and box from the tab-separated records of
// the text file. The suite fixture builds all cases once in a shared temporary directory, and each
// test writes a case's IGES text to a file named by its index before opening it.
struct TBox {
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};

std::string Show(const TBox& b) {
  std::ostringstream s;
  s << b.xmin << " " << b.ymin << " " << b.xmax << " " << b.ymax;
  return s.str();
}

// Each of the four bounds is compared on its own, inclusive of the tolerance, so two boxes pass
// only if every corner coordinate is close.
bool SameBox(const TBox& a, const TBox& b, double tolerance) {
  return std::fabs(a.xmin - b.xmin) <= tolerance && std::fabs(a.ymin - b.ymin) <= tolerance &&
         std::fabs(a.xmax - b.xmax) <= tolerance && std::fabs(a.ymax - b.ymax) <= tolerance;
}

// Box shares the one reader across calls, so it must clear earlier shapes before each transfer.
class TOcctFile {
 public:
  explicit TOcctFile(const std::string& path) {
    // The reader's messages would flood the test log.
    Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_Printer));
    // status_ keeps IFSelect_RetVoid until ReadFile answers, and Loaded is true only for
    // IFSelect_RetDone.
    status_ = reader_.ReadFile(path.c_str());
  }
  bool Loaded() const { return status_ == IFSelect_RetDone; }
  Handle(IGESData_IGESModel) Model() const { return reader_.IGESModel(); }

  // The failures of the complete check list (syntax and semantics).
  std::string Failures() const {
    std::string text;
    // Each failure line is prefixed with the entity number from the check list; an empty result
    // means no failures, which the tests compare against "".
    Interface_CheckTool tool(reader_.IGESModel());
    Interface_CheckIterator list = tool.CompleteCheckList();
    for (list.Start(); list.More(); list.Next()) {
      const Handle(Interface_Check)& check = list.Value();
      for (int i = 1; i <= check->NbFails(); ++i) {
        text += "entity " + std::to_string(list.Number()) + ": " + check->CFail(i) + "\n";
      }
    }
    return text;
  }

  TCounts Counts() const {
    TCounts counts;
    const Handle(IGESData_IGESModel) model = Model();
    // Model entities are numbered from 1 to NbEntities inclusive.
    for (int i = 1; i <= model->NbEntities(); ++i) {
      const Handle(IGESData_IGESEntity) e = model->Entity(i);
      // A straight line counts under (110, 0), a filled solid under (106, 11), matching the keys
      // ExpectedCounts uses.
      ++counts[{e->TypeNumber(), e->FormNumber()}];
    }
    return counts;
  }

  // Entities come back in model order; the insert and text tests rely on that order matching the
  // order they were drawn in.
  std::vector<Handle(IGESData_IGESEntity)> OfType(int type) const {
    std::vector<Handle(IGESData_IGESEntity)> list;
    const Handle(IGESData_IGESModel) model = Model();
    for (int i = 1; i <= model->NbEntities(); ++i) {
      if (model->Entity(i)->TypeNumber() == type) list.push_back(model->Entity(i));
    }
    return list;
  }

  // The box of the geometry one entity (or, without one, every root) becomes.
  bool Box(const Handle(IGESData_IGESEntity) & entity, TBox& box) {
    // Without clearing, shapes from an earlier call would widen this box.
    reader_.ClearShapes();
    if (entity.IsNull()) {
      // The result of TransferRoots is not checked; if nothing transfers, the void box below
      // returns false.
      reader_.TransferRoots();
    } else if (!reader_.TransferEntity(entity)) {
      return false;
    }
    Bnd_Box b;
    for (int i = 1; i <= reader_.NbShapes(); ++i)
      BRepBndLib::AddOptimal(reader_.Shape(i), b, false, false);
    if (b.IsVoid()) return false;
    double zmin = 0;
    double zmax = 0;
    // The drawings lie in the x-y plane, so the z bounds are read and discarded.
    b.Get(box.xmin, box.ymin, zmin, box.xmax, box.ymax, zmax);
    return true;
  }

 private:
  IGESControl_Reader reader_;
  IFSelect_ReturnStatus status_ = IFSelect_RetVoid;
};

// std::getline drops a trailing empty field, so "a\t" gives one field and an empty line gives
// none.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream s(line);
  std::string field;
  while (std::getline(s, field, '\t')) fields.push_back(field);
  return fields;
}

// The entity counts the IGES file of a drawing must have, from the records
// of its text drawing file.
TCounts ExpectedCounts(const std::string& txt) {
  TCounts counts;
  std::stringstream s(txt);
  std::string line;
  while (std::getline(s, line)) {
    // A CRLF file would otherwise leave '\r' on the last field, breaking the record names and
    // number parsing.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> f = Fields(line);
    if (f.empty()) continue;
    const std::string& k = f[0];
    if (k == "LINE" || k == "3D_LINE") ++counts[{110, 0}];
    if (k == "CIRCLE" || k == "ARC") ++counts[{100, 0}];
    if (k == "SOLID") ++counts[{106, 11}];
    if (k == "TEXT") ++counts[{212, 0}];
    if (k == "BLOCK") ++counts[{308, 0}];
    if (k == "INSERT") {
      ++counts[{408, 0}];
      // An INSERT whose field 4 is nonzero also needs one type-124 matrix entity, as the rotated
      // insert in the block test carries its placement in a matrix.
      if (ParseReal(f.at(4)) != 0) ++counts[{124, 0}];
    }
  }
  return counts;
}

// The extents of the geometry of a text drawing file (lines, arcs, circles).
TBox Extents(const std::string& txt) {
  // The box starts inverted so the first point sets every bound; a file without lines, arcs or
  // circles returns it unchanged.
  TBox box{1e300, 1e300, -1e300, -1e300};
  auto add = [&box](double x, double y) {
    box.xmin = std::min(box.xmin, x);
    box.ymin = std::min(box.ymin, y);
    box.xmax = std::max(box.xmax, x);
    box.ymax = std::max(box.ymax, y);
  };
  std::stringstream s(txt);
  std::string line;
  while (std::getline(s, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> f = Fields(line);
    std::vector<double> n;
    for (size_t i = 1; i < f.size(); ++i) n.push_back(static_cast<double>(ParseReal(f[i])));
    if (f.empty()) continue;
    if (f[0] == "LINE") {
      add(n[0], n[1]);
      add(n[2], n[3]);
    } else if (f[0] == "CIRCLE") {
      // A circle's box is its centre plus and minus the radius in both directions.
      add(n[0] - n[2], n[1] - n[2]);
      add(n[0] + n[2], n[1] + n[2]);
    } else if (f[0] == "ARC") {
      const double pi = std::acos(-1.0);
      double a1 = n[3];
      double a2 = n[4];
      while (a2 <= a1) a2 += 360;
      add(n[0] + n[2] * std::cos(a1 * pi / 180), n[1] + n[2] * std::sin(a1 * pi / 180));
      add(n[0] + n[2] * std::cos(a2 * pi / 180), n[1] + n[2] * std::sin(a2 * pi / 180));
      // The quadrant points the arc passes can lie beyond its ends: for 350 to 370, q starts at
      // ceil(350 / 90) · 90 = 360 and adds (cx + r, cy). The strict < skips a quadrant that is the
      // end point, already added.
      for (double q = std::ceil(a1 / 90) * 90; q < a2; q += 90) {
        add(n[0] + n[2] * std::cos(q * pi / 180), n[1] + n[2] * std::sin(q * pi / 180));
      }
    }
  }
  return box;
}

// The argument string is appended as it is and stderr is merged into the output, so a missing
// module shows up in the text the caller searches; if popen fails, the output is empty.
std::string RunPython(const std::string& script, const std::string& argument) {
  TTempDir scratch;
  const std::string path = scratch.Write("script.py", script);
  const std::string command = "/usr/bin/python3 " + path + " " + argument + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  std::array<char, 512> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) output += buffer.data();
  return output;
}

// The box of every INSERT of each DXF file without its texts, whose size
// depends on the reader's font; one line per file.
constexpr const char* kInsertBoxes = R"(import sys
import ezdxf
from ezdxf import bbox, disassemble
for name in sys.argv[1:]:
    doc = ezdxf.readfile(name)
    boxes = []
    for e in doc.modelspace().query("INSERT"):
        parts = [p for p in disassemble.recursive_decompose([e]) if p.dxftype() != "TEXT"]
        b = bbox.extents(parts)
        boxes.append("%.6f %.6f %.6f %.6f" % (b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y))
    print(" ".join(boxes))
)";

// Cases are built once per suite in static storage, since generating them runs every drawing;
// TearDownTestSuite deletes the cases before the directory that holds their files.
class IgesOcct : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TTempDir;
    cases_ = new std::vector<TIgesCase>(MakeIgesCases(*dir_));
  }
  static void TearDownTestSuite() {
    delete cases_;
    delete dir_;
  }
  static std::string Path(const TIgesCase& c, size_t index) {
    // The file is rewritten on each call; the index keeps the names of cases apart.
    return dir_->Write("case" + std::to_string(index) + ".igs", c.iges);
  }
  static TTempDir* dir_;
  static std::vector<TIgesCase>* cases_;
};

TTempDir* IgesOcct::dir_ = nullptr;
std::vector<TIgesCase>* IgesOcct::cases_ = nullptr;

TEST_F(IgesOcct, EveryDrawingLoadsWithoutFailureAndHoldsTheEntitiesOfItsTextFile) {
  // The sample, 23 drawings of the examples, 11 shafts on bearings and 8 bearings alone.
  ASSERT_EQ(cases_->size(), 1u + 23 + 11 + 8);
  for (size_t i = 0; i < cases_->size(); ++i) {
    const TIgesCase& c = (*cases_)[i];
    TOcctFile file(Path(c, i));
    ASSERT_TRUE(file.Loaded()) << c.name;
    EXPECT_EQ(file.Failures(), "") << c.name;
    const TCounts counts = file.Counts();
    EXPECT_EQ(counts, ExpectedCounts(c.txt)) << c.name;
    // Guards against a case whose file and text drawing both hold nothing, which would compare
    // equal.
    EXPECT_FALSE(counts.empty()) << c.name;
  }
}

TEST_F(IgesOcct, PlainShaftSpansTheDrawingExtents) {
  int checked = 0;
  for (size_t i = 0; i < cases_->size(); ++i) {
    const TIgesCase& c = (*cases_)[i];
    if (c.name.find("/CAD2:1") == std::string::npos) continue;
    TOcctFile file(Path(c, i));
    TBox box;
    // An empty handle makes Box transfer every root, giving the box of the whole drawing.
    ASSERT_TRUE(file.Box({}, box)) << c.name;
    // Coordinates are written with six decimals.
    EXPECT_TRUE(SameBox(box, Extents(c.txt), 1e-4)) << c.name << "\n"
                                                    << Show(box) << "\n"
                                                    << Show(Extents(c.txt));
    ++checked;
  }
  EXPECT_EQ(checked, 5);
}

TEST_F(IgesOcct, EveryInsertSpansTheBoxOfTheSameInsertInTheDxfFile) {
  if (!FileExists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
  std::vector<size_t> withInserts;
  std::string dxfFiles;
  for (size_t i = 0; i < cases_->size(); ++i) {
    const TIgesCase& c = (*cases_)[i];
    // In an IGES directory line the type number is right-aligned in the first eight columns, so a
    // newline followed by "     408" marks a subfigure instance; only cases with a DXF file and
    // such an entity are checked.
    if (c.dxf.empty() || c.iges.find("\n     408") == std::string::npos) continue;
    withInserts.push_back(i);
    dxfFiles += " " + c.dxf;
  }
  // One Python run reads all the DXF files; its output lines follow the order of withInserts.
  const std::string out = RunPython(kInsertBoxes, dxfFiles);
  if (out.find("No module named 'ezdxf'") != std::string::npos) {
    GTEST_SKIP() << "python3-ezdxf is not installed (tools/install-deps.sh)";
  }
  std::stringstream lines(out);
  int checked = 0;
  for (size_t i : withInserts) {
    const TIgesCase& c = (*cases_)[i];
    std::string line;
    ASSERT_TRUE(std::getline(lines, line)) << out;
    TOcctFile file(Path(c, i));
    const std::vector<Handle(IGESData_IGESEntity)> inserts = file.OfType(408);
    std::stringstream s(line);
    // IGES inserts in model order are paired with the DXF boxes in modelspace order on the same
    // line.
    for (const auto& insert : inserts) {
      TBox dxf;
      ASSERT_TRUE(s >> dxf.xmin >> dxf.ymin >> dxf.xmax >> dxf.ymax) << c.name << "\n" << out;
      TBox iges;
      ASSERT_TRUE(file.Box(insert, iges)) << c.name;
      // The DXF reader approximates arcs by curves: a few thousandths.
      EXPECT_TRUE(SameBox(iges, dxf, 5e-3)) << c.name << "\n" << Show(iges) << "\n" << Show(dxf);
      ++checked;
    }
  }
  // Two bearings for three examples, three for the line shaft, two for each
  // of the eleven shafts with bearings.
  EXPECT_EQ(checked, 2 * 3 + 3 + 2 * 11);
  // With exactly one output line per file, this extra read must fail.
  EXPECT_FALSE(std::getline(lines, dxfFiles)) << "more DXF files than IGES files";
}

// Texts are Windows-1252 in the file: the reader hands back those bytes,
// the characters the program meant.
TEST(IgesOcctTexts, CommasSemicolonsAccentsAndALongFileNameReadBackUnchanged) {
  TCadFixture f;
  // A 60-character name checks that a long file name survives in the global section.
  const std::string name(60, 'n');
  const std::vector<std::string> texts{"Arbre, vilebrequin; pos. 3",
                                       "42CrMo4, trempé; revenu",
                                       "C:\\dessins,2024;a\\arbre,1.ax9",
                                       std::string(100, ',') + "x;" + std::string(40, 'y'),
                                       "9H,;9H",
                                       "Flèche max 0.0213 °",
                                       "Arbre d'entrée, Fläche ±0,1 Ø 40"};
  f.Open(cdIges, name + ".igs");
  CadLimits(f.ws, 0, 0, 200, 100);
  CadBeginBlocks(f.ws);
  CadEndBlocks(f.ws);
  CadBeginEntities(f.ws);
  CadSetTextStyle(f.ws, 2, 0, 3.5L, 2.5L);
  Real y = 10;
  // y is raised before each text is placed, so the texts stand at y = 20, 30, … 80.
  for (const std::string& text : texts) CadText(f.ws, Oem(text), 10, y += 10);
  CadEndBlocks(f.ws);
  CadClose(f.ws);
  ASSERT_FALSE(f.ws.messages.AbortFlag);
  TOcctFile file(f.dir.File(name + ".igs"));
  ASSERT_TRUE(file.Loaded());
  EXPECT_EQ(file.Failures(), "");
  EXPECT_EQ(file.Model()->GlobalSection().FileName()->String(), name.c_str());
  const auto notes = file.OfType(212);
  ASSERT_EQ(notes.size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    const auto note = Handle(IGESDimen_GeneralNote)::DownCast(notes[i]);
    ASSERT_FALSE(note.IsNull());
    // The expected bytes are the OEM (CP850) text converted to Windows-1252, and NbCharacters must
    // count those bytes.
    const std::string windows = Cp850ToWindows1252(Oem(texts[i]));
    EXPECT_EQ(std::string(note->Text(1)->ToCString()), windows);
    EXPECT_EQ(note->NbCharacters(1), static_cast<int>(windows.size()));
  }
}

TEST(IgesOcctBlocks, FortySectionShaftBlockScaledAndRotated) {
  TCadFixture f;
  std::vector<TSectionSpec> sections;
  for (int i = 0; i < 40; ++i) {
    // Diameters alternate 40 and 50, and every third section, i = 0, 3, 6 …, gets bores of 10.
    const Real d = 40 + (i % 2) * 10;
    sections.push_back({10, d, d, i % 3 == 0 ? 10.0L : 0.0L, i % 3 == 0 ? 10.0L : 0.0L, 1});
  }
  SetSections(f.ws.model, sections);
  f.Open(cdIges, "s.igs");
  CadLimits(f.ws, 0, -100, 400, 300);
  CadBeginBlocks(f.ws);
  CadBeginBlock(f.ws, "WELLE_DIMENSIONNEE");
  DrawShaftOutline(f.ws, 1, 50, 0, 400, 0);
  CadEndBlock(f.ws);
  CadEndBlocks(f.ws);
  CadBeginEntities(f.ws);
  // The first insert is unrotated, so it needs no matrix; the second is turned 90 degrees.
  CadInsert(f.ws, "WELLE_DIMENSIONNEE", 10, 200, 0, 0.4L, 0.4L);
  CadInsert(f.ws, "WELLE_DIMENSIONNEE", 300, 0, 90, 0.4L, 0.4L);
  CadEndBlocks(f.ws);
  CadClose(f.ws);
  ASSERT_FALSE(f.ws.messages.AbortFlag);
  TOcctFile file(f.dir.File("s.igs"));
  ASSERT_TRUE(file.Loaded());
  EXPECT_EQ(file.Failures(), "");
  const auto blocks = file.OfType(308);
  ASSERT_EQ(blocks.size(), 1u);
  // More than 256 entities in the one block definition.
  EXPECT_GT(Handle(IGESBasic_SubfigureDef)::DownCast(blocks[0])->NbEntities(), 256);
  const auto inserts = file.OfType(408);
  ASSERT_EQ(inserts.size(), 2u);
  for (const auto& insert : inserts) {
    const auto instance = Handle(IGESBasic_SingularSubfigure)::DownCast(insert);
    ASSERT_FALSE(instance.IsNull());
    EXPECT_TRUE(instance->HasScaleFactor());
    EXPECT_DOUBLE_EQ(instance->ScaleFactor(), 0.4);
    EXPECT_EQ(instance->Subfigure(), blocks[0]);
  }
  const auto first = Handle(IGESBasic_SingularSubfigure)::DownCast(inserts[0]);
  EXPECT_DOUBLE_EQ(first->Translation().X(), 10);
  EXPECT_DOUBLE_EQ(first->Translation().Y(), 200);
  EXPECT_FALSE(first->HasTransf());
  // The rotated one carries its placement in a matrix.
  const auto second = Handle(IGESBasic_SingularSubfigure)::DownCast(inserts[1]);
  ASSERT_TRUE(second->HasTransf());
  const gp_GTrsf placement = second->CompoundLocation();
  EXPECT_NEAR(placement.Value(1, 4), 300, 1e-9);
  // For the quarter turn about z, element (2, 1) is sin 90° = 1, and element (1, 4) holds the x
  // translation of 300.
  EXPECT_NEAR(placement.Value(2, 1), 1, 1e-6);
}

}  // namespace
}  // namespace zod9::test

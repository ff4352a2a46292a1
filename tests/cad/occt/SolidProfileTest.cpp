// The shaft from a STEP or IGES solid made here with OpenCASCADE: the
// sections read from the faces of revolution (exact, so within 1e-4 mm),
// a keyway listed and offered as a notch zone, and the files that hold no
// shaft refused with their reason.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <filesystem>
#include <gp_Ax2.hxx>

#include "base/CodePage.h"
#include "cad/SolidProfile.h"
#include "cad/occt/SolidFixtures.h"
#include "support/TempDir.h"

namespace zod9::test {
namespace {

// One expected section: start position, outer diameter at start and end, inner diameter at start
// and end, and Rn.
struct TExpectedSection {
  double x0, De0, Den, Di0, Din, Rn;
};

// TurnedShaft() as sections: the chamfer a short cone, the fillets the Rn
// of the section ending at their shoulder (0.5 where none is drawn), the
// blind bore its own sections.
const std::vector<TExpectedSection> kTurnedShaft = {
    {0, 36, 40, 0, 0, 0.5},     {2, 40, 40, 0, 0, 2},     {60, 50, 50, 0, 0, 0.5},
    {120, 50, 45, 0, 0, 2},     {150, 30, 30, 0, 0, 0.5}, {180, 30, 30, 10, 10, 0.5},
    {200, 30, 20, 10, 10, 0.5},
};

// The geometry is exact in the file; 1e-4 mm leaves room for rounding only.
constexpr double kExact = 1e-4;

// The refusal text is converted from CP850 only so that a failed check prints readably. Each
// section is traced by its 1-based number.
void ExpectSections(const TDxfContour& c, const std::vector<TExpectedSection>& expected) {
  ASSERT_TRUE(c.ok) << Cp850ToUtf8(c.refusal);
  ASSERT_EQ(c.sections.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("section " + std::to_string(i + 1));
    const TShaftSection& s = c.sections[i];
    EXPECT_NEAR(static_cast<double>(s.x0), expected[i].x0, kExact);
    EXPECT_NEAR(static_cast<double>(s.De0), expected[i].De0, kExact);
    EXPECT_NEAR(static_cast<double>(s.Den), expected[i].Den, kExact);
    EXPECT_NEAR(static_cast<double>(s.Di0), expected[i].Di0, kExact);
    EXPECT_NEAR(static_cast<double>(s.Din), expected[i].Din, kExact);
    EXPECT_NEAR(static_cast<double>(s.Rn), expected[i].Rn, kExact);
  }
  EXPECT_NEAR(static_cast<double>(c.totalLength), 230, kExact);
}

// Joins each ignored item with its range, one per line. std::to_string prints six decimals, so a
// range starting at 86 reads "86.000000"; that is why the tests search for "86.0".
std::string Ignored(const TDxfContour& c) {
  std::string text;
  for (const TDxfIgnored& i : c.ignored)
    text += Cp850ToUtf8(i.what) + " " + std::to_string(static_cast<double>(i.x1)) + ".." +
            std::to_string(static_cast<double>(i.x2)) + "\n";
  return text;
}

// The file name's extension picks how the file is read; write is the matching writer.
struct TFormatCase {
  const char* name;
  bool (*write)(const TopoDS_Shape&, const std::string&);
};

// These wrappers exist because WriteIges's brep argument must be fixed: a function pointer with
// two parameters cannot carry the default third one.
bool Step(const TopoDS_Shape& s, const std::string& path) {
  return WriteStep(s, path);
}
bool IgesSolid(const TopoDS_Shape& s, const std::string& path) {
  return WriteIges(s, path, true);
}
bool IgesSurfaces(const TopoDS_Shape& s, const std::string& path) {
  return WriteIges(s, path, false);
}

const TFormatCase kFormats[] = {
    {"shaft.stp", Step},
    {"shaft.igs", IgesSolid},
    // Loose trimmed surfaces, as many systems write IGES: sewn into the solid.
    {"surfaces.iges", IgesSurfaces},
};

// Every writer must give the same seven sections, with nothing ignored, no keyway and a drawing to
// preview.
TEST(SolidProfile, TurnedShaftGivesItsSectionsFromEveryFormat) {
  TTempDir dir;
  for (const TFormatCase& f : kFormats) {
    SCOPED_TRACE(f.name);
    const std::string path = dir.File(f.name);
    ASSERT_TRUE(f.write(TurnedShaft(), path));
    const TSolidProfile p = ReadSolidProfile(path);
    ExpectSections(p.contour, kTurnedShaft);
    EXPECT_TRUE(p.contour.ignored.empty()) << Ignored(p.contour);
    EXPECT_TRUE(p.keyways.empty());
    EXPECT_FALSE(p.contour.drawing.empty());
  }
}

TEST(SolidProfile, KeywayIsListedWithItsRangeAndOfferedAsNotchZone) {
  TTempDir dir;
  // Only STEP and IGES solids are written; the loose-surfaces form is not checked for the keyway.
  for (const TFormatCase& f : {kFormats[0], kFormats[1]}) {
    SCOPED_TRACE(f.name);
    const std::string path = dir.File(f.name);
    ASSERT_TRUE(f.write(ShaftWithKeyway(), path));
    const TSolidProfile p = ReadSolidProfile(path);
    ExpectSections(p.contour, kTurnedShaft);
    ASSERT_EQ(p.contour.ignored.size(), 1u) << Ignored(p.contour);
    EXPECT_EQ(Cp850ToUtf8(p.contour.ignored[0].what), "rainure de clavette");
    EXPECT_NEAR(static_cast<double>(p.contour.ignored[0].x1), 70, kExact);
    EXPECT_NEAR(static_cast<double>(p.contour.ignored[0].x2), 110, kExact);
    ASSERT_EQ(p.keyways.size(), 1u);
    EXPECT_NEAR(static_cast<double>(p.keyways[0].x1), 70, kExact);
    EXPECT_NEAR(static_cast<double>(p.keyways[0].x2), 110, kExact);
    // 50 is the diameter of the section the slot is cut into.
    EXPECT_NEAR(static_cast<double>(p.keyways[0].diameter), 50, kExact);
  }
}

// A cross hole and a flat are listed, not offered; the sections stay.
TEST(SolidProfile, CrossHoleAndFlatAreListedOnly) {
  TTempDir dir;
  // This is a cylinder of radius 4 along x, centred at z = 90, so the hole spans 86..94 along the
  // shaft.
  const TopoDS_Shape hole =
      BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(-30, 0, 90), gp::DX()), 4, 60).Shape();
  // The box reaches y = −13 over z 160..190, so it cuts a flat into the D30 part (radius 15) and
  // leaves 2 mm.
  const TopoDS_Shape flat =
      BRepPrimAPI_MakeBox(gp_Pnt(-40, -40, 160), gp_Pnt(40, -13, 190)).Shape();
  const TopoDS_Shape shaft = BRepAlgoAPI_Cut(BRepAlgoAPI_Cut(TurnedShaft(), hole).Shape(), flat);
  const std::string path = dir.File("holed.step");
  ASSERT_TRUE(WriteStep(shaft, path));
  const TSolidProfile p = ReadSolidProfile(path);
  ExpectSections(p.contour, kTurnedShaft);
  EXPECT_TRUE(p.keyways.empty());
  ASSERT_EQ(p.contour.ignored.size(), 2u) << Ignored(p.contour);
  const std::string ignored = Ignored(p.contour);
  EXPECT_NE(ignored.find("perçage transversal 86.0"), std::string::npos) << ignored;
  EXPECT_NE(ignored.find("méplat 160.0"), std::string::npos) << ignored;
}

TEST(SolidProfile, FilesWithoutOneShaftAreRefused) {
  TTempDir dir;
  // The plate has a round hole about z, but its outside is square, so the refusal names a position
  // where the outer surface is not of revolution.
  const TopoDS_Shape plate = BRepPrimAPI_MakeBox(gp_Pnt(-30, -30, 0), gp_Pnt(30, 30, 10)).Shape();
  const TopoDS_Shape plateWithHole = BRepAlgoAPI_Cut(
      plate, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0, 0, -1), gp::DZ()), 10, 12).Shape());
  ASSERT_TRUE(WriteStep(Box(), dir.File("box.stp")));
  ASSERT_TRUE(WriteIges(Box(), dir.File("box.igs")));
  ASSERT_TRUE(WriteStep(plateWithHole, dir.File("plate.stp")));
  ASSERT_TRUE(WriteStep(TwoShafts(), dir.File("two.stp")));
  ASSERT_TRUE(WriteStep(LoneFace(), dir.File("face.stp")));
  dir.Write("noise.stp", "not a STEP file at all\n");
  dir.Write("empty.igs", "");
  ASSERT_TRUE(WriteStep(TurnedShaft(), dir.File("whole.stp")));
  const std::string whole = dir.Read("whole.stp");
  // The first third of a valid file is no longer a whole solid.
  dir.Write("cut.stp", whole.substr(0, whole.size() / 3));
  // The named pipe is not a regular file and must be refused by name.
  ASSERT_EQ(mkfifo(dir.File("pipe.stp").c_str(), 0600), 0);
  {
    std::ofstream(dir.File("huge.stp")) << "ISO-10303-21;\n";
    // A valid STEP header, grown to one byte over the size limit, is refused on its size alone.
    std::filesystem::resize_file(dir.File("huge.stp"), kMaxSolidFileBytes + 1);
  }
  const struct {
    const char* file;
    std::string refusal;
    // The message ends with a position that depends on which side is met first, so only the
    // leading text is compared.
    bool prefix = false;  // the place is whichever side is met first
  } cases[] = {
      {"box.stp", "Le solide n'a pas d'axe de révolution"},
      {"box.igs", "Le solide n'a pas d'axe de révolution"},
      {"plate.stp", "La surface extérieure du solide n'est pas de révolution à x = ", true},
      {"two.stp", "2 solides dans le fichier : un seul arbre est lu"},
      {"face.stp", "Pas de solide dans le fichier STEP/IGES"},
      {"noise.stp", "Fichier STEP/IGES illisible ou endommagé"},
      {"empty.igs", "Fichier STEP/IGES illisible ou endommagé"},
      {"pipe.stp", dir.File("pipe.stp") + " n'est pas un fichier ordinaire"},
      {"huge.stp", "Fichier STEP/IGES trop grand"},
      {"missing.stp", dir.File("missing.stp") + " introuvable ou accès impossible !"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const TSolidProfile p = ReadSolidProfile(dir.File(c.file));
    EXPECT_FALSE(p.contour.ok);
    EXPECT_TRUE(p.contour.sections.empty());
    const std::string refusal = Cp850ToUtf8(p.contour.refusal);
    EXPECT_EQ(c.prefix ? refusal.substr(0, c.refusal.size()) : refusal, c.refusal);
  }
  // A file cut short holds no whole solid: refused, whatever the kernel
  // made of the rest.
  const TSolidProfile cut = ReadSolidProfile(dir.File("cut.stp"));
  EXPECT_FALSE(cut.contour.ok);
  EXPECT_FALSE(cut.contour.refusal.empty());
}

// Matching ignores case and accepts a directory in the path. A bare "stp", a second extension
// after ".stp", and ".st" are not solid file names.
TEST(SolidProfile, SolidFileNames) {
  for (const char* name : {"a.stp", "b.STEP", "c.igs", "/x/d.Iges"})
    EXPECT_TRUE(IsSolidFileName(name)) << name;
  for (const char* name : {"a.dxf", "stp", "a.stp.ax9", "a.st"})
    EXPECT_FALSE(IsSolidFileName(name)) << name;
}

}  // namespace
}  // namespace zod9::test

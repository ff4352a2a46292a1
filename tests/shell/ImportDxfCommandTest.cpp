// File > Import Dxf and "SHAPE.dxf /IMPORT": the preview, the geometry
// replaced with the rest of the model kept, refusals that change nothing,
// and the unattended data file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "base/CodePage.h"
#include "shell/DataFiles.h"
#include "shell/ImportDxfCommand.h"
#include "shell/MainCommands.h"
#include "shell/MainMenu.h"
#include "shell/Workspace.h"
#include "support/ExampleRun.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace zod9::test {
namespace {

// Builds one DXF LINE entity as group-code and value lines: code 0 opens the entity, 8 gives its
// layer (always CONTOUR here), 10/20 the start point and 11/21 the end point, so Line(0, 15, 100,
// 15) writes the values "0", "15", "100" and "15".
std::string Line(int x1, int y1, int x2, int y2) {
  return "  0\nLINE\n  8\nCONTOUR\n 10\n" + std::to_string(x1) + "\n 20\n" + std::to_string(y1) +
         "\n 11\n" + std::to_string(x2) + "\n 21\n" + std::to_string(y2) + "\n";
}

// Wraps the entities in a minimal DXF file: one ENTITIES section closed by ENDSEC and EOF, with no
// header or table sections.
std::string Dxf(const std::string& entities) {
  return "  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
}

// Walks the corners in order, (x1,y1) to (x2,y1) to (x2,y2) to (x1,y2) and back, so each line ends
// where the next one starts and the outline is closed.
std::string Rectangle(int x1, int y1, int x2, int y2) {
  return Line(x1, y1, x2, y1) + Line(x2, y1, x2, y2) + Line(x2, y2, x1, y2) + Line(x1, y2, x1, y1);
}

// A plain cylinder D30 x 150 with a step to D40 from 100: two sections.
const std::string kShortShaft = Dxf(
    Line(0, -15, 0, 15) + Line(0, 15, 100, 15) + Line(0, -15, 100, -15) + Line(100, -20, 100, 20) +
    Line(100, 20, 150, 20) + Line(100, -20, 150, -20) + Line(150, -20, 150, 20));

// Every test starts from the gearbox example, read into a workspace whose folders point into a
// fresh temporary directory.
struct ImportDxfTest : ::testing::Test {
  TTempDir dir;
  ScriptedUi ui;
  Workspace ws{ui};

  void SetUp() override {
    UseTestFolders(ws, dir);
    ASSERT_TRUE(ReadDataFile(ws, ExamplePath("gearbox_input_shaft")));
    // Cleared after reading, so a later true Modified can only come from the import.
    ws.model.Modified = false;
  }
  // The file answer is queued before the menu command runs because the command asks for the file
  // first; the test must queue any preview answer itself before calling this.
  TCommandOutcome Import(const std::string& path) {
    ui.QueueFile(path);
    return RunMenuCommand(ws, *FindMenuItem("mi_fileImportDxf"));
  }
};

TEST_F(ImportDxfTest, OkReplacesTheGeometryAndKeepsTheRest) {
  const std::string path = dir.Write("short.dxf", kShortShaft);
  // A copy of the model before the import, used to check that loads, supports and material survive
  // it.
  const TShaftModel before = ws.model;
  ui.QueueImportPreview([](Ui::TImportPreview& p) {
    // The user takes the only layer away and back again.
    EXPECT_EQ(p.layers, (std::vector<std::pair<std::string, bool>>{{"CONTOUR", true}}));
    // Switching the only layer off and calling onLayers reads the drawing again with no layer, so
    // the preview shows the refusal and no rows; switching it back on restores the contour before
    // OK is returned.
    p.layers[0].second = false;
    p.onLayers(p);
    EXPECT_EQ(p.refusal, "Pas de contour d'arbre dans le fichier DXF");
    EXPECT_TRUE(p.rows.empty());
    p.layers[0].second = true;
    p.onLayers(p);
    return true;
  });
  EXPECT_TRUE(MenuItemState(ws, *FindMenuItem("mi_fileImportDxf")).enabled);
  const TCommandOutcome outcome = Import(path);
  EXPECT_TRUE(outcome.ran);
  // The recorded preview is its state at OK, after the layer was switched back on.
  ASSERT_EQ(ui.importPreviewRequests.size(), 1u);
  const Ui::TImportPreview& shown = ui.importPreviewRequests[0];
  EXPECT_EQ(shown.caption, "Import Dxf - short.dxf");
  ASSERT_EQ(shown.rows.size(), 2u);
  // The second row is the D40 step starting at x = 100, printed with three decimals.
  EXPECT_EQ(shown.rows[1],
            (std::vector<std::string>{"100.000", "40.000", "40.000", "0.000", "0.000", "0.500"}));
  // One drawing entry for each of the seven LINE entities in kShortShaft.
  EXPECT_EQ(shown.drawing.size(), 7u);
  EXPECT_FALSE(shown.sections.empty());
  EXPECT_EQ(shown.ignored.size(), 1u);  // the step drawn without a fillet

  EXPECT_FALSE(ws.messages.AbortFlag);
  EXPECT_TRUE(ws.model.Modified);
  EXPECT_EQ(ws.model.SectionCount, 2);
  EXPECT_EQ(ws.model.TotalLength, 150);
  // Sections are numbered from 1; the x0 of the entry after the last section equals the total
  // length, 150.
  EXPECT_EQ(ws.model.Sections[2].De0, 40);
  EXPECT_EQ(ws.model.Sections[3].x0, 150);
  // Loads, supports and material are the gearbox shaft's.
  EXPECT_EQ(ws.model.Torques.count, before.Torques.count);
  EXPECT_EQ(ws.model.Supports.xB, before.Supports.xB);
  EXPECT_EQ(ws.model.Material.Name, before.Material.Name);
  // What the shorter shaft no longer reaches is said.
  const auto messages = ui.Boxes(TBoxKind::Message);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Hors de l'arbre importé (longueur 150.000)"), std::string::npos)
      << messages[0];
  // The support B line is expected only when the gearbox's bearing B lies beyond 150, the imported
  // length.
  if (before.Supports.xB > 150) {
    EXPECT_NE(messages[0].find("Palier B : x = "), std::string::npos) << messages[0];
  }
  // Confirms that the queued file answer and the preview answer were both used.
  EXPECT_TRUE(ui.QueuesEmpty());
}

TEST_F(ImportDxfTest, RefusalsAndCancelLeaveTheModelAsItWas) {
  const std::string twoShafts =
      dir.Write("two.dxf", Dxf(Rectangle(0, -10, 100, 10) + Rectangle(150, -10, 250, 10)));
  // The named pipe exists but is not a regular file, so the import must refuse it before reading
  // or previewing.
  ASSERT_EQ(mkfifo(dir.File("pipe.dxf").c_str(), 0600), 0);
  const TShaftModel before = ws.model;
  // The ASSERT on the section count keeps the loop from comparing sections the model no longer
  // has; an abort must be flagged and Modified must stay false.
  auto unchanged = [&](const char* what) {
    EXPECT_TRUE(ws.messages.AbortFlag) << what;
    EXPECT_FALSE(ws.model.Modified) << what;
    ASSERT_EQ(ws.model.SectionCount, before.SectionCount) << what;
    EXPECT_EQ(ws.model.TotalLength, before.TotalLength) << what;
    for (int i = 1; i <= before.SectionCount; ++i) {
      EXPECT_EQ(ws.model.Sections[i].De0, before.Sections[i].De0) << what;
      EXPECT_EQ(ws.model.Sections[i].Rn, before.Sections[i].Rn) << what;
    }
  };

  // A file that cannot be read: said at once, no preview.
  Import(dir.File("pipe.dxf"));
  unchanged("fifo");
  ASSERT_EQ(ui.Boxes(TBoxKind::Error).size(), 1u);
  EXPECT_NE(ui.Boxes(TBoxKind::Error)[0].find("n'est pas un fichier ordinaire"), std::string::npos);
  EXPECT_TRUE(ui.importPreviewRequests.empty());

  // A drawing without one shaft: the preview says why and OK takes nothing.
  ui.QueueImportPreview([](Ui::TImportPreview&) { return true; });
  // Two separate closed rectangles give two contours, so OK in the preview takes nothing.
  Import(twoShafts);
  unchanged("two shafts");
  ASSERT_EQ(ui.importPreviewRequests.size(), 1u);
  EXPECT_EQ(ui.importPreviewRequests[0].refusal,
            "Deux arbres dans le fichier DXF : un seul contour est lu");

  // Cancelled in the preview, and in the file dialog.
  ui.QueueImportPreview([](Ui::TImportPreview&) { return false; });
  // The preview answer returns false, which counts as Cancel.
  Import(dir.Write("short.dxf", kShortShaft));
  unchanged("preview cancelled");
  // An empty optional as the file answer is the file dialog being cancelled.
  ui.QueueFile(std::nullopt);
  RunMenuCommand(ws, *FindMenuItem("mi_fileImportDxf"));
  unchanged("no file");
  EXPECT_TRUE(ui.QueuesEmpty());
}

TEST(ImportDxfUnattended, WritesTheTemplateWithTheImportedShaft) {
  TTempDir dir;
  dir.Write("shape.dxf", kShortShaft);
  // The section is opened but never closed with ENDSEC and EOF, so the file is truncated.
  dir.Write("bad.dxf", "  0\nSECTION\n  2\nENTITIES\n" + Line(0, 0, 10, 0));
  // The run changes into the temporary directory so relative names resolve there, and DISPLAY and
  // WAYLAND_DISPLAY are removed so no graphical session is available.
  const std::string run =
      "cd '" + dir.Dir() + "' && env -u DISPLAY -u WAYLAND_DISPLAY " + ZOD9_BINARY + " ";
  // 2>&1 folds stderr into the captured output so the messages can be checked.
  const TProgramRun made = RunShell(run + "shape.dxf /IMPORT /NOGUI 2>&1");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  ScriptedUi ui;
  Workspace ws(ui);
  // The data file is written beside the drawing with the same stem, shape.ax9.
  ASSERT_TRUE(ReadDataFile(ws, dir.File("shape.ax9")));
  ASSERT_EQ(ws.model.SectionCount, 2);
  EXPECT_EQ(ws.model.TotalLength, 150);
  EXPECT_EQ(ws.model.Sections[1].De0, 30);
  EXPECT_EQ(ws.model.Sections[2].x0, 100);
  EXPECT_EQ(ws.model.PointForces.count, 0);  // the template's empty load lists

  // An existing model is never replaced; a bad drawing writes nothing.
  const std::string kept = dir.Read("shape.ax9");
  // A second run on the same drawing finds shape.ax9 already there, exits with 1 and leaves the
  // file byte for byte as it was.
  const TProgramRun again = RunShell(run + "shape.dxf /IMPORT /NOGUI 2>&1");
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_NE(again.output.find("existe déjà"), std::string::npos) << again.output;
  EXPECT_EQ(dir.Read("shape.ax9"), kept);
  const TProgramRun bad = RunShell(run + "bad.dxf /IMPORT /NOGUI 2>&1");
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.output.find("Fichier DXF tronqué ou endommagé"), std::string::npos) << bad.output;
  // The failed import must not leave a partial data file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.File("bad.ax9")));
}

}  // namespace
}  // namespace zod9::test

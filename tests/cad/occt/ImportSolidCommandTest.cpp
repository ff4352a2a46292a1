// File > "Import STEP/IGES..." and "SHAPE.stp /IMPORT": the preview with the
// keyway's notch zone offered, OK taking the geometry and the marked zone
// with the rest of the model kept, refusals that change nothing, and the
// unattended data file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/CodePage.h"
#include "cad/occt/SolidFixtures.h"
#include "shell/DataFiles.h"
#include "shell/MainCommands.h"
#include "shell/MainMenu.h"
#include "shell/Workspace.h"
#include "support/ExampleRun.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace zod9::test {
namespace {

struct ImportSolidTest : ::testing::Test {
  TTempDir dir;
  ScriptedUi ui;
  Workspace ws{ui};

  void SetUp() override {
    UseTestFolders(ws, dir);
    ASSERT_TRUE(ReadDataFile(ws, ExamplePath("gearbox_input_shaft")));
    // Reading the example sets Modified; clearing it here lets each test tell whether the import
    // itself marked the model changed, and the refusal test expects it to stay false.
    ws.model.Modified = false;
  }
  // The scripted file dialog answers with the queued path. Any preview answer has to be queued
  // before this call, because the command uses it while it runs.
  TCommandOutcome Import(const std::string& path) {
    ui.QueueFile(path);
    return RunMenuCommand(ws, *FindMenuItem("mi_fileImportSolid"));
  }
};

TEST_F(ImportSolidTest, OkTakesTheSectionsAndTheMarkedKeywayZone) {
  const std::string path = dir.File("keyed.step");
  ASSERT_TRUE(WriteStep(ShaftWithKeyway(), path));
  const TShaftModel before = ws.model;
  // There must be room for one more notch zone, or the added zone could not be checked.
  ASSERT_LT(before.NotchZones.count, kMaxNotchZones);
  // The preview callback sees exactly one offer, the keyway's zone, already ticked; returning true
  // acts as OK.
  ui.QueueImportPreview([](Ui::TImportPreview& p) {
    EXPECT_EQ(p.offers, (std::vector<std::pair<std::string, bool>>{
                            {"Zone d'entaille de clavette x = 70.000 .. 110.000", true}}));
    return true;
  });
  EXPECT_TRUE(MenuItemState(ws, *FindMenuItem("mi_fileImportSolid")).enabled);
  EXPECT_TRUE(Import(path).ran);
  ASSERT_EQ(ui.importPreviewRequests.size(), 1u);
  const Ui::TImportPreview& shown = ui.importPreviewRequests[0];
  EXPECT_EQ(shown.caption, "Import STEP/IGES - keyed.step");
  EXPECT_TRUE(shown.refusal.empty());
  EXPECT_TRUE(shown.layers.empty());
  // There are seven rows, one per section of TurnedShaft(). Row index 3 is the fourth section: it
  // starts at 120 and cones from D50 to D45, with the R2 fillet as its Rn.
  ASSERT_EQ(shown.rows.size(), 7u);
  EXPECT_EQ(shown.rows[3],
            (std::vector<std::string>{"120.000", "50.000", "45.000", "0.000", "0.000", "2.000"}));
  // The keyway is not a section. It is listed as ignored geometry with the same range as the
  // offer.
  ASSERT_EQ(shown.ignored.size(), 1u);
  EXPECT_EQ(shown.ignored[0], "rainure de clavette   x = 70.000 .. 110.000");

  EXPECT_FALSE(ws.messages.AbortFlag);
  EXPECT_TRUE(ws.model.Modified);
  EXPECT_EQ(ws.model.SectionCount, 7);
  EXPECT_NEAR(static_cast<double>(ws.model.TotalLength), 230, 1e-9);
  // The shaft's own loads and supports stay; the keyway's zone is added
  // with the feather key factors the notch-zone dialog proposes.
  EXPECT_EQ(ws.model.Torques.count, before.Torques.count);
  EXPECT_EQ(ws.model.Supports.xB, before.Supports.xB);
  ASSERT_EQ(ws.model.NotchZones.count, before.NotchZones.count + 1);
  // Zones are indexed from 1, so index count is the zone just appended.
  const TNotchZone& z = ws.model.NotchZones[ws.model.NotchZones.count];
  EXPECT_NEAR(static_cast<double>(z.x1), 70, 1e-4);
  EXPECT_NEAR(static_cast<double>(z.x2), 110, 1e-4);
  EXPECT_EQ(z.Name, "clavette");
  // Only the direction of the factors is pinned (above 1), not their proposed values.
  EXPECT_GT(z.BetaKb, 1);
  EXPECT_GT(z.BetaKt, 1);
  // Every queued answer was used and no dialog beyond them was asked for.
  EXPECT_TRUE(ui.QueuesEmpty());
}

// The sections are still taken when the only offer is unticked; only the zone is left out.
TEST_F(ImportSolidTest, AnUncheckedOfferAddsNoZone) {
  const std::string path = dir.File("keyed.igs");
  ASSERT_TRUE(WriteIges(ShaftWithKeyway(), path));
  const int zones = ws.model.NotchZones.count;
  ui.QueueImportPreview([](Ui::TImportPreview& p) {
    EXPECT_EQ(p.offers.size(), 1u);
    // Every offer is unticked before OK is returned.
    for (auto& offer : p.offers) offer.second = false;
    return true;
  });
  Import(path);
  EXPECT_FALSE(ws.messages.AbortFlag);
  EXPECT_EQ(ws.model.SectionCount, 7);
  EXPECT_EQ(ws.model.NotchZones.count, zones);
}

TEST_F(ImportSolidTest, RefusalsAndCancelLeaveTheModelAsItWas) {
  ASSERT_TRUE(WriteStep(Box(), dir.File("box.stp")));
  ASSERT_TRUE(WriteStep(TwoShafts(), dir.File("two.stp")));
  ASSERT_TRUE(WriteStep(TurnedShaft(), dir.File("shaft.stp")));
  const TShaftModel before = ws.model;
  // Checks that the refusal set AbortFlag and left every section (indexed 1..SectionCount), the
  // length and the zones as they were. It then clears AbortFlag so the next case starts clean.
  auto unchanged = [&](const char* what) {
    EXPECT_TRUE(ws.messages.AbortFlag) << what;
    EXPECT_FALSE(ws.model.Modified) << what;
    ASSERT_EQ(ws.model.SectionCount, before.SectionCount) << what;
    EXPECT_EQ(ws.model.TotalLength, before.TotalLength) << what;
    EXPECT_EQ(ws.model.NotchZones.count, before.NotchZones.count) << what;
    for (int i = 1; i <= before.SectionCount; ++i)
      EXPECT_EQ(ws.model.Sections[i].De0, before.Sections[i].De0) << what;
    ws.messages.AbortFlag = false;
  };
  // Refused at once with the reason, no preview.
  Import(dir.File("box.stp"));
  unchanged("box");
  Import(dir.File("two.stp"));
  unchanged("two solids");
  // The error boxes come in the order the files were imported: box first, then two solids.
  const auto errors = ui.Boxes(TBoxKind::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "Le solide n'a pas d'axe de révolution");
  EXPECT_EQ(errors[1], "2 solides dans le fichier : un seul arbre est lu");
  EXPECT_TRUE(ui.importPreviewRequests.empty());

  // Cancelled in the preview, and in the file dialog.
  ui.QueueImportPreview([](Ui::TImportPreview&) { return false; });
  Import(dir.File("shaft.stp"));
  unchanged("preview cancelled");
  // No file from the dialog: the command still ends with AbortFlag set and the model untouched.
  ui.QueueFile(std::nullopt);
  RunMenuCommand(ws, *FindMenuItem("mi_fileImportSolid"));
  unchanged("no file");
  EXPECT_TRUE(ui.QueuesEmpty());
}

TEST(ImportSolidUnattended, WritesTheTemplateWithTheImportedShaft) {
  TTempDir dir;
  ASSERT_TRUE(WriteStep(ShaftWithKeyway(), dir.File("shape.stp")));
  ASSERT_TRUE(WriteIges(TurnedShaft(), dir.File("plain.IGES")));
  ASSERT_TRUE(WriteStep(Box(), dir.File("box.step")));
  // The display variables are removed so that no window can open. Each run works in the temporary
  // directory, so the data file lands beside the solid.
  const std::string run =
      "cd '" + dir.Dir() + "' && env -u DISPLAY -u WAYLAND_DISPLAY " + ZOD9_BINARY + " ";
  // The CAD kernel's own trace stays out of standard output.
  const TProgramRun made = RunShell(run + "shape.stp /IMPORT /NOGUI 2>/dev/null");
  // Success means exit code 0 and nothing on standard output.
  ASSERT_EQ(made.exitCode, 0);
  EXPECT_EQ(made.output, "");
  ScriptedUi ui;
  Workspace ws(ui);
  // The written file is read back into a fresh workspace.
  ASSERT_TRUE(ReadDataFile(ws, dir.File("shape.ax9")));
  ASSERT_EQ(ws.model.SectionCount, 7);
  EXPECT_NEAR(static_cast<double>(ws.model.TotalLength), 230, 1e-4);
  // 36 is the chamfer's start (D40 less 2 × 2 mm). Section 2's Rn 2 is the R2 fillet into the
  // shoulder, and section 6's Di0 10 is the blind bore.
  EXPECT_NEAR(static_cast<double>(ws.model.Sections[1].De0), 36, 1e-4);
  EXPECT_NEAR(static_cast<double>(ws.model.Sections[2].Rn), 2, 1e-4);
  EXPECT_NEAR(static_cast<double>(ws.model.Sections[6].Di0), 10, 1e-4);
  EXPECT_EQ(ws.model.PointForces.count, 0);  // the template's empty load lists
  // Nobody to ask: the keyway's zone is taken.
  ASSERT_EQ(ws.model.NotchZones.count, 1);
  EXPECT_NEAR(static_cast<double>(ws.model.NotchZones[1].x1), 70, 1e-4);

  // Without /NOGUI and with an upper-case extension, the import still runs unattended. Standard
  // error is merged so a failure shows the program's output.
  const TProgramRun iges = RunShell(run + "plain.IGES /IMPORT 2>&1");
  ASSERT_EQ(iges.exitCode, 0) << iges.output;
  ASSERT_TRUE(ReadDataFile(ws, dir.File("plain.ax9")));
  EXPECT_EQ(ws.model.SectionCount, 7);
  // The plain turned shaft has no keyway, so no zone is offered or written.
  EXPECT_EQ(ws.model.NotchZones.count, 0);

  // An existing model is never replaced; a box writes nothing.
  const std::string kept = dir.Read("shape.ax9");
  const TProgramRun again = RunShell(run + "shape.stp /IMPORT /NOGUI 2>&1");
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_NE(again.output.find("existe déjà"), std::string::npos) << again.output;
  EXPECT_EQ(dir.Read("shape.ax9"), kept);
  const TProgramRun box = RunShell(run + "box.step /IMPORT /NOGUI 2>&1");
  EXPECT_EQ(box.exitCode, 1);
  EXPECT_NE(box.output.find("Le solide n'a pas d'axe de révolution"), std::string::npos)
      << box.output;
  // A refused box leaves no .ax9 file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.File("box.ax9")));
}

}  // namespace
}  // namespace zod9::test

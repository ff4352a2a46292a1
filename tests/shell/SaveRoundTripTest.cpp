// Saving a model that was only opened and looked at gives back the very
// file it was read from: the calculation, the report and the drawings
// between open and save change nothing that is stored.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "model/DataFileTestSupport.h"
#include "model/DataFileWriter.h"
#include "platform/ScriptedUi.h"
#include "shell/DataFiles.h"
#include "shell/MainCommands.h"
#include "shell/MainMenu.h"
#include "shell/Workspace.h"
#include "shell/edit/MaterialChoice.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

std::string BuiltDataDir() {
  return (std::filesystem::path(ZOD9_BINARY).parent_path() / "data").string() + "/";
}

// The bearings' blocks carry the results of the last run; everything else
// in the file is the user's.
TShaftModel WithoutBearingResults(TShaftModel m) {
  for (int k = 1; k <= kSupportCount; ++k) {
    TRollingBearing& b = m.Supports.Bearings[k];
    for (Real* r : {&b.X, &b.Y, &b.P, &b.P0, &b.L10, &b.Frm, &b.FaPerm, &b.S, &b.S0, &b.Nu1, &b.NuB,
                    &b.Kappa, &b.Lna})
      *r = 0;
    if (b.A23Mode == 1) b.a23 = 0;
  }
  return m;
}

std::string Written(const Workspace& ws) {
  std::ostringstream out;
  WriteDataFile(out, WithoutBearingResults(ws.model), ws.documentation, ws.settings);
  return out.str();
}

// Open, report, drawing, overview, save: the file keeps every entry as it
// was read (the bearings' results are those of the run), and a second round
// gives the same bytes again.
TEST(SaveRoundTrip, ViewingAndSavingChangesNoEntryOfTheShippedExamples) {
  const char* const examples[] = {"cantilever.ax9", "fan_shaft_with_masses.ax9",
                                  "gearbox_input_shaft.ax9", "line_shaft_three_supports.ax9",
                                  "stepped_hollow_shaft.ax9"};
  for (const char* example : examples) {
    test::TTempDir dir;
    const std::string path = dir.File(example);
    std::filesystem::copy_file(std::string(ZOD9_DATA_DIR) + "/examples/" + example, path);
    auto openViewAndSave = [&dir, &path, example](Workspace& ws, ScriptedUi& ui) {
      ws.settings.DbfDir = BuiltDataDir();
      ws.settings.TempDir = dir.Dir();
      ui.QueueFile(path);
      RunMenuCommand(ws, *FindMenuItem("mi_fileOpen"));
      EXPECT_FALSE(ws.model.Modified) << example;
      for (const char* item : {"mi_viewStandard", "mi_viewwelle", "mi_viewquick"})
        RunMenuCommand(ws, *FindMenuItem(item));
      EXPECT_TRUE(ws.model.ResultsValid) << example;
      RunMenuCommand(ws, *FindMenuItem("mi_fileSave"));
      return dir.Read(example);
    };
    ScriptedUi ui0;
    Workspace original{ui0};
    original.settings.DbfDir = BuiltDataDir();
    ASSERT_TRUE(ReadDataFile(original, path)) << example;

    ScriptedUi ui1;
    Workspace first{ui1};
    const std::string once = openViewAndSave(first, ui1);
    ScriptedUi ui2;
    Workspace saved{ui2};
    saved.settings.DbfDir = BuiltDataDir();
    ASSERT_TRUE(ReadDataFile(saved, path)) << example;
    EXPECT_EQ(test::FirstDifference(WithoutBearingResults(original.model), original.documentation,
                                    WithoutBearingResults(saved.model), saved.documentation),
              "")
        << example;
    EXPECT_TRUE(Written(saved) == Written(original)) << example;

    ScriptedUi ui3;
    Workspace second{ui3};
    const std::string twice = openViewAndSave(second, ui3);
    EXPECT_TRUE(twice == once) << example << ": a second save changed the file";
  }
}

// A material taken from the list keeps its whole name, condition included,
// through a save and a read.
TEST(SaveRoundTrip, AListMaterialKeepsItsWholeName) {
  test::TTempDir dir;
  ScriptedUi ui;
  Workspace ws{ui};
  ws.settings.DbfDir = BuiltDataDir();
  ws.settings.TempDir = dir.Dir();
  ws.model.Settings.StressMode = 1;
  ui.QueueChoice(1);  // "choisir les charactéristiques de materiau de la liste"
  ui.QueueBrowse(12);
  ui.QueueForm([](Ui::TForm&) { return true; });  // the review, unchanged
  ChooseMaterial(ws);
  ASSERT_EQ(ws.model.Material.Name, "42CrMo4 +QT");
  ASSERT_TRUE(WriteDataFile(ws, dir.File("material.ax9")));
  Workspace back{ui};
  back.settings.DbfDir = BuiltDataDir();
  ASSERT_TRUE(ReadDataFile(back, dir.File("material.ax9")));
  EXPECT_EQ(back.model.Material.Name, "42CrMo4 +QT");
  EXPECT_EQ(back.model.Material.Rm, 1100);
}

}  // namespace
}  // namespace zod9

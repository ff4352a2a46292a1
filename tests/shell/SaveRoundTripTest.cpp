// Saving a model that was only opened and looked at gives back the very
// file it was read from: the calculation, the report and the drawings
// between open and save change nothing that is stored.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/ScriptedUi.h"
#include "shell/DataFiles.h"
#include "shell/MainCommands.h"
#include "shell/MainMenu.h"
#include "shell/Workspace.h"
#include "shell/edit/MaterialChoice.h"
#include "support/ExampleRun.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

// The first line where two texts differ, for the failure message.
std::string FirstDifferentLine(const std::string& a, const std::string& b) {
  std::istringstream x(a), y(b);
  std::string lx, ly;
  for (int line = 1;; ++line) {
    const bool more = static_cast<bool>(std::getline(x, lx));
    if (more != static_cast<bool>(std::getline(y, ly)))
      return "line " + std::to_string(line) + ": one file ends";
    if (!more) return "none";
    if (lx != ly) return "line " + std::to_string(line) + ": \"" + lx + "\" / \"" + ly + "\"";
  }
}

// Open and save, and open, report, draw, overview and save: each gives back
// the shipped file byte for byte (the bearings' blocks carry the results of
// the last run, which the shipped files hold).
TEST(SaveRoundTrip, SavingAnUnchangedExampleGivesBackItsBytes) {
  const char* const examples[] = {"cantilever.ax9", "fan_shaft_with_masses.ax9",
                                  "gearbox_input_shaft.ax9", "line_shaft_three_supports.ax9",
                                  "stepped_hollow_shaft.ax9"};
  for (const bool view : {false, true}) {
    for (const char* example : examples) {
      test::TTempDir dir;
      const std::string path = dir.File(example);
      std::filesystem::copy_file(std::string(ZOD9_DATA_DIR) + "/examples/" + example, path);
      const std::string shipped = dir.Read(example);
      ScriptedUi ui;
      Workspace ws{ui};
      ws.settings.DbfDir = test::kBuiltData;
      ws.settings.TempDir = dir.Dir();
      ui.QueueFile(path);
      RunMenuCommand(ws, *FindMenuItem("mi_fileOpen"));
      EXPECT_FALSE(ws.model.Modified) << example;
      if (view) {
        for (const char* item : {"mi_viewStandard", "mi_viewwelle", "mi_viewquick"})
          RunMenuCommand(ws, *FindMenuItem(item));
        EXPECT_TRUE(ws.model.ResultsValid) << example;
      }
      RunMenuCommand(ws, *FindMenuItem("mi_fileSave"));
      const std::string saved = dir.Read(example);
      EXPECT_TRUE(saved == shipped) << example << (view ? " viewed" : "") << ", first difference "
                                    << FirstDifferentLine(shipped, saved);
    }
  }
}

// A material taken from the list keeps its whole name, condition included,
// through a save and a read.
TEST(SaveRoundTrip, AListMaterialKeepsItsWholeName) {
  test::TTempDir dir;
  ScriptedUi ui;
  Workspace ws{ui};
  ws.settings.DbfDir = test::kBuiltData;
  ws.settings.TempDir = dir.Dir();
  ws.model.Settings.StressMode = 1;
  ui.QueueChoice(1);  // "choisir les charactéristiques de materiau de la liste"
  ui.QueueBrowse(12);
  ui.QueueForm([](Ui::TForm&) { return true; });  // the review, unchanged
  ChooseMaterial(ws);
  ASSERT_EQ(ws.model.Material.Name, "42CrMo4 +QT");
  ASSERT_TRUE(WriteDataFile(ws, dir.File("material.ax9")));
  Workspace back{ui};
  back.settings.DbfDir = test::kBuiltData;
  ASSERT_TRUE(ReadDataFile(back, dir.File("material.ax9")));
  EXPECT_EQ(back.model.Material.Name, "42CrMo4 +QT");
  EXPECT_EQ(back.model.Material.Rm, 1100);
}

}  // namespace
}  // namespace zod9

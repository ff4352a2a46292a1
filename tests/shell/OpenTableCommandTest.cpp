// File "Opentable": the data files of the file directory as rows of a table.

#include <gtest/gtest.h>

#include <filesystem>

#include "db/TableAccess.h"
#include "platform/ScriptedUi.h"
#include "shell/OpenTableCommand.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

TEST(OpenTableCommandTest, EveryDataFileIsARowAndThePickedOneIsRead) {
  test::TTempDir dir;
  namespace fs = std::filesystem;
  for (const char* name : {"cantilever.ax9", "gearbox_input_shaft.ax9"})
    fs::copy_file(std::string(ZOD9_DATA_DIR) + "/examples/" + name, dir.File(name));
  dir.Write("notes.txt", "not a model");
  dir.Write("broken.ax9", "no data file at all");
  fs::create_directory(dir.File("tmp"));
  ScriptedUi ui;
  Workspace ws{ui};
  ws.shell.fileDirectory = dir.Dir();
  ws.settings.TempDir = dir.File("tmp");
  ws.shell.currentFileName = "before";

  std::vector<std::string> titles, first, second;
  int rows = 0;
  ui.QueueBrowseScript([&](const Ui::TTableBrowse& b) -> std::optional<int> {
    titles = b.columnTitles;
    rows = b.rowCount();
    first = b.row(b.recordAt(1));
    second = b.row(b.recordAt(2));
    return b.recordAt(2);
  });
  // The table comes back after the file was read; Esc ends the command.
  ui.QueueBrowse(std::nullopt);
  OpenModelFromTable(ws);

  ASSERT_EQ(titles.size(), 18u);
  EXPECT_EQ(titles[1], "Date  y/m/d");
  EXPECT_EQ(titles[7], "l [mm]");
  EXPECT_EQ(titles[17], "complex");
  EXPECT_EQ(rows, 2);  // the file that is no data file is left out
  EXPECT_EQ(first[0].substr(0, 14), "cantilever.ax9");
  EXPECT_EQ(second[0].substr(0, 23), "gearbox_input_shaft.ax9");
  EXPECT_EQ(ui.browseRequests.size(), 2u);
  EXPECT_EQ(ws.shell.currentFileName, "gearbox_input_shaft");
  EXPECT_EQ(ws.shell.recentFiles[1], dir.File("gearbox_input_shaft.ax9"));
  EXPECT_FALSE(ws.model.Modified);
  EXPECT_FALSE(TableOpen(ws.table));
  EXPECT_TRUE(fs::is_empty(dir.File("tmp")));
}

}  // namespace
}  // namespace zod9

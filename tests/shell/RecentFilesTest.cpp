/*
 * Tests the recent-files list in ws.shell.recentFiles, where slot 0 is left out and slots 1 to 4
 * hold paths with the newest first. The tests cover adding and moving entries, writing the list to
 * the configuration file and reading it back, the menu captions, and opening an entry. Fixture
 * tests keep the configuration file in a temporary directory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ScriptedUi.h"
#include "shell/RecentFiles.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

struct RecentFilesTest : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  test::TTempDir dir;

  void SetUp() override { ws.settings.ConfigDir = dir.Dir(); }
  // Slot 0 is skipped, so this gives the four entries as the menu numbers them.
  std::vector<std::string> Entries() const {
    return {ws.shell.recentFiles.begin() + 1, ws.shell.recentFiles.end()};
  }
};

TEST_F(RecentFilesTest, AddingMovesAnEqualEntryToTheTop) {
  for (const char* path : {"/d/a.ax9", "/d/b.ax9", "/d/c.ax9"}) AddRecentPath(ws, path);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"/d/c.ax9", "/d/b.ax9", "/d/a.ax9", ""}));
  // Paths are compared without regard to letter case, so the old entry is moved to the top with
  // the new spelling instead of being added twice.
  AddRecentPath(ws, "/D/A.AX9");  // letter case ignored
  EXPECT_EQ(Entries(), (std::vector<std::string>{"/D/A.AX9", "/d/c.ax9", "/d/b.ax9", ""}));
  AddRecentPath(ws, "/d/e.ax9");
  // A fifth distinct path pushes the oldest, /d/b.ax9, off the end of the four slots.
  AddRecentPath(ws, "/d/f.ax9");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"/d/f.ax9", "/d/e.ax9", "/D/A.AX9", "/d/c.ax9"}));
  ws.shell.fileDirectory = "/d/";
  ws.shell.currentFileName = "e";
  // The path is the directory plus the current name plus ".ax9", here "/d/" + "e" gives
  // "/d/e.ax9". The second call only finds it already at the top.
  AddCurrentToRecent(ws);
  AddCurrentToRecent(ws);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"/d/e.ax9", "/d/f.ax9", "/D/A.AX9", "/d/c.ax9"}));
}

TEST_F(RecentFilesTest, WrittenAndReadBack) {
  ws.shell.fileDirectory = "/work/shafts/";
  AddRecentPath(ws, "/work/shafts/one.ax9");
  AddRecentPath(ws, "/work/shafts/two.ax9");
  ASSERT_TRUE(WriteRecentFiles(ws));
  // The file is named after the configuration name ("ax9.cff"). Its first line holds the session
  // directory, followed by the four entries, including empty ones, each ending with CR LF.
  EXPECT_EQ(
      dir.Read("ax9.cff"),
      "ax9\t Session /work/shafts/\r\n/work/shafts/two.ax9\r\n/work/shafts/one.ax9\r\n\r\n\r\n");
  Workspace other(ui);
  other.settings.ConfigDir = dir.Dir();
  ReadRecentFiles(other);
  EXPECT_EQ(other.shell.recentFiles, ws.shell.recentFiles);

  // The list follows the configuration name; a missing file gives an empty list.
  other.settings.ConfigName = "werk";
  ReadRecentFiles(other);
  EXPECT_EQ(other.shell.recentFiles[1], "");
}

TEST_F(RecentFilesTest, ShortAndGarbledFilesAreReadAsFarAsTheyGo) {
  dir.Write("ax9.cff", "ax9\t Session x\n/a.ax9");
  ReadRecentFiles(ws);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"/a.ax9", "", "", ""}));
  // The first line is taken as the header whatever its bytes. The next line's bytes become the
  // entry unchanged.
  dir.Write("ax9.cff", std::string("\0\xff\r\n\x01\x02", 6));
  ReadRecentFiles(ws);
  EXPECT_EQ(ws.shell.recentFiles[1], "\x01\x02");
}

// The limit is 50 characters: a 49-character path is shown whole. At 50, everything between the
// first and last separator becomes "...", and "&n " puts the menu's access key before it.
TEST(RecentCaption, PathsOf50CharactersAndMoreAreShortened) {
  const std::string p49 = "C:\\" + std::string(36, 'a') + "\\shaft.ax9";
  const std::string p50 = "C:\\" + std::string(37, 'a') + "\\shaft.ax9";
  ASSERT_EQ(p49.size(), 49u);
  ASSERT_EQ(p50.size(), 50u);
  EXPECT_EQ(RecentCaption(1, p49), "&1 " + p49);
  EXPECT_EQ(RecentCaption(2, p50), "&2 C:\\...\\shaft.ax9");
  const std::string unix50 = "/home/" + std::string(34, 'u') + "/shaft.ax9";
  ASSERT_EQ(unix50.size(), 50u);
  EXPECT_EQ(RecentCaption(3, unix50), "&3 /.../shaft.ax9");
  // A path without a separator cannot be shortened and stays whole even at 60 characters.
  const std::string noSeparator(60, 'n');
  EXPECT_EQ(RecentCaption(4, noSeparator), "&4 " + noSeparator);
}

// An empty list hides the separator and all four items; one entry shows the separator and only
// item 1.
TEST_F(RecentFilesTest, MenuHidesUnusedEntries) {
  TRecentMenu menu = RecentMenu(ws);
  EXPECT_FALSE(menu.separatorVisible);
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(menu.visible[k]);
  AddRecentPath(ws, "/a.ax9");
  menu = RecentMenu(ws);
  EXPECT_TRUE(menu.separatorVisible);
  EXPECT_TRUE(menu.visible[1]);
  EXPECT_FALSE(menu.visible[2]);
  EXPECT_EQ(menu.captions[1], "&1 /a.ax9");
}

// Entry 2 is the older gone.ax9, which does not exist. Opening it fails, reports an error, and
// removes it from the list, so here.ax9 moves up with nothing behind it.
TEST_F(RecentFilesTest, OpeningAMissingEntryRemovesIt) {
  AddRecentPath(ws, dir.File("gone.ax9"));
  AddRecentPath(ws, dir.File("here.ax9"));
  EXPECT_FALSE(OpenRecentFile(ws, 2));
  EXPECT_EQ(Entries(), (std::vector<std::string>{dir.File("here.ax9"), "", "", ""}));
  EXPECT_EQ(ui.Boxes(TBoxKind::Error),
            std::vector<std::string>{"File " + dir.File("gone.ax9") + " not found !"});
}

TEST_F(RecentFilesTest, OpeningAnEntryReadsItAndPutsItFirst) {
  const std::string older = dir.File("older.ax9");
  std::filesystem::copy_file(std::string(ZOD9_DATA_DIR) + "/examples/cantilever.ax9", older);
  AddRecentPath(ws, older);
  AddRecentPath(ws, dir.File("newer.ax9"));
  ws.model.Modified = true;
  // A modified model makes the open ask first; Yes lets the previous data go.
  ui.QueueAnswer(TAnswer::Yes);  // "Annuler la donnée précédente ?"
  EXPECT_TRUE(OpenRecentFile(ws, 2));
  EXPECT_GT(ws.model.SectionCount, 0);
  EXPECT_EQ(ws.shell.currentFileName, "older");
  EXPECT_EQ(ws.shell.fileDirectory, dir.Dir());
  EXPECT_FALSE(ws.model.Modified);
  // The opened file moves to the top, and the entry that was first moves down to slot 2.
  EXPECT_EQ(ws.shell.recentFiles[1], older);
  EXPECT_EQ(ws.shell.recentFiles[2], dir.File("newer.ax9"));
  EXPECT_EQ(ui.windowTitle, "AX9+     calcul d'arbre  -  older.ax9");
}

TEST_F(RecentFilesTest, AnUnreadableEntryKeepsTheCurrentName) {
  AddRecentPath(ws, dir.Write("damaged.ax9", "garbage"));
  ws.shell.currentFileName = "welle";
  ws.shell.fileDirectory = "/work/";
  // The file exists but cannot be read as a model, so the current name, directory and window title
  // stay as they were.
  EXPECT_FALSE(OpenRecentFile(ws, 1));
  EXPECT_EQ(ws.shell.currentFileName, "welle");
  EXPECT_EQ(ws.shell.fileDirectory, "/work/");
  EXPECT_EQ(ui.windowTitle, "AX9+     calcul d'arbre  -  welle.ax9");
}

TEST_F(RecentFilesTest, CancelledSaveQuestionOpensNothing) {
  AddRecentPath(ws, dir.Write("a.ax9", "model"));
  ws.model.Modified = true;
  // No to the question aborts the open and sets AbortFlag; the model keeps its unsaved changes.
  ui.QueueAnswer(TAnswer::No);
  EXPECT_FALSE(OpenRecentFile(ws, 1));
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_TRUE(ws.model.Modified);
}

}  // namespace
}  // namespace zod9

/*
 * Tests the shell's current-file commands against a ScriptedUi: the window title, the save
 * question before data is dropped, storing under a name or through the save dialog, archive mode,
 * and the reset menu. Answers queued on the UI are consumed by the next question in order. The UI
 * also records each question it showed, and the tests check that record afterwards. SetUp points
 * the file directory at a temporary directory, so stored files can be checked on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ScriptedUi.h"
#include "shell/CurrentFile.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

// ws is built from ui, and members are initialised in declaration order, so ui must stay declared
// before ws.
struct CurrentFileTest : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  test::TTempDir dir;

  // Runs before each test, so bare names such as "welle" resolve into the temporary directory.
  void SetUp() override { ws.shell.fileDirectory = dir.Dir(); }
  // Only a regular file counts, so the directory created in the store-failure test reads as not
  // stored.
  static bool Stored(const std::string& path) { return std::filesystem::is_regular_file(path); }
};

TEST_F(CurrentFileTest, WindowTitle) {
  EXPECT_EQ(WindowTitle(ws), "AX9+     calcul d'arbre");
  ws.shell.currentFileName = "welle";
  // A name without an extension gets ".ax9" appended; the next case shows that a name with its own
  // extension is kept as is.
  EXPECT_EQ(WindowTitle(ws), "AX9+     calcul d'arbre  -  welle.ax9");
  ws.shell.currentFileName = "test.edi";
  EXPECT_EQ(WindowTitle(ws), "AX9+     calcul d'arbre  -  test.edi");
  UpdateWindowTitle(ws);
  EXPECT_EQ(ui.windowTitle, "AX9+     calcul d'arbre  -  test.edi");
}

TEST_F(CurrentFileTest, SaveQuestionWithAName) {
  ws.shell.currentFileName = "welle";
  struct Case {
    TAnswer answer;
    size_t writes;
    bool modified, aborted;
  };
  // Yes stores the file and clears Modified; No drops the changes without writing; Cancel keeps
  // Modified and sets AbortFlag.
  const Case cases[] = {
      {TAnswer::Yes, 1, false, false},
      {TAnswer::No, 0, false, false},
      {TAnswer::Cancel, 0, true, true},
  };
  for (const Case& c : cases) {
    // The file is removed first so that a file written by an earlier Yes case is not counted as a
    // write for the next case.
    std::filesystem::remove(dir.File("welle.ax9"));
    // Both flags are reset, because Cancel sets AbortFlag and Yes or No clears Modified.
    ws.messages.AbortFlag = false;
    ws.model.Modified = true;
    ui.QueueAnswer(c.answer);
    SaveQuestion(ws);
    EXPECT_EQ(Stored(dir.File("welle.ax9")) ? 1u : 0u, c.writes);
    EXPECT_EQ(ws.model.Modified, c.modified);
    EXPECT_EQ(ws.messages.AbortFlag, c.aborted);
  }
  EXPECT_EQ(ui.Entries("ask")[0].text, "Enregistrer le fichier (" + dir.Dir() + "welle.ax9) ?");
  // Storing from the save question replaces the file without asking again.
  EXPECT_EQ(ui.Entries("ask").size(), 3u);
}

TEST_F(CurrentFileTest, SaveQuestionNamesTheCommandLineFileAsGiven) {
  ws.shell.currentFileName = "shafts/test.ax9";
  // A file opened from the command line is named in the question exactly as given, without the
  // file directory in front.
  ws.shell.openedFromCommandLine = true;
  ws.model.Modified = true;
  ui.QueueAnswer(TAnswer::No);
  SaveQuestion(ws);
  EXPECT_EQ(ui.Entries("ask")[0].text, "Enregistrer le fichier (shafts/test.ax9) ?");
}

TEST_F(CurrentFileTest, SaveQuestionWhenTheStoreFailsKeepsTheModel) {
  ws.shell.currentFileName = "welle";
  ws.model.Modified = true;
  // A directory at the target path makes the store fail, and the answer then behaves like Cancel.
  std::filesystem::create_directory(dir.File("welle.ax9"));  // cannot be replaced by a file
  ui.QueueAnswer(TAnswer::Yes);
  SaveQuestion(ws);
  EXPECT_TRUE(ws.model.Modified);
  EXPECT_TRUE(ws.messages.AbortFlag);
}

// With no file name, the question asks whether to discard the data: No aborts, and Yes clears
// Modified without storing.
TEST_F(CurrentFileTest, SaveQuestionWithoutAName) {
  ws.model.Modified = true;
  ui.QueueAnswer(TAnswer::No);
  SaveQuestion(ws);
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_EQ(ui.Entries("ask")[0].text, "Annuler la donnée précédente ?");
  ws.messages.AbortFlag = false;
  ui.QueueAnswer(TAnswer::Yes);
  SaveQuestion(ws);
  EXPECT_FALSE(ws.model.Modified);
  EXPECT_FALSE(ws.messages.AbortFlag);
  // Unmodified: no question at all.
  SaveQuestion(ws);
  EXPECT_EQ(ui.Entries("ask").size(), 2u);
}

TEST_F(CurrentFileTest, ArchiveModeProtectsTheCommandLineFile) {
  ws.settings.ArchiveMode = true;
  ws.shell.openedFromCommandLine = true;
  ws.shell.currentFileName = "test.ax9";
  ws.model.Modified = true;
  // In archive mode the changes are dropped without any question, and storing under another name
  // is refused with an error box.
  SaveQuestion(ws);
  EXPECT_FALSE(ws.model.Modified);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_FALSE(StoreUnderName(ws, "other"));
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_EQ(ui.Boxes(TBoxKind::Error),
            std::vector<std::string>{"Cette option n'est pas valable en mode archivage."});
  ws.messages.AbortFlag = false;
  EXPECT_TRUE(StoreUnderName(ws, "actuel"));
  EXPECT_TRUE(Stored(dir.File("actuel.ax9")));
  EXPECT_FALSE(Stored(dir.File("other.ax9")));
}

TEST_F(CurrentFileTest, StoringUnderAGivenName) {
  EXPECT_TRUE(StoreUnderName(ws, "welle"));
  // A full path that already has an extension is stored exactly at that path.
  EXPECT_TRUE(StoreUnderName(ws, dir.File("x.dat")));
  EXPECT_TRUE(Stored(dir.File("welle.ax9")));
  EXPECT_TRUE(Stored(dir.File("x.dat")));

  // An existing file asks before it is replaced; No stores nothing.
  dir.Write("welle.ax9", "old");
  ui.QueueAnswer(TAnswer::No);
  EXPECT_FALSE(StoreUnderName(ws, "welle"));
  EXPECT_EQ(dir.Read("welle.ax9"), "old");
  EXPECT_EQ(ui.Entries("ask")[0].text, dir.File("welle.ax9") + " Existe déjà.   Titre ?");
}

TEST_F(CurrentFileTest, StoringThroughTheSaveDialog) {
  ws.model.Modified = true;
  ui.QueueFile(std::nullopt);
  // An empty name opens the save dialog, and a cancelled dialog (nullopt) returns false and sets
  // AbortFlag.
  EXPECT_FALSE(StoreUnderName(ws, ""));
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_EQ(ui.Entries("save")[0].text, dir.Dir() + "|*.ax9|*.ax9");

  ws.messages.AbortFlag = false;
  test::TTempDir other;
  // Choosing a file in another directory moves fileDirectory there and keeps the base name without
  // its extension.
  ui.QueueFile(other.File("neu"));
  EXPECT_TRUE(StoreUnderName(ws, ""));
  EXPECT_TRUE(Stored(other.File("neu.ax9")));
  EXPECT_EQ(ws.shell.fileDirectory, other.Dir());
  EXPECT_EQ(ws.shell.currentFileName, "neu");
  EXPECT_FALSE(ws.model.Modified);
}

TEST_F(CurrentFileTest, ResetChoice) {
  struct Case {
    int choice;
    int sections, forces;
    bool resultsKept;
  };
  // Choice 1 clears the forces, 2 clears the geometry, and 3 clears both; 4, and 0 from a
  // cancelled list, keep everything.
  for (const Case c : {Case{1, 2, 0, false}, Case{2, 0, 1, false}, Case{3, 0, 0, false},
                       Case{4, 2, 1, true}, Case{0, 2, 1, true}}) {
    ws.messages.AbortFlag = false;
    ws.model.SectionCount = 2;
    ws.model.PointForces.count = 1;
    ws.model.ResultsValid = true;
    ui.QueueChoice(c.choice);
    ResetChoice(ws);
    EXPECT_EQ(ws.model.SectionCount, c.sections) << c.choice;
    EXPECT_EQ(ws.model.PointForces.count, c.forces) << c.choice;
    // Every reset that changes the model makes the next report calculate again.
    EXPECT_EQ(ws.model.ResultsValid, c.resultsKept) << c.choice;
  }
  EXPECT_EQ(ui.lastItems,
            (std::vector<std::string>{"Effacier toutes les charges", "effacier géometrie d'arbre",
                                      "effacier charge et géometrie", "ne rien effacier .."}));
  EXPECT_EQ(ui.Entries("select")[0].text, "Remettre quoi ?");
}

}  // namespace
}  // namespace zod9

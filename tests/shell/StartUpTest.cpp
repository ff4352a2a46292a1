/*
 * Exercises the program's start and close: how StartProgram picks the start model from a template
 * in the data directory, which answers the user-directory prompt accepts or refuses, an unknown
 * switch ending the start early, CloseRequest deleting only this run's block files, and
 * RemoveScratchOfEndedRuns clearing scratch left by processes that have ended. Each test gets a
 * fresh scripted UI and a workspace bound to it, with a new temporary directory set as the data
 * directory in SetUp before the test body runs.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/Paths.h"
#include "base/SafeFile.h"
#include "cad/BlockReader.h"
#include "platform/ScriptedUi.h"
#include "shell/StartUp.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

struct StartUpTest : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  test::TTempDir dataDir;

  void SetUp() override { ws.settings.DataDir = dataDir.Dir(); }
};

TEST_F(StartUpTest, TemplateBecomesTheUnnamedStartModel) {
  // With the template in the data directory the start loads it as an unnamed model, even though
  // the arguments name another file: no file name, the data directory as file directory, and a
  // title without a name.
  std::filesystem::copy_file(std::string(ZOD9_DATA_DIR) + "/examples/cantilever.ax9",
                             dataDir.File("null.ax9"));
  const TStartResult result = StartProgram(ws, {"welle.ax9", "/E"});
  EXPECT_FALSE(result.endProgram);
  EXPECT_GT(ws.model.SectionCount, 0);
  EXPECT_EQ(ws.shell.fileDirectory, dataDir.Dir());
  EXPECT_EQ(ws.shell.currentFileName, "");
  EXPECT_EQ(ui.windowTitle, "AX9+     calcul d'arbre");
}

TEST_F(StartUpTest, WithoutTemplateTheNamedFileStays) {
  // Without the template the model stays empty, and the named file is kept and shown in the title.
  StartProgram(ws, {"welle.ax9", "/E"});
  EXPECT_EQ(ws.model.SectionCount, 0);
  EXPECT_EQ(ws.shell.currentFileName, "welle.ax9");
  EXPECT_EQ(ui.windowTitle, "AX9+     calcul d'arbre  -  welle.ax9");
}

TEST_F(StartUpTest, UserDirectoryBelowTheDataDirectory) {
  // The entered name must be an existing folder below the data directory; it is stored relative,
  // with a trailing slash.
  std::filesystem::create_directory(dataDir.File("anna"));
  ws.settings.EnterPassword = true;
  ui.QueueText("anna");
  EXPECT_TRUE(AskUserDirectory(ws));
  EXPECT_EQ(ws.shell.fileDirectory, "anna/");
  EXPECT_EQ(ui.Entries("text")[0].text, "entrer le mot de passe ...");

  struct Case {
    std::optional<std::string> answer;
    bool message;
  };
  // A cancel refuses without a box; each other answer (empty, parent references, a backslash, a
  // drive-like prefix, a folder that does not exist, an absolute path) gives one error box.
  const Case refused[] = {{std::nullopt, false}, {"", true},    {"..", true},    {"\\", true},
                          {"c:x", true},         {"bob", true}, {"../..", true}, {"/etc", true}};
  for (const Case& c : refused) {
    ui.shown.clear();
    // Reset before each case so that no case inherits the flag from the one before.
    ws.messages.AbortFlag = false;
    ui.QueueText(c.answer);
    EXPECT_FALSE(AskUserDirectory(ws)) << c.answer.value_or("(cancel)");
    EXPECT_EQ(ui.Boxes(TBoxKind::Error).size(), c.message ? 1u : 0u);
  }
  // The shown boxes were cleared at each case, so only the last refusal's box is left.
  EXPECT_EQ(ui.Boxes(TBoxKind::Error)[0], "Mot de passe non valide /etc !");
}

TEST_F(StartUpTest, CancelledUserDirectoryEndsTheProgram) {
  ws.settings.EnterPassword = true;
  // No answer is queued for the prompt, and the start must end the program.
  const TStartResult result = StartProgram(ws, {});
  EXPECT_TRUE(result.endProgram);
}

// An unknown switch stops the start before the configuration is read, with
// the list of modes.
TEST_F(StartUpTest, UnknownSwitchStopsBeforeTheConfiguration) {
  const TStartResult result = StartProgram(ws, {"t.dxf", "/EXPORT", "/NOGUI"});
  EXPECT_TRUE(result.endProgram);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.failure, "/EXPORT : param\x8Atre inconnu");
  // An empty StartDir shows that the configuration was never read; the error box carries the usage
  // line.
  EXPECT_TRUE(ws.settings.StartDir.empty());
  const auto errors = ui.Boxes(TBoxKind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("zod9 Filename /JSON [/NOGUI]"), std::string::npos);
  EXPECT_EQ(ws.shell.currentFileName, "");
}

TEST_F(StartUpTest, CloseRequestDeletesOnlyTheRunsOwnBlockFiles) {
  test::TTempDir temp;
  ws.settings.TempDir = temp.Dir();
  // The user's logo blocks and another copy's bearing block stay.
  for (const char* name : {"$logo_1.dx$", "$LOGO_2.dx$", "$LAGER_A.dx$", "keep.dx$"}) {
    temp.Write(name, "x");
  }
  // This run's block file has a path of its own, apart from the file of the same block name
  // already in the temporary directory, which stands for another copy's.
  const std::string own = OwnBlockFilePath(ws, "LAGER_A");
  std::ofstream(own) << "  0\r\nEOF\r\n";
  ws.model.Modified = true;
  ui.QueueAnswer(TAnswer::No);  // keep the unnamed model: the window stays
  EXPECT_FALSE(CloseRequest(ws));
  EXPECT_TRUE(std::filesystem::exists(own));
  ui.QueueAnswer(TAnswer::Yes);
  EXPECT_TRUE(CloseRequest(ws));
  EXPECT_FALSE(std::filesystem::exists(own));
  for (const char* name : {"$logo_1.dx$", "$LOGO_2.dx$", "$LAGER_A.dx$", "keep.dx$"}) {
    EXPECT_TRUE(std::filesystem::exists(temp.File(name))) << name;
  }
  EXPECT_EQ(ui.statusTexts.back(), "Supprimer les fichiers temporaires ...");
}

// Each start removes what killed runs left in the temporary directory and
// in this user's folder inside it.
TEST_F(StartUpTest, StartRemovesTheScratchOfEndedRuns) {
  test::TTempDir temp;
  ws.settings.TempDir = temp.Dir();
  const std::string own = PrivateTemporaryDirectory(temp.Dir());
  ASSERT_NE(own, temp.Dir());
  // A child process creates the scratch files and leaves with _exit, so their creator has ended by
  // the time the parent cleans up; waitpid makes sure of that.
  const pid_t child = fork();
  if (child == 0) {
    int error = 0;
    CreateScratchFile(temp.Dir(), "outwin.", ".txt", error);
    CreateScratchFile(own, "import-", ".ax9", error);
    _exit(0);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  temp.Write("keep.txt", "x");
  ASSERT_EQ(std::distance(std::filesystem::directory_iterator(own), {}), 1);
  RemoveScratchOfEndedRuns(ws.settings);
  EXPECT_TRUE(std::filesystem::is_empty(own));
  // What remains is keep.txt and the user's folder, now empty; the top-level scratch file is gone
  // as well.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Dir()), {}), 2);  // keep, own

  // The user's folder is the default temporary directory itself: nothing
  // is nested in it, and its scratch goes as well.
  EXPECT_EQ(PrivateTemporaryDirectory(own), own);
  EXPECT_EQ(PrivateTemporaryDirectoryName(own), own);
  // Changing the last character before the trailing slash gives a folder that is not the user's,
  // so a private folder is named inside it.
  const std::string named = own.substr(0, own.size() - 1) + "x/";  // not the user's folder
  EXPECT_NE(PrivateTemporaryDirectoryName(named), named);
  // A second round with the user's folder itself as the temporary directory: its scratch must go
  // as well.
  ws.settings.TempDir = own;
  const pid_t second = fork();
  if (second == 0) {
    int error = 0;
    CreateScratchFile(own, "geometry-", ".xlsx", error);
    _exit(0);
  }
  ASSERT_GT(second, 0);
  ASSERT_EQ(waitpid(second, &status, 0), second);
  ASSERT_FALSE(std::filesystem::is_empty(own));
  RemoveScratchOfEndedRuns(ws.settings);
  EXPECT_TRUE(std::filesystem::is_empty(own));
}

}  // namespace
}  // namespace zod9

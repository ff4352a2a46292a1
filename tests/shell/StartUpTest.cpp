#include <gtest/gtest.h>

#include <filesystem>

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
  StartProgram(ws, {"welle.ax9", "/E"});
  EXPECT_EQ(ws.model.SectionCount, 0);
  EXPECT_EQ(ws.shell.currentFileName, "welle.ax9");
  EXPECT_EQ(ui.windowTitle, "AX9+     calcul d'arbre  -  welle.ax9");
}

TEST_F(StartUpTest, UserDirectoryBelowTheDataDirectory) {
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
  const Case refused[] = {{std::nullopt, false}, {"", true},    {"..", true},    {"\\", true},
                          {"c:x", true},         {"bob", true}, {"../..", true}, {"/etc", true}};
  for (const Case& c : refused) {
    ui.shown.clear();
    ws.messages.AbortFlag = false;
    ui.QueueText(c.answer);
    EXPECT_FALSE(AskUserDirectory(ws)) << c.answer.value_or("(cancel)");
    EXPECT_EQ(ui.Boxes(TBoxKind::Error).size(), c.message ? 1u : 0u);
  }
  EXPECT_EQ(ui.Boxes(TBoxKind::Error)[0], "Mot de passe non valide /etc !");
}

TEST_F(StartUpTest, CancelledUserDirectoryEndsTheProgram) {
  ws.settings.EnterPassword = true;
  const TStartResult result = StartProgram(ws, {});
  EXPECT_TRUE(result.endProgram);
}

TEST_F(StartUpTest, CloseRequestDeletesTemporaryDrawingFiles) {
  test::TTempDir temp;
  ws.settings.TempDir = temp.Dir();
  temp.Write("$welle.dx$", "x");
  temp.Write("$.dx$", "x");
  temp.Write("keep.dx$", "x");
  temp.Write("$keep.dxf", "x");
  ws.model.Modified = true;
  ui.QueueAnswer(TAnswer::No);  // keep the unnamed model: the window stays
  EXPECT_FALSE(CloseRequest(ws));
  EXPECT_TRUE(std::filesystem::exists(temp.File("$welle.dx$")));
  ui.QueueAnswer(TAnswer::Yes);
  EXPECT_TRUE(CloseRequest(ws));
  EXPECT_FALSE(std::filesystem::exists(temp.File("$welle.dx$")));
  EXPECT_FALSE(std::filesystem::exists(temp.File("$.dx$")));
  EXPECT_TRUE(std::filesystem::exists(temp.File("keep.dx$")));
  EXPECT_TRUE(std::filesystem::exists(temp.File("$keep.dxf")));
  EXPECT_EQ(ui.statusTexts.back(), "Supprimer les fichiers temporaires ...");
}

}  // namespace
}  // namespace zod9

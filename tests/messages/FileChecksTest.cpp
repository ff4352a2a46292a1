/*
 * Tests the file checks that report each failure as a box on ScriptedUi and set
 * ws.messages.AbortFlag. The cases cover checking a file before reading it, asking before a name
 * is overwritten, writing CRLF text files, turning errno values into messages, and rewriting a
 * file by retrying through a writer callback. AbortFlag stays set once a check fails, so a test
 * clears it before checking again.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <sstream>

#include "messages/FileChecks.h"
#include "platform/ScriptedUi.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

struct FileChecksTest : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  test::TTempDir dir;
};

TEST_F(FileChecksTest, CheckFileReadable) {
  EXPECT_TRUE(CheckFileReadable(ws, dir.Write("a.txt", "x")));
  EXPECT_FALSE(ws.messages.AbortFlag);
  // Blanks around the name are trimmed before the check, as the reported path shows.
  EXPECT_FALSE(CheckFileReadable(ws, "  " + dir.File("missing.txt") + " "));
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_EQ(ui.Boxes(TBoxKind::Error),
            std::vector<std::string>{"fichier " + dir.File("missing.txt") +
                                     " introuvable ou accès impossible !"});
  ws.messages.AbortFlag = false;
  EXPECT_FALSE(CheckFileReadable(ws, dir.Dir()));  // a directory is no file
}

TEST_F(FileChecksTest, OverwriteQuestionNeverTouchesTheExistingFile) {
  const std::string name = dir.Write("shaft.ax9", "previous content");
  struct Case {
    TAnswer answer;
    bool accepted;
  };
  for (const Case c :
       {Case{TAnswer::No, false}, Case{TAnswer::Cancel, false}, Case{TAnswer::Yes, true}}) {
    // A refused overwrite sets AbortFlag, so each answer starts from a cleared flag.
    ws.messages.AbortFlag = false;
    ui.QueueAnswer(c.answer);
    EXPECT_EQ(CheckNewFileName(ws, name), c.accepted);
    EXPECT_EQ(ws.messages.AbortFlag, !c.accepted);
    // No answer, Yes included, changes the existing file during the check.
    EXPECT_EQ(dir.Read("shaft.ax9"), "previous content");
  }
  EXPECT_EQ(ui.Entries("ask").back().text, name + " Existe déjà.   Titre ?");
  EXPECT_EQ(ws.messages.HelpNumber, 3055);
}

TEST_F(FileChecksTest, NewNamesAreProbedAndRemoved) {
  EXPECT_TRUE(CheckNewFileName(ws, dir.File("new.ax9")));
  // A usable new name leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.File("new.ax9")));
  // A name containing "actuel" is replaced without a question.
  dir.Write("actuel.ax9", "x");
  EXPECT_TRUE(CheckNewFileName(ws, dir.File("actuel.ax9")));
  EXPECT_TRUE(ui.Entries("ask").empty());
  // A name in a directory that does not exist is refused as invalid, with an error box.
  EXPECT_FALSE(CheckNewFileName(ws, dir.File("no/such/dir.ax9")));
  EXPECT_EQ(ui.Boxes(TBoxKind::Error),
            std::vector<std::string>{"Nom de fichier non valide \"" + dir.File("no/such/dir.ax9") +
                                     "\" !"});
  EXPECT_TRUE(ws.messages.AbortFlag);
}

TEST_F(FileChecksTest, FullDiskGivesOneMessage) {
  // On Linux, every write to /dev/full fails with ENOSPC.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "/dev/full is not available";
  TCheckedTextFile file(ws);
  ASSERT_TRUE(file.Create("/dev/full"));
  file.WriteLine("first");
  file.WriteLine("second");
  file.Close();
  // Two failed writes and the close together give a single box.
  EXPECT_EQ(ui.Boxes(TBoxKind::Error), std::vector<std::string>{"disquette pleine"});
  EXPECT_TRUE(ws.messages.AbortFlag);
}

TEST_F(FileChecksTest, CheckedTextFileWritesLinesWithCrLf) {
  TCheckedTextFile file(ws);
  ASSERT_TRUE(file.Create(dir.File("out.txt")));
  file.WriteLine("a");
  file.WriteLine("b");
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(dir.Read("out.txt"), "a\r\nb\r\n");
  // Creating a file in a missing directory is reported as a write error.
  EXPECT_FALSE(file.Create(dir.File("missing/out.txt")));
  EXPECT_EQ(ui.Boxes(TBoxKind::Error), std::vector<std::string>{"erreur d'écriture"});
}

TEST(FileCheckTexts, IoErrorNumbers) {
  EXPECT_EQ(WriteErrorText(ENOSPC), "disquette pleine");
  EXPECT_EQ(WriteErrorText(EIO), "erreur de lecture");
  EXPECT_EQ(WriteErrorText(EBADF), "erreur d'acc\x8As au fichier");
  EXPECT_EQ(CloseErrorText(EIO), "erreur de fermeture du fichier");
  EXPECT_EQ(RewriteErrorText(EROFS), "supp. la protection !");
  EXPECT_EQ(RewriteErrorText(ENOMEDIUM), "placer le disque de programm dans A !");
  // An errno value without its own text falls back to "I/O-Error" followed by the number.
  EXPECT_EQ(RewriteErrorText(ENOENT), "I/O-Error " + std::to_string(ENOENT));
}

TEST_F(FileChecksTest, RewriteWithRetryGivesUpAndKeepsThePreviousFile) {
  const auto writer = [](std::ostream& out) {
    out << "new\r\n";
    return true;
  };
  EXPECT_TRUE(RewriteWithRetry(ws, dir.File("ax9.cfg"), writer));
  EXPECT_EQ(dir.Read("ax9.cfg"), "new\r\n");

  // A writer that fails every time: three messages, then give up.
  const auto failing = [](std::ostream& out) {
    out << "partial";
    return false;
  };
  EXPECT_FALSE(RewriteWithRetry(ws, dir.File("ax9.cfg"), failing));
  // The writer fails each time, so one box is shown per attempt before the rewrite gives up.
  EXPECT_EQ(ui.Boxes(TBoxKind::Error).size(), static_cast<size_t>(kRewriteAttempts));
  EXPECT_TRUE(ws.messages.AbortFlag);
  // The earlier content survives every failed attempt.
  EXPECT_EQ(dir.Read("ax9.cfg"), "new\r\n");
  // No temporary files are left behind.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Dir())) {
    (void)entry;
    ++files;
  }
  // Only ax9.cfg remains in the directory.
  EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace zod9

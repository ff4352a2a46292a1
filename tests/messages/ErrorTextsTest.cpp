/*
 * Tests how error messages are matched to their explanations in the text file ax9.err and how
 * those explanations are shown, edited and saved. FindErrorRecord searches plain line lists. The
 * fixture puts records made of a key line, a cause line and a remedy line into the help directory
 * named by PltDir. Each test first fills ScriptedUi's queues of list choices, save answers and
 * detail edits, then calls ShowErrorList, ShowErrorDetail or SaveErrorTexts. Afterwards it checks
 * the dialogs and boxes the UI recorded and the file's bytes.
 */
#include <gtest/gtest.h>

#include "base/CodePage.h"
#include "messages/ErrorTexts.h"
#include "platform/ScriptedUi.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"
#include "support/TextLanguage.h"

namespace zod9 {
namespace {

const char* const kNoDescription =
    "Aucune description de l'aide n'est disponible pour ce message d'erreur.";

// A key matches when the first 14 characters of the message equal those of a record line, case
// included. For example, "Averti.: beta kb" and "Averti.: beta k" share "Averti.: beta ", so both
// messages find the record. The result is the key's zero-based line index, or -1.
TEST(ErrorRecordLookup, KeysCompareTheirFirst14Characters) {
  const std::vector<std::string> lines = {
      "header line outside records",
      "Erreur : S a < 1.2 !",
      "cause Sa",
      "remedy Sa",
      "Averti.: beta k < 1 (",
      "cause beta",
      "remedy beta",
      "Fatal  : n = 0 !",  // a key on the very last line
  };
  struct Case {
    const char* message;
    int keyLine;
  };
  const Case cases[] = {
      {"Erreur : S a < 1.2 !", 1},
      {"Averti.: beta kb < 1 (3)", 4},  // same first 14 characters as "beta k"
      {"Averti.: beta kt < 1 (12)", 4},
      {"erreur : S a < 1.2 !", -1},  // letter case counts
      {"Fatal  : n = 0 !", -1},      // no explanation after the last line
      {"Erreur : S f < 1.2 !", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(FindErrorRecord(lines, c.message), c.keyLine) << c.message;
  // An empty line list finds nothing.
  EXPECT_EQ(FindErrorRecord({}, "anything"), -1);
}

// ws is built from ui, and members are initialized in declaration order, so ui must stay declared
// above ws.
struct ErrorTextsTest : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  test::TTempDir helpDir;
  test::TTempDir tempDir;

  void SetUp() override {
    ws.settings.PltDir = helpDir.Dir();
    ws.settings.TempDir = tempDir.Dir();
    // Records use CRLF line ends, and the last line belongs to no record; the save test expects
    // that line to be kept.
    helpDir.Write("ax9.err",
                  "Fatal  : b = 0 !\r\ncause b\r\nremedy b\r\n"
                  "Erreur : S a < 1.2 !\r\ncause Sa\r\nremedy Sa\r\n"
                  "trailing line\r\n");
  }
  // Messages are added in order, and the lookup functions number them from 1.
  void AddErrors(std::initializer_list<const char*> texts) {
    for (const char* text : texts) AddError(ws, text);
  }
};

TEST_F(ErrorTextsTest, CauseAndRemedyForTheReport) {
  AddErrors({"Erreur : S a < 1.2 !", "Note   : not described"});
  EXPECT_EQ(ErrorCause(ws.messages, ws.settings, 1), "cause Sa");
  EXPECT_EQ(ErrorRemedy(ws.messages, ws.settings, 1), "remedy Sa");
  // A message with no record gets the stock text as its cause and an empty remedy.
  EXPECT_EQ(ErrorCause(ws.messages, ws.settings, 2), kNoDescription);
  EXPECT_EQ(ErrorRemedy(ws.messages, ws.settings, 2), "");
  ws.settings.PltDir = tempDir.Dir();  // no error text file there
  // If the file is missing, both lookups return empty text without showing anything.
  EXPECT_EQ(ErrorCause(ws.messages, ws.settings, 1), "");
  EXPECT_EQ(ErrorRemedy(ws.messages, ws.settings, 1), "");
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ErrorTextsTest, EmptyListAndNoGui) {
  ShowErrorList(ws);
  ASSERT_EQ(ui.Boxes(TBoxKind::Message),
            std::vector<std::string>{"Aucune erreur dans les calculs"});
  AddErrors({"Fatal  : b = 0 !"});
  // With /NoGui on the command line, the list shows no dialog, so only the earlier box is counted.
  ws.messages.commandLine = {"x.ax9", "/I", "/NoGui"};
  ShowErrorList(ws);
  EXPECT_EQ(ui.shown.size(), 1u);
}

TEST_F(ErrorTextsTest, ListWalksThroughTheMessagesAndEndsAfterTheLast) {
  AddErrors({"Fatal  : b = 0 !", "Erreur : S a < 1.2 !"});
  // With AbortFlag already set, the test checks that walking through the list leaves it set.
  ws.settings.HelpLevel = 2;  // preselect the first message
  ws.messages.AbortFlag = true;
  ui.QueueChoice(1);
  ui.QueueDetailEdit([](TErrorDetail& d) { d.closedWithOk = true; });
  // After the first detail the list comes back with the next message
  // preselected; the empty choice queue answers it with ESC.
  ShowErrorList(ws);
  const auto selects = ui.Entries("select");
  const auto details = ui.Entries("detail");
  EXPECT_EQ(ui.unanswered, 1);
  EXPECT_TRUE(ws.messages.AbortFlag);
  ASSERT_EQ(details.size(), 1u);
  EXPECT_EQ(details[0].caption, "Fatal  : b = 0 !");
  // The detail dialog gets the cause and remedy lines joined by a single newline, without the CR.
  EXPECT_EQ(details[0].text, "cause b\nremedy b");
  EXPECT_EQ(selects.size(), 2u);
  // The list returns with message 2 preselected; "Continuer..." follows the messages as the last
  // item.
  EXPECT_EQ(ui.lastPreselected, 2);
  EXPECT_EQ(ui.lastItems.back(), "Continuer...");
  EXPECT_EQ(ui.lastHelpNumber, 1210);
  EXPECT_EQ(selects[0].text, "Sélectionner Message Erreur ou annuler avec ESC");
}

TEST_F(ErrorTextsTest, AfterTheLastMessageTheListDoesNotComeBack) {
  AddErrors({"Fatal  : b = 0 !", "Erreur : S a < 1.2 !"});
  // Choosing the last message opens its detail, and then the list is not shown again.
  ui.QueueChoice(2);
  ui.QueueDetailEdit([](TErrorDetail& d) { d.closedWithOk = true; });
  ShowErrorList(ws);
  EXPECT_EQ(ui.Entries("select").size(), 1u);
  EXPECT_EQ(ui.Entries("detail").size(), 1u);
  EXPECT_EQ(ui.unanswered, 0);
  // Help level below 2 preselects "Continuer...".
  EXPECT_EQ(ui.lastPreselected, 3);
}

TEST_F(ErrorTextsTest, MissingErrorTextFileClosesTheList) {
  // The file path is PltDir with "ax9.err" appended directly, as the expected error text shows.
  ws.settings.PltDir = tempDir.Dir() + "nowhere/";
  AddErrors({"Fatal  : b = 0 !", "Erreur : S a < 1.2 !"});
  ui.QueueChoice(1);
  ShowErrorList(ws);
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_TRUE(ui.Entries("detail").empty());
  ASSERT_EQ(ui.Boxes(TBoxKind::Error).size(), 1u);
  EXPECT_EQ(ui.Boxes(TBoxKind::Error)[0],
            "fichier " + tempDir.Dir() + "nowhere/ax9.err introuvable ou accès impossible !");
  // The list was shown once; the missing file ended it before any detail could open.
  EXPECT_EQ(ui.Entries("select").size(), 1u);
}

TEST_F(ErrorTextsTest, KeyOnTheLastLineHasNoDescription) {
  // The second key sits on the file's last line, so it has no explanation lines.
  helpDir.Write("ax9.err", "Fatal  : b = 0 !\r\ncause\r\nremedy\r\nErreur : S a < 1.2 !\r\n");
  AddErrors({"Erreur : S a < 1.2 !"});
  ShowErrorDetail(ws, ws.settings, 1);
  EXPECT_TRUE(ui.Entries("detail").empty());
  // Instead of the detail dialog, a captioned box shows the stock "no description" text.
  ASSERT_EQ(ui.Boxes(TBoxKind::Captioned).size(), 1u);
  EXPECT_EQ(ui.Boxes(TBoxKind::Captioned)[0], kNoDescription);
  EXPECT_EQ(ErrorCause(ws.messages, ws.settings, 1), kNoDescription);
}

TEST_F(ErrorTextsTest, EditedExplanationIsSavedAndOtherRecordsKept) {
  AddErrors({"Fatal  : b = 0 !"});
  ui.QueueDetailEdit([](TErrorDetail& d) {
    d.cause = "largeur nulle";
    d.remedy = "saisir la largeur é";
    d.modified = true;
    d.closedWithOk = true;
  });
  // A Yes to the save question rewrites only this record's cause and remedy lines, and keeps the
  // other records and the trailing line.
  ui.QueueAnswer(TAnswer::Yes);
  ShowErrorDetail(ws, ws.settings, 1);
  // The accented letter is written as a single byte, not as its two UTF-8 bytes.
  EXPECT_EQ(helpDir.Read("ax9.err"),
            "Fatal  : b = 0 !\r\nlargeur nulle\r\nsaisir la largeur \x82\r\n"
            "Erreur : S a < 1.2 !\r\ncause Sa\r\nremedy Sa\r\ntrailing line\r\n");
  EXPECT_EQ(ui.Entries("ask").at(0).text, "Save Changes ?");
}

// Shown in German, the explanation the user leaves alone keeps its French
// line in the file: the file does not change with the language.
TEST_F(ErrorTextsTest, EditInAnotherLanguageStoresOnlyWhatTheUserChanged) {
  // The French cause is stored through Oem, matching how the file holds its text.
  const std::string cause =
      Oem("Une roue dentée a une largeur nulle : sa charge ne peut pas être répartie.");
  helpDir.Write("ax9.err", "Fatal  : b = 0 !\r\n" + cause +
                               "\r\nSaisir la largeur de denture de la roue.\r\n");
  AddErrors({"Fatal  : b = 0 !"});
  std::string shownCause;
  ui.QueueDetailEdit([&shownCause](TErrorDetail& d) {
    shownCause = d.cause;
    d.remedy = "Zahnbreite eintragen";
    d.modified = true;
    d.closedWithOk = true;
  });
  ui.QueueAnswer(TAnswer::Yes);
  {
    test::TTextLanguage scoped(TLanguage::German);
    ShowErrorDetail(ws, ws.settings, 1);
    // The save question follows the scoped language.
    EXPECT_EQ(ui.Entries("ask").at(0).text, "Änderungen speichern?");
  }
  EXPECT_EQ(shownCause,
            "Ein Zahnrad hat die Zahnbreite null: seine Last kann nicht verteilt werden.");
  // The German cause shown to the user is not written back. Only the edited remedy replaces its
  // line.
  EXPECT_EQ(helpDir.Read("ax9.err"),
            "Fatal  : b = 0 !\r\n" + cause + "\r\nZahnbreite eintragen\r\n");
}

TEST_F(ErrorTextsTest, CancelledSaveQuestionKeepsTheFileAndEndsTheList) {
  AddErrors({"Fatal  : b = 0 !", "Erreur : S a < 1.2 !"});
  const std::string before = helpDir.Read("ax9.err");
  ui.QueueChoice(1);
  ui.QueueDetailEdit([](TErrorDetail& d) {
    d.cause = "changed";
    d.modified = true;
    d.closedWithOk = true;
  });
  // A Cancel to the save question leaves the file as it was, sets AbortFlag and keeps the list
  // from coming back.
  ui.QueueAnswer(TAnswer::Cancel);
  ShowErrorList(ws);
  EXPECT_EQ(helpDir.Read("ax9.err"), before);
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_EQ(ui.Entries("select").size(), 1u);
}

// When the temporary directory is the help directory itself, the save writes nothing.
TEST_F(ErrorTextsTest, NothingIsSavedWhenHelpAndTemporaryDirectoryAreOne) {
  ws.settings.TempDir = helpDir.Dir();
  const std::string before = helpDir.Read("ax9.err");
  SaveErrorTexts(ws, ws.settings, "Fatal  : b = 0 !", "new cause", "new remedy");
  EXPECT_EQ(helpDir.Read("ax9.err"), before);
}

TEST_F(ErrorTextsTest, SavingAnUnknownMessageLeavesTheFile) {
  const std::string before = helpDir.Read("ax9.err");
  // An unknown key is reported in a message box, and nothing is written.
  SaveErrorTexts(ws, ws.settings, "Note   : unknown", "c", "r");
  EXPECT_EQ(helpDir.Read("ax9.err"), before);
  EXPECT_EQ(ui.Boxes(TBoxKind::Message), std::vector<std::string>{"Note   : unknown not found."});
}

}  // namespace
}  // namespace zod9

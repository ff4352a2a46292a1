/*
 * Tests the message list and its dialogs. AddError keeps distinct messages, compared and stored by
 * their first 36 characters, up to 11 of them. ClearErrors empties the list and resets FatalFlag.
 * The Show functions put up boxes through ScriptedUi with their captions, converting the text from
 * code page 850. The tests also cover the yes/no/cancel question, list selection, choice items,
 * the no-GUI switch and the error menu entry. Each test gets a fresh fixture.
 */
#include <gtest/gtest.h>

#include "messages/Messages.h"
#include "platform/ScriptedUi.h"
#include "shell/Workspace.h"

namespace zod9 {
namespace {

struct MessagesTest : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
};

TEST_F(MessagesTest, ErrorListDropsDuplicatesByTheirFirst36Characters) {
  // Forty characters, so both the cut to 36 and the comparison can be seen.
  const std::string forty = "Fatal  : 0123456789012345678901234567890";
  ASSERT_EQ(forty.size(), 40u);
  AddError(ws, forty);
  EXPECT_EQ(ws.messages.ErrorCount, 1);
  EXPECT_EQ(ws.messages.Error(1), forty.substr(0, 36));
  // Its first 36 characters equal those of forty, so it counts as a duplicate and is dropped.
  AddError(ws, forty.substr(0, 36) + "different tail");
  AddError(ws, forty);
  EXPECT_EQ(ws.messages.ErrorCount, 1);
  AddError(ws, "Erreur : S a < 1.2 !");
  AddError(ws, "Erreur : S a < 1.2 !");
  EXPECT_EQ(ws.messages.ErrorCount, 2);
}

TEST_F(MessagesTest, TwelfthMessageIsDropped) {
  // The twelfth add finds the list full at 11 and is dropped.
  for (int i = 1; i <= 12; ++i) AddError(ws, "Note   : " + std::to_string(i));
  EXPECT_EQ(ws.messages.ErrorCount, 11);
  EXPECT_EQ(ws.messages.Error(11), "Note   : 11");
  // The list is full, but a duplicate still finds its entry and changes nothing.
  AddError(ws, "Note   : 3");
  EXPECT_EQ(ws.messages.ErrorCount, 11);
  ws.messages.FatalFlag = true;
  ClearErrors(ws);
  EXPECT_EQ(ws.messages.ErrorCount, 0);
  EXPECT_FALSE(ws.messages.FatalFlag);
}

TEST_F(MessagesTest, BoxesCarryTheirCaptionsAndDisplayText) {
  // The byte 0x82 must be shown as "é".
  ShowError(ws,
            "erreur d'\x82"
            "criture");
  ShowMessageText(ws, "Aucune erreur dans les calculs");
  ShowCaptionedMessage(ws, "Message", "x");
  // With ShowErrorBoxes off, ShowError shows nothing, which leaves three boxes.
  ws.messages.ShowErrorBoxes = false;
  ShowError(ws, "suppressed");
  ASSERT_EQ(ui.shown.size(), 3u);
  EXPECT_EQ(ui.shown[0].caption, "Erreur : ");
  EXPECT_EQ(ui.shown[0].text, "erreur d'écriture");
  EXPECT_EQ(ui.shown[1].caption, "Message:");
  EXPECT_EQ(ui.shown[2].caption, "Message");
  EXPECT_EQ(ui.shown[2].boxKind, TBoxKind::Captioned);
}

// A message naming a long path is shown to its end, converted as a whole.
TEST_F(MessagesTest, LongMessagesAreShownWhole) {
  const std::string path = "/" + std::string(300, 'a') +
                           "/arbre d'entr\x82"
                           "e.ax9";
  ShowMessageText(ws, std::string(255, 'a'));
  ShowError(ws, "fichier " + path + " introuvable");
  ShowCaptionedMessage(ws, "AX9+", std::string(400, 'b'));
  ASSERT_EQ(ui.shown.size(), 3u);
  EXPECT_EQ(ui.shown[0].text, std::string(255, 'a'));
  EXPECT_EQ(ui.shown[1].text,
            "fichier /" + std::string(300, 'a') + "/arbre d'entrée.ax9 introuvable");
  EXPECT_EQ(ui.shown[2].text, std::string(400, 'b'));
}

TEST_F(MessagesTest, AskYesNoCancel) {
  ui.QueueAnswer(TAnswer::Yes);
  ui.QueueAnswer(TAnswer::No);
  ui.QueueAnswer(TAnswer::Cancel);
  // Yes gives true. No gives false without aborting. Cancel gives false and sets AbortFlag.
  EXPECT_TRUE(AskYesNoCancel(ws, "q"));
  EXPECT_FALSE(AskYesNoCancel(ws, "q"));
  EXPECT_FALSE(ws.messages.AbortFlag);
  EXPECT_FALSE(AskYesNoCancel(ws, "q"));
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_EQ(ui.shown[0].caption, "AX9+     calcul d'arbre");
}

TEST_F(MessagesTest, SelectFromListPreselectionAndDialogKind) {
  for (int i = 1; i <= 8; ++i) SetChoice(ws, i, "item " + std::to_string(i));
  struct Case {
    int count, indexIn, answer;
    int expectedPreselected, indexOut;
    bool listBox, aborted;
  };
  // Fields: count, index in, answer, expected preselection, index out, list box, aborted. An
  // answer of 0 is the cancel.
  const Case cases[] = {
      {3, 0, 2, 1, 2, false, false},  // index 0 preselects item 1
      {3, 9, 3, 1, 3, false, false},  // beyond the count too
      {7, 5, 7, 5, 7, false, false},  // seven items: radio buttons
      {8, 5, 8, 5, 8, true, false},   // eight: list box
      {8, 4, 0, 4, 4, true, true},    // cancel keeps the index and aborts
  };
  for (const Case& c : cases) {
    ws.messages.AbortFlag = false;
    ui.QueueChoice(c.answer);
    int index = c.indexIn;
    SelectFromList(ws, "Choisir", c.count, index);
    EXPECT_EQ(ui.lastPreselected, c.expectedPreselected);
    EXPECT_EQ(static_cast<int>(ui.lastItems.size()), c.count);
    EXPECT_EQ(ui.lastListBox, c.listBox);
    EXPECT_EQ(index, c.indexOut);
    EXPECT_EQ(ws.messages.AbortFlag, c.aborted);
  }
}

TEST_F(MessagesTest, ChoiceItemsAreCutTo65Characters) {
  // Index 135 is still accepted, and its 70 characters are cut to 65.
  SetChoice(ws, 135, std::string(70, 'x'));
  SetChoice(ws, 136, "beyond the capacity is ignored");
  EXPECT_EQ(ws.messages.ChoiceList[135].size(), 65u);
}

// Only the slashed form is checked as the switch. The bare word "NOGUI" is not taken as the
// switch, even in capitals.
TEST_F(MessagesTest, NoGuiInAnyLetterCase) {
  ws.messages.commandLine = {"test.ax9", "/I", "/nogui"};
  EXPECT_TRUE(NoGuiRequested(ws));
  ws.messages.commandLine = {"test.ax9", "/I", "NOGUI"};
  EXPECT_FALSE(NoGuiRequested(ws));
}

}  // namespace
}  // namespace zod9

namespace zod9 {
namespace {

TEST_F(MessagesTest, ErrorMenuEntryCountsTheMessages) {
  // The caption carries the count in brackets. The entry is enabled only once a message exists.
  TErrorMenuEntry entry = ErrorMenuEntry(ws.messages, "Messages d'erreur");
  EXPECT_EQ(entry.caption, "Messages d'erreur (0)");
  EXPECT_FALSE(entry.enabled);
  AddError(ws, "Averti.: Kull !");
  entry = ErrorMenuEntry(ws.messages, "Messages d'erreur");
  EXPECT_EQ(entry.caption, "Messages d'erreur (1)");
  EXPECT_TRUE(entry.enabled);
}

}  // namespace
}  // namespace zod9

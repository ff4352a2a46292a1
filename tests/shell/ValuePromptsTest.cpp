/*
 * Tests the value prompts by queueing answers in a scripted user interface, calling one Read
 * function on a workspace, then checking the stored value, the error boxes, the beeps and the
 * proposal each prompt showed. A queued null answer stands for cancel. A refused answer brings
 * another prompt, so each later answer is used only once the one before it was refused.
 */
#include <gtest/gtest.h>

#include "base/CodePage.h"
#include "platform/ScriptedUi.h"
#include "platform/ValuePrompts.h"
#include "shell/Workspace.h"

namespace zod9 {
namespace {

class ValuePrompts : public ::testing::Test {
 protected:
  ScriptedUi ui;
  // Declared after ui so that ui exists when ws is built on it.
  Workspace ws{ui};

  std::vector<std::string> Errors() const { return ui.Boxes(TBoxKind::Error); }
  // The proposals the prompts showed, in order.
  std::vector<std::string> Proposals() const {
    std::vector<std::string> out;
    // A proposal is the caption of each text entry, one per prompt shown.
    for (const auto& e : ui.Entries("text")) out.push_back(e.caption);
    return out;
  }
};

TEST_F(ValuePrompts, UnchangedProposalKeepsExactValue) {
  long double value = 1.0L / 3;
  // Answering with the proposal unchanged keeps the unrounded 1/3, not 0.333 parsed back.
  ui.QueueText("0.333");
  ReadReal(ws, "x", value, 0, 1);
  EXPECT_EQ(value, 1.0L / 3);
  EXPECT_FALSE(ws.messages.AbortFlag);
}

TEST_F(ValuePrompts, InvalidTextThenRangeThenAccepted) {
  long double value = 5;
  ui.QueueText("abc");
  ui.QueueText("20");
  // A comma as decimal separator is read as a point: 7.5.
  ui.QueueText("7,5");
  ReadReal(ws, "x", value, 1, 10);
  EXPECT_EQ(value, 7.5L);
  const std::vector<std::string> expected{"Présentation non valide \"abc\" !",
                                          "Donnée valide: 1 .. 10 !"};
  EXPECT_EQ(Errors(), expected);
  EXPECT_EQ(ui.beeps, 2);
  // After the invalid text the previous value, after the range error the rejected one.
  EXPECT_EQ(Proposals(), (std::vector<std::string>{"5", "5", "20"}));
}

TEST_F(ValuePrompts, RangeErrorShownEvenWithErrorBoxesOff) {
  ws.messages.ShowErrorBoxes = false;
  long double value = 5;
  ui.QueueText("0");
  ui.QueueText("2");
  ReadReal(ws, "x", value, 1, 10);
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_EQ(value, 2);
}

TEST_F(ValuePrompts, CancelAfterRejectionKeepsOriginal) {
  long double value = 5;
  ui.QueueText("99");
  ui.QueueText(std::nullopt);
  ReadReal(ws, "x", value, 1, 10);
  EXPECT_EQ(value, 5);
  EXPECT_TRUE(ws.messages.AbortFlag);
}

TEST_F(ValuePrompts, LengthInEnglishUnits) {
  ws.settings.UnitSystem = 1;
  long double mm = 50.8L;
  // 50.8 mm / 25.4 = 2 in is proposed; the bounds 0.1 and 1e5 mm show as 0.00394 and 3937 in;
  // 0.001 in is below, so 3 in is asked for next and stored as 76.2 mm.
  ui.QueueText("0.001");
  ui.QueueText("3");
  ReadLength(ws, "Longueur", mm, 0.1L, 1e5L);
  EXPECT_EQ(ui.Entries("text").at(0).text, "Longueur [inch]");
  EXPECT_EQ(Proposals().at(0), "2");
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Donnée valide: 0.00394 .. 3937 !"}));
  EXPECT_NEAR(static_cast<double>(mm), 76.2, 1e-12);
}

TEST_F(ValuePrompts, EnglishUnchangedProposalKeepsModelValue) {
  ws.settings.UnitSystem = 1;
  long double mm = 100.0L / 3;
  // 100/3 mm is 1.3123 in; the shown proposal given back keeps the model's mm value.
  ui.QueueText("1.312");
  ReadLength(ws, "L", mm, 0, 1000);
  EXPECT_EQ(mm, 100.0L / 3);
}

TEST_F(ValuePrompts, UnitSuffixes) {
  long double v = 1;
  ui.QueueText("1");
  ReadMoment(ws, "M", v, 0, 10);
  ws.settings.UnitSystem = 1;
  ui.QueueText("1");
  ReadMoment(ws, "M", v, 0, 100);
  ui.QueueText("1");
  ReadLineLoad(ws, "q", v, 0, 100);
  ui.QueueText("1");
  ReadRoughness(ws, "Rz", v, 0, 1000);
  const auto entries = ui.Entries("text");
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].text, "M [Nm]");
  EXPECT_EQ(entries[1].text, "M [lbf-in.]");
  EXPECT_EQ(entries[2].text, "q [lbf/in]");
  EXPECT_EQ(entries[3].text, "Rz [µin]");
}

TEST_F(ValuePrompts, IntegerBoundsInEitherOrder) {
  std::int32_t n = 5;
  ui.QueueText("0");
  ui.QueueText("1.5");
  ui.QueueText("10");
  // Bounds 10, 1 act as 1..10; "0" is refused and proposed again, "1.5" is no integer and keeps 0
  // as the proposal.
  ReadInteger(ws, "n", n, 10, 1);
  EXPECT_EQ(n, 10);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Donnée valide: 1 .. 10 !",
                                                "Présentation non valide \"1.5\" !"}));
  EXPECT_EQ(Proposals(), (std::vector<std::string>{"5", "0", "0"}));
}

TEST_F(ValuePrompts, WordStaysWithinSixteenBits) {
  std::uint16_t w = 3;
  ui.QueueText("70000");
  ui.QueueText("65535");
  // The upper bound 100000 is cut to 65535, as the message shows.
  ReadWord(ws, "w", w, 0, 100000);
  EXPECT_EQ(w, 65535);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Donnée valide: 0 .. 65535 !"}));
}

TEST_F(ValuePrompts, BatchUiCancels) {
  long double v = 2;
  ReadReal(ws, "x", v, 0, 1);  // empty queue: cancelled
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_EQ(v, 2);
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace zod9

/*
 * Checks the shaft-section editor and the geometry rules it applies: inserting, changing and
 * deleting sections, DIN471 grooves, a through bore and splitting long sections. Build lays
 * sections end to end from their lengths and sets the end marker. Starts and Outer read back each
 * start plus the shaft end, and each outer start diameter, for comparison. The fixture points the
 * workspace at the data directory beside ZOD9_BINARY, which the groove lookup reads. Most tests
 * queue ScriptedUi answers in the order EditSections asks for them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "base/CodePage.h"
#include "model/SectionRules.h"
#include "platform/ScriptedUi.h"
#include "shell/Workspace.h"
#include "shell/edit/SectionEditor.h"

namespace zod9 {
namespace {

// The tables the build made beside the program.
std::string BuiltDataDir() {
  // The directory "data" next to the file named by ZOD9_BINARY, given with a trailing slash.
  return (std::filesystem::path(ZOD9_BINARY).parent_path() / "data").string() + "/";
}

struct TShape {
  Real length, De0, Den, Di0, Din;
};

// Sections {50,...} and {50,...} get x0 0 and 50, and TotalLength becomes 100. Each section is
// reset to defaults, so bores or radii left by an earlier Build do not carry over.
void Build(TShaftModel& m, const std::vector<TShape>& sections) {
  Real x = 0;
  m.SectionCount = 0;
  for (const TShape& s : sections) {
    TShaftSection& c = m.Section(++m.SectionCount);
    c = TShaftSection{};
    c.x0 = x;
    c.De0 = s.De0, c.Den = s.Den, c.Di0 = s.Di0, c.Din = s.Din;
    x += s.length;
  }
  m.TotalLength = x;
  SetEndMarker(m);
}

std::vector<Real> Starts(const TShaftModel& m) {
  std::vector<Real> x;
  // Runs to SectionCount + 1, so the last value is the end marker's x0, the shaft end.
  for (int i = 1; i <= m.SectionCount + 1; ++i) x.push_back(m.Section(i).x0);
  return x;
}

std::vector<Real> Outer(const TShaftModel& m) {
  std::vector<Real> d;
  for (int i = 1; i <= m.SectionCount; ++i) d.push_back(m.Section(i).De0);
  return d;
}

class SectionEditor : public ::testing::Test {
 protected:
  SectionEditor() {
    ws.settings.DbfDir = BuiltDataDir();
    // The shaft most tests start from: 0..50 with d 40, and 50..100 with d 30.
    Build(ws.model, {{50, 40, 40, 0, 0}, {50, 30, 30, 0, 0}});
  }

  ScriptedUi ui;
  Workspace ws{ui};
};

TEST_F(SectionEditor, InsertBeforeTheFirstSectionLengthensTheShaft) {
  // Whether the dialog's own box keeps the total length or not, the shaft grows once.
  for (bool keep : {true, false}) {
    Build(ws.model, {{50, 40, 40, 0, 0}, {50, 30, 30, 0, 0}});
    ui.QueueList(Ui::kListInsert, 1);
    ui.QueueForm([keep](Ui::TForm& form) {
      EXPECT_EQ(form.caption, "Gradin d'arbre 1");
      // The side button that copies a previous diameter is disabled, because nothing comes before
      // section 1.
      EXPECT_FALSE(form.Field("Edit_De0")->sideEnabled);  // no section before the first
      form.Field("CheckBox_keep")->checked = keep;
      form.Field("Edit_l")->text = "20";
      form.onLeave(form, "Edit_l");
      return true;
    });
    // Choice 1 is the only item offered, "Allonger l'arbre". The new 20 mm section pushes every
    // start back by 20: 0, 20, 70, 120.
    ui.QueueChoice(1);
    ui.QueueList(Ui::kListOk);
    EditSections(ws);
    // Only "Allonger" exists before section 1.
    EXPECT_EQ(ui.lastItems, std::vector<std::string>{"Allonger l'arbre"});
    EXPECT_EQ(Starts(ws.model), (std::vector<Real>{0, 20, 70, 120})) << keep;
    EXPECT_EQ(ws.model.TotalLength, 120) << keep;
    EXPECT_EQ(ws.model.KeepTotalLength, 2);
    EXPECT_TRUE(ws.model.Modified);
  }
}

TEST_F(SectionEditor, InsertShorteningThePreviousSectionKeepsThePositions) {
  ui.QueueList(Ui::kListInsert, 2);
  ui.QueueForm([](Ui::TForm& form) {
    form.Field("Edit_l")->text = "10";
    return true;
  });
  // Section 1 is shortened from 50 to 40, and the new 10 mm section fills 40..50. Later starts and
  // the total length of 100 stay the same.
  ui.QueueChoice(1);  // "Diminuer Tronc de l'arbre 1"
  ui.QueueList(Ui::kListOk);
  EditSections(ws);
  EXPECT_EQ(ui.lastItems[0], "Diminuer Tronc de l'arbre 1");
  EXPECT_EQ(Starts(ws.model), (std::vector<Real>{0, 40, 50, 100}));
  EXPECT_EQ(ws.model.TotalLength, 100);
}

TEST_F(SectionEditor, ACancelledPromptAtAnyStepLeavesTheSectionsAsTheyWere) {
  struct TCase {
    const char* step;
    std::function<void(ScriptedUi&)> answers;
  };
  const auto typeLength = [](Ui::TForm& form) {
    form.Field("Edit_l")->text = "20";
    return true;
  };
  // Each case cancels a different prompt: choice 0, a nullopt text, or a false form. Every case
  // must leave the shaft at 0, 50, 100 with d 40 and 30.
  const TCase cases[] = {
      {"the list", [](ScriptedUi& u) { u.QueueList(Ui::kListCancel); }},
      {"the insert question",
       [](ScriptedUi& u) {
         u.QueueList(Ui::kListInsert);
         u.QueueChoice(0);
       }},
      {"the section dialog",
       [](ScriptedUi& u) {
         u.QueueList(Ui::kListInsert, 2);
         u.QueueForm([](Ui::TForm&) { return false; });
       }},
      {"the saisir question",
       [&typeLength](ScriptedUi& u) {
         u.QueueList(Ui::kListInsert, 2);
         u.QueueForm(typeLength);
         u.QueueChoice(0);
       }},
      {"the delete question",
       [](ScriptedUi& u) {
         u.QueueList(Ui::kListDelete, 2);
         u.QueueChoice(0);
       }},
      {"the groove side",
       [](ScriptedUi& u) {
         u.QueueList(Ui::kListExtra1);
         u.QueueChoice(0);
       }},
      {"the groove position",
       [](ScriptedUi& u) {
         u.QueueList(Ui::kListExtra1);
         u.QueueChoice(1);
         u.QueueText(std::nullopt);
       }},
      {"the bore",
       [](ScriptedUi& u) {
         u.QueueList(Ui::kListExtra2);
         u.QueueText(std::nullopt);
       }},
      {"the maximum length",
       [](ScriptedUi& u) {
         u.QueueList(Ui::kListExtra3);
         // Text that cannot be read as a length is not taken; the question is asked again and then
         // cancelled.
         u.QueueText("abc");  // asked again, then cancelled
         u.QueueText(std::nullopt);
       }},
  };
  // Each case runs on its own ScriptedUi and Workspace, holding a copy of the freshly built model.
  // QueuesEmpty then proves the editor asked exactly the listed prompts.
  for (const TCase& c : cases) {
    Build(ws.model, {{50, 40, 40, 0, 0}, {50, 30, 30, 0, 0}});
    ScriptedUi caseUi;
    Workspace w{caseUi};
    w.settings.DbfDir = BuiltDataDir();
    w.model = ws.model;
    c.answers(caseUi);
    EditSections(w);
    EXPECT_TRUE(w.messages.AbortFlag) << c.step;
    EXPECT_EQ(w.model.SectionCount, 2) << c.step;
    EXPECT_EQ(Starts(w.model), (std::vector<Real>{0, 50, 100})) << c.step;
    EXPECT_EQ(Outer(w.model), (std::vector<Real>{40, 30})) << c.step;
    EXPECT_EQ(w.model.TotalLength, 100) << c.step;
    EXPECT_TRUE(caseUi.QueuesEmpty()) << c.step;
  }
}

TEST_F(SectionEditor, DeleteClosesTheGapOrShortensTheShaft) {
  struct TCase {
    int section;
    int choice;
    std::vector<Real> starts;
    Real length;
  };
  // Deleting section 2 either lets section 1 grow over the gap (0..100) or shortens the shaft to
  // 50. Deleting section 1 moves section 2 to 0.
  const TCase cases[] = {
      {2, 1, {0, 100}, 100},  // section 1 grows over the gap
      {2, 2, {0, 50}, 50},    // the shaft shrinks
      {1, 1, {0, 50}, 50},    // before section 1 only "Réduire" exists
  };
  for (const TCase& c : cases) {
    Build(ws.model, {{50, 40, 40, 0, 0}, {50, 30, 30, 0, 0}});
    ui.QueueList(Ui::kListDelete, c.section);
    ui.QueueChoice(c.choice == 1 && c.section == 1 ? 1 : c.choice);
    ui.QueueList(Ui::kListOk);
    EditSections(ws);
    EXPECT_EQ(Starts(ws.model), c.starts) << c.section << " " << c.choice;
    EXPECT_EQ(ws.model.TotalLength, c.length) << c.section << " " << c.choice;
    EXPECT_EQ(ws.model.SectionCount, 1);
  }
  // After the last case, the one remaining section is the former section 2, with d 30.
  EXPECT_EQ(Outer(ws.model), std::vector<Real>{30});
}

TEST_F(SectionEditor, LengtheningTheLastSectionGrowsTheShaftOnce) {
  ui.QueueList(Ui::kListChange, 2);
  ui.QueueForm([](Ui::TForm& form) {
    form.Field("CheckBox_keep")->checked = false;
    form.Field("Edit_l")->text = "80";
    // With keep cleared, the total length field follows the new end: 50 + 80 = 130.
    form.onLeave(form, "Edit_l");  // raises the total length field to x0 + l
    EXPECT_EQ(form.Field("Edit_L")->text, "130");
    return true;
  });
  ui.QueueList(Ui::kListOk);
  EditSections(ws);
  EXPECT_EQ(Starts(ws.model), (std::vector<Real>{0, 50, 130}));
  EXPECT_EQ(ws.model.TotalLength, 130);
}

TEST_F(SectionEditor, ChangingAMiddleSectionMovesTheLaterOnes) {
  Build(ws.model, {{50, 40, 40, 0, 0}, {50, 30, 30, 0, 0}, {50, 20, 20, 0, 0}});
  // This form answer is queued before the list answer. It is only used when the Change answer
  // opens the dialog, so the two queues do not depend on each other's order.
  ui.QueueForm([](Ui::TForm& form) {
    form.Field("CheckBox_keep")->checked = false;
    form.Field("Edit_l")->text = "60";
    // A Den of 0 with CheckBox_decyl cleared is stored as the start diameter, 30. Lengthening
    // section 2 to 60 moves the later start from 100 to 110 and the end from 150 to 160.
    form.Field("Edit_Den")->text = "0";  // an empty end takes the start diameter
    form.Field("CheckBox_decyl")->checked = false;
    return true;
  });
  ui.QueueList(Ui::kListChange, 2);
  ui.QueueList(Ui::kListOk);
  EditSections(ws);
  EXPECT_EQ(Starts(ws.model), (std::vector<Real>{0, 50, 110, 160}));
  EXPECT_EQ(ws.model.TotalLength, 160);
  EXPECT_EQ(ws.model.Section(2).Den, 30);
}

TEST_F(SectionEditor, NewSectionAfterTheLastAndTheRadiusOfTheOneBefore) {
  ws.model.Section(2).Rn = 1.6L;
  // Section(3) is the end marker here. Its Rn is cleared, so the proposed 1.6 has to come from
  // section 2.
  ws.model.Section(3).Rn = 0;
  ui.QueueList(Ui::kListNew);
  ui.QueueForm([](Ui::TForm& form) {
    // A new section is proposed at the shaft end, 100, with the radius of the section before it.
    EXPECT_EQ(form.Field("Edit_x0")->text, "100");
    EXPECT_EQ(form.Field("Edit_Rn")->text, "1.6");
    form.onButton(form, "Edit_De0");  // the previous section's end diameter
    EXPECT_EQ(form.Field("Edit_De0")->text, "30");
    form.Field("Edit_l")->text = "25";
    form.onLeave(form, "Edit_l");
    return true;
  });
  ui.QueueList(Ui::kListOk);
  EditSections(ws);
  ASSERT_EQ(ws.model.SectionCount, 3);
  EXPECT_EQ(Starts(ws.model), (std::vector<Real>{0, 50, 100, 125}));
  EXPECT_EQ(ws.model.TotalLength, 125);
  EXPECT_EQ(ws.model.Section(3).Den, 30);
  EXPECT_EQ(ws.model.Section(3).Rn, 1.6L);
}

TEST_F(SectionEditor, GrooveDin471OnEitherSideWithPointAndComma) {
  struct TCase {
    int side;
    int separator;
    const char* x;
    std::vector<Real> starts;
  };
  // Side 1 puts the 1.6 mm groove after x 40 (40..41.6); side 2 puts it before x 40 (38.4..40).
  // Separator 2 makes "40,0" readable.
  const TCase cases[] = {
      {1, 1, "40", {0, 40, 41.6L, 100}},
      {2, 1, "40", {0, 38.4L, 40, 100}},
      {1, 2, "40", {0, 40, 41.6L, 100}},
      {2, 2, "40,0", {0, 38.4L, 40, 100}},
  };
  for (const TCase& c : cases) {
    Build(ws.model, {{100, 30, 30, 5, 5}});
    ws.settings.DecimalSeparator = c.separator;
    ui.QueueList(Ui::kListExtra1);
    ui.QueueChoice(c.side);
    ui.QueueText(c.x);
    ui.QueueList(Ui::kListOk);
    EditSections(ws);
    ASSERT_EQ(ws.model.SectionCount, 3) << c.side << c.separator;
    for (size_t k = 0; k < c.starts.size(); ++k)
      EXPECT_NEAR(ws.model.Section(static_cast<int>(k) + 1).x0, c.starts[k], 1e-12L);
    // For D 30 the table gives a groove diameter of 28.6 and Rn 0.1. The bore of 5 is kept in the
    // groove section.
    EXPECT_EQ(Outer(ws.model), (std::vector<Real>{30, 28.6L, 30}));
    EXPECT_EQ(ws.model.Section(2).Di0, 5);
    EXPECT_EQ(ws.model.Section(2).Rn, 0.1L);
  }
  EXPECT_TRUE(ui.Boxes(TBoxKind::Error).empty());
  EXPECT_EQ(ui.listRequests.back().extraButtons,
            (std::vector<std::string>{"rainure DIN471", "forage complet", "Discretiser"}));
}

TEST_F(SectionEditor, GrooveRefusals) {
  // 99 sections: the groove would make 101.
  std::vector<TShape> many(99, {1, 30, 30, 0, 0});
  many.back().length = 100;
  Build(ws.model, many);
  const std::vector<Real> before = Starts(ws.model);
  ui.QueueList(Ui::kListExtra1);
  ui.QueueChoice(1);
  ui.QueueText("140");
  EditSections(ws);
  EXPECT_EQ(Starts(ws.model), before);
  EXPECT_EQ(ui.Boxes(TBoxKind::Error), std::vector<std::string>{"l'arbre est trop complexe !"});

  // Across a section end, and a diameter the table does not know.
  Build(ws.model, {{40.5L, 30, 30, 0, 0}, {59.5L, 30, 30, 0, 0}});
  ui.QueueList(Ui::kListExtra1);
  ui.QueueChoice(1);
  ui.QueueText("40");
  ui.QueueList(Ui::kListOk);
  EditSections(ws);
  EXPECT_EQ(ws.model.SectionCount, 2);
  EXPECT_EQ(ui.Boxes(TBoxKind::Error).size(), 2u);
  Build(ws.model, {{100, 31, 31, 0, 0}});
  ui.QueueList(Ui::kListExtra1);
  ui.QueueChoice(1);
  ui.QueueText("40");
  ui.QueueList(Ui::kListOk);
  EditSections(ws);
  EXPECT_EQ(ws.model.SectionCount, 1);
  EXPECT_EQ(ui.Boxes(TBoxKind::Message),
            std::vector<std::string>{"Pas de données pour D = \"31\""});
}

TEST(SectionRulesTest, GrooveInAConeInterpolatesTheSplitSection) {
  TShaftModel m;
  // One cone, outer 40 to 20, bore 10 to 20, over a length of 100.
  Build(m, {{100, 40, 20, 10, 20}});
  // Section 1 now ends at 50 with Den 40 - 20·0.5 = 30 and Din 15. The groove covers 50..52 at 28.
  // Section 3 starts at 52 with 40 - 20·0.52 = 29.6.
  ASSERT_TRUE(InsertGroove(m, 50, 2, 28, true));
  ASSERT_EQ(m.SectionCount, 3);
  EXPECT_EQ(m.Section(1).Den, 30);
  EXPECT_EQ(m.Section(1).Din, 15);
  EXPECT_EQ(m.Section(2).De0, 28);
  EXPECT_NEAR(m.Section(3).De0, 29.6L, 1e-12L);
  EXPECT_EQ(m.Section(3).Den, 20);
  EXPECT_EQ(m.Section(4).x0, 100);
  // Sticking out of the shaft.
  EXPECT_FALSE(InsertGroove(m, 99.5L, 2, 28, true));
  EXPECT_EQ(GrooveSectionsNeeded(m, 99.5L, 2, true), 0);
}

TEST_F(SectionEditor, DiscretiseInterpolatesConesAndBores) {
  Build(ws.model, {{100, 40, 20, 10, 20}});
  // A maximum length of 30 splits 100 into four equal pieces of 25. Outer diameters step by 5 and
  // bore diameters by 2.5, each piece interpolated along the cone.
  ui.QueueList(Ui::kListExtra3);
  ui.QueueText("30");
  ui.QueueList(Ui::kListOk);
  EditSections(ws);
  const TShaftModel& m = ws.model;
  ASSERT_EQ(m.SectionCount, 4);
  EXPECT_EQ(Starts(m), (std::vector<Real>{0, 25, 50, 75, 100}));
  EXPECT_EQ(Outer(m), (std::vector<Real>{40, 35, 30, 25}));
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(m.Section(i).Din - m.Section(i).Di0, 2.5L) << i;
    EXPECT_EQ(m.Section(i).Den, m.Section(i).De0 - 5) << i;
  }
  EXPECT_EQ(m.Section(4).Din, 20);
  // A section no longer than the maximum stays whole.
  EXPECT_EQ(SectionsAfterSplit(m, 25), 4);
}

TEST_F(SectionEditor, DiscretiseCountsBeforeSplitting) {
  std::vector<TShape> sections(59, {1, 30, 30, 0, 0});
  sections.push_back({941, 30, 30, 0, 0});
  Build(ws.model, sections);
  // 59 sections stay whole, and 941 / 20 needs 48 pieces, so the split would give 107 sections.
  // The editor refuses it, and the count stays at 60.
  EXPECT_EQ(SectionsAfterSplit(ws.model, 20), 107);
  ui.QueueList(Ui::kListExtra3);
  ui.QueueText("20");
  EditSections(ws);
  EXPECT_EQ(ws.model.SectionCount, 60);
  EXPECT_EQ(ui.Boxes(TBoxKind::Error), std::vector<std::string>{"l'arbre est trop complexe !"});
}

TEST_F(SectionEditor, ThroughBoreStaysBelowTheSmallestOuterDiameter) {
  ui.QueueList(Ui::kListExtra2);
  // A bore must be smaller than the smallest outer diameter, 30. 35 is asked again, 12 is applied
  // to both sections, and exactly 30 is refused with an error box.
  ui.QueueText("35");  // above the 30 of section 2: asked again
  ui.QueueText("12");
  ui.QueueList(Ui::kListExtra2);
  ui.QueueText("30");  // as wide as section 2: refused
  ui.QueueList(Ui::kListOk);
  EditSections(ws);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(ws.model.Section(i).Di0, 12);
    EXPECT_EQ(ws.model.Section(i).Din, 12);
  }
  EXPECT_EQ(ui.Boxes(TBoxKind::Error).size(), 2u);
}

}  // namespace
}  // namespace zod9

// The Documentation menu driven through ScriptedUi: new, modify and delete
// a change at the edges of the list, the drawing-information and document
// dialogs, the change protocol, the data file and the title block.

#include <gtest/gtest.h>

#include <sstream>

#include "base/CodePage.h"
#include "base/DateTimeText.h"
#include "cad/ManufacturingDrawing.h"
#include "cad/ShaftDrawingTestSupport.h"
#include "drawingdoc/DocumentationDialogs.h"
#include "model/DataFileReader.h"
#include "model/DataFileWriter.h"
#include "shell/DataFiles.h"
#include "shell/MainCommands.h"

namespace zod9::test {
namespace {

// Each test builds its own fixture, so the documentation starts from InitDocumentation and no
// change or drawing text carries over from an earlier case.
struct TDocFixture : TCadFixture {
  TDocFixture() {
    InitDocumentation(ws.documentation, ws.settings);
    ws.shell.currentFileName = "arbre";
  }
  // Entries are numbered from 1, and count is set only after they are written. Entry k reads "chg
  // k" with responsible "ab", which lets later checks tell an untouched entry from one the dialog
  // rewrote.
  void Fill(int count) {
    auto& changes = ws.documentation.changes;
    for (int k = 1; k <= count; ++k) {
      changes[k] = {"chg " + std::to_string(k), "01.01.2026", "ab", "desc " + std::to_string(k)};
    }
    changes.count = count;
  }
  TDocumentation& doc() { return ws.documentation; }
};

// Answers the change dialog: types a text and presses OK, or presses Annuler.
std::function<bool(Ui::TForm&)> ChangeAnswer(bool ok, std::vector<std::string>* seen = nullptr) {
  // With seen given, it records five strings before editing: [0] the caption, then [1]
  // modification, [2] date, [3] responsible and [4] description, as the form showed them.
  return [ok, seen](Ui::TForm& form) {
    if (seen) {
      seen->push_back(form.caption);
      for (const char* name : {"Edit_aenderung", "Edit_datum", "Edit_bearbeiter", "Memo_beschreibung"}) {
        seen->push_back(form.Field(name)->text);
      }
    }
    // The stored change keeps only the first 20 of these characters and the responsible only
    // "JMART", the first 5 of "JMARTIN", as the expectations below check.
    form.Field("Edit_aenderung")->text = "Palier renforcé et plus long";  // 28 characters
    form.Field("Edit_bearbeiter")->text = "JMARTIN";
    form.Field("Memo_beschreibung")->text = "ligne 1\nligne 2";
    return ok;
  };
}

TEST(ChangeMenu, NewModifyDeleteAtTheEdgesOfTheList) {
  // The counts are the edges of the list: empty, one entry, one below the limit of 25 and full.
  // Each count runs new and modify with OK and with Annuler, then delete once.
  for (int count : {0, 1, 24, 25}) {
    for (bool ok : {true, false}) {
      SCOPED_TRACE("count " + std::to_string(count) + (ok ? " OK" : " Annuler"));
      {  // new
        TDocFixture f;
        f.Fill(count);
        std::vector<std::string> seen;
        f.ui.QueueForm(ChangeAnswer(ok, &seen));
        ChangeMenu(f.ws, f.ws.documentation, f.ws.model, 1);
        // At the limit no form is shown, an error box says so and the count stays at 25.
        if (count == kMaxChanges) {
          EXPECT_TRUE(seen.empty());
          EXPECT_EQ(f.ui.Boxes(TBoxKind::Error), std::vector<std::string>{"Max. Modifications = 25 !"});
          EXPECT_EQ(f.doc().changes.count, 25);
          // This continue ends the current ok iteration, so at 25 entries the modify block below
          // is not run.
          continue;
        }
        ASSERT_EQ(seen.size(), 5u);
        // The caption numbers the entry being created: with 24 entries it reads "Modification 25".
        EXPECT_EQ(seen[0], "Modification " + std::to_string(count + 1));
        // A new entry starts blank with today's date.
        EXPECT_EQ(seen[1], "");
        // The form holds UTF-8 while the stored entries hold the code page 850 form, hence the
        // conversion here and the Oem call on the stored text below.
        EXPECT_EQ(seen[2], Cp850ToUtf8(DateText(f.ws.settings)));
        EXPECT_EQ(seen[4], "");
        // The slot after the last entry is checked in both cases; after Annuler its modification
        // must still be empty.
        const AendRecord& entry = f.doc().changes[count + 1];
        if (ok) {
          EXPECT_EQ(f.doc().changes.count, count + 1);
          EXPECT_EQ(entry.modification, Oem("Palier renforcé et p"));
          EXPECT_EQ(entry.responsible, "JMART");
          EXPECT_EQ(entry.description, "ligne 1\nligne 2");
          EXPECT_EQ(f.ui.Entries("viewer").size(), 1u);
        } else {
          EXPECT_EQ(f.doc().changes.count, count);
          // Annuler sets AbortFlag and opens no viewer, and the count stays as it was.
          EXPECT_TRUE(f.ws.messages.AbortFlag);
          EXPECT_EQ(entry.modification, "");
          EXPECT_TRUE(f.ui.Entries("viewer").empty());
        }
      }
      {  // modify: always the last entry
        // Modify always opens the last entry, and the dialog shows its stored texts ("chg count")
        // rather than blank fields.
        TDocFixture f;
        f.Fill(count);
        std::vector<std::string> seen;
        f.ui.QueueForm(ChangeAnswer(ok, &seen));
        ChangeMenu(f.ws, f.ws.documentation, f.ws.model, 2);
        EXPECT_EQ(f.doc().changes.count, count);
        // With no entries there is nothing to modify, so no form is shown and the count stays 0.
        if (count == 0) {
          EXPECT_TRUE(seen.empty());
          continue;
        }
        ASSERT_EQ(seen.size(), 5u);
        EXPECT_EQ(seen[0], "Modification " + std::to_string(count));
        EXPECT_EQ(seen[1], "chg " + std::to_string(count));
        // OK rewrites only the last entry; with Annuler it keeps the "ab" written by Fill. The
        // entry before it stays "ab" either way.
        EXPECT_EQ(f.doc().changes[count].responsible, ok ? "JMART" : "ab");
        if (count > 1) {
          EXPECT_EQ(f.doc().changes[count - 1].responsible, "ab");
        }
      }
    }
    {  // delete
      // Delete takes no form. It removes the last entry and clears its slot, never takes the count
      // below 0, and opens the viewer once even when the list was empty.
      TDocFixture f;
      f.Fill(count);
      ChangeMenu(f.ws, f.ws.documentation, f.ws.model, 3);
      EXPECT_EQ(f.doc().changes.count, std::max(count - 1, 0));
      if (count > 0) {
        EXPECT_EQ(f.doc().changes[count].modification, "");
      }
      if (count > 1) {
        EXPECT_EQ(f.doc().changes[count - 1].modification, "chg " + std::to_string(count - 1));
      }
      EXPECT_EQ(f.ui.Entries("viewer").size(), 1u);
    }
  }
}

// Deleting the third entry frees slot 3. The next new entry reuses that slot, and the form must
// show it blank rather than with the old "chg 3" texts.
TEST(ChangeMenu, ANewChangeNeverShowsTheTextsOfAnEarlierEntry) {
  TDocFixture f;
  f.Fill(3);
  ChangeMenu(f.ws, f.ws.documentation, f.ws.model, 3);  // delete the third
  std::vector<std::string> seen;
  f.ui.QueueForm(ChangeAnswer(false, &seen));
  ChangeMenu(f.ws, f.ws.documentation, f.ws.model, 1);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[1], "");
  EXPECT_EQ(seen[3], "");
  EXPECT_EQ(seen[4], "");
  // After File New the history starts over, blank.
  f.Fill(2);
  // ClearDocumentation resets the count, so the next new entry is number 1 again and its fields
  // are blank even though slot 1 held texts.
  ClearDocumentation(f.doc(), f.ws.settings);
  seen.clear();
  f.ui.QueueForm(ChangeAnswer(false, &seen));
  ChangeMenu(f.ws, f.ws.documentation, f.ws.model, 1);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0], "Modification 1");
  EXPECT_EQ(seen[1], "");
  EXPECT_EQ(seen[4], "");
}

TEST(ChangeMenu, AskedChoiceAndTheDateButton) {
  TDocFixture f;
  // Choice 0 asks from the list. Answer 7 is the seventh item, "retour....", so no form or viewer
  // follows.
  f.ui.QueueChoice(7);
  ChangeMenu(f.ws, f.ws.documentation, f.ws.model, 0);
  EXPECT_EQ(f.ui.lastItems, (std::vector<std::string>{"nouveau", "change", "annuler", "voir", "Print",
                                                       "Info dessin", "retour...."}));
  EXPECT_EQ(f.ui.lastPreselected, 4);
  EXPECT_EQ(f.ui.lastHelpNumber, kHelpChangeMenu);
  EXPECT_TRUE(f.ui.formCaptions.empty());
  EXPECT_TRUE(f.ui.Entries("viewer").empty());
  // "nouveau" from the list; the date button puts today's date back.
  f.ui.QueueChoice(1);
  // The date field is emptied and then the date button is pressed. The stored date must equal
  // DateText, so the button rewrote the field.
  f.ui.QueueForm([&](Ui::TForm& form) {
    form.Field("Edit_datum")->text = "";
    form.onButton(form, "Button_datum");
    return true;
  });
  ChangeMenu(f.ws, f.ws.documentation, f.ws.model, 0);
  ASSERT_EQ(f.doc().changes.count, 1);
  EXPECT_EQ(f.doc().changes[1].date, DateText(f.ws.settings));
}

// The protocol of three changes in each index style, as the screen shows it.
TEST(ChangeProtocol, GoldenLinesForEachIndexStyle) {
  // The three index styles share one golden layout; only the index column changes, with numbers
  // for style 1 and letters for styles 0 and 2.
  for (int style : {0, 1, 2}) {
    TDocFixture f;
    f.ws.settings.DrawingIndexStyle = style;
    f.ws.settings.ReportLayout = 2;
    f.doc().info.responsible = {"02.03.2026", "MK"};
    f.doc().info.replaces = "ZD-0999";
    f.doc().changes[1] = {"Cote 40 h6", "03.03.2026", "MK", "Tolérance"};
    f.doc().changes[2] = {"Rayon R2", "04.03.2026", "LB", "avant|après\nfin"};
    f.doc().changes[3] = {"Matière", "05.03.2026", "MK", ""};
    // Descriptions are stored in the Oem form. The '|' in change 2 stays literal in the protocol,
    // while its '\n' starts a new screen line.
    for (int k = 1; k <= 3; ++k) f.doc().changes[k].description = Oem(f.doc().changes[k].description);
    f.doc().changes[3].modification = Oem("Matière");
    f.doc().changes.count = 3;
    ChangeMenu(f.ws, f.ws.documentation, f.ws.model, 4);
    const auto viewers = f.ui.Entries("viewer");
    ASSERT_EQ(viewers.size(), 1u);
    // Numbers with index style 1, letters with every other style.
    const std::string a = style == 1 ? "1" : "a";
    const std::string b = style == 1 ? "2" : "b";
    const std::string c = style == 1 ? "3" : "c";
    std::string thick, thin;
    // Each rule is 70 box-drawing characters: a double line under the heading and a single line
    // after each change.
    for (int i = 0; i < 70; ++i) {
      thick += "\u2550";
      thin += "\u2500";
    }
    const std::string m(7, ' ');  // the left margin of the screen layout
    // Every line but the first carries the 7-space margin. The empty description of change 3 still
    // gives one line, the margin plus a space.
    const std::vector<std::string> golden = {
        "Date faît: 02.03.2026     Faît par: MK",
        m,
        m + "Remplace: ZD-0999        ",
        m,
        m + "Index   Date         Resp.    Modification        ",
        m + thick,
        m + "  " + a + "     03.03.2026   MK       Cote 40 h6          ",
        m + " Tolérance",
        m + thin,
        m + "  " + b + "     04.03.2026   LB       Rayon R2            ",
        m + " avant|après",
        m + " fin",
        m + thin,
        m + "  " + c + "     05.03.2026   MK       Matière             ",
        m + " ",
        m + thin,
    };
    std::string expected;
    for (const std::string& line : golden) expected += line + "\n";
    const std::string& shown = viewers[0].text;
    // The comparison starts at the "Date fa" line, so whatever the viewer shows before the
    // protocol is not checked.
    const size_t start = shown.find("Date fa");
    ASSERT_NE(start, std::string::npos) << shown;
    EXPECT_EQ(shown.substr(start), expected) << "style " << style;
  }
}

// Answers the drawing-information dialog with the cells given, row by row.
std::function<bool(Ui::TForm&)> InfoAnswer(bool ok, std::vector<std::vector<std::string>> texts,
                                           Ui::TForm* seen = nullptr) {
  // The texts captured here are applied when the form callback runs, not when InfoAnswer returns.
  // "Replaces" gets 18 characters and "replaced by" is emptied. In StringGrid1, row 1
  // (verification) gets a date and a 13-character name, and row 3 (approval) gets a name with no
  // date; Button4 is pressed before StringGrid2 is blanked and refilled from texts row by row.
  return [ok, texts, seen](Ui::TForm& form) {
    if (seen) *seen = form;
    form.Field("Edit_ersatzfuer")->text = "ZD-0999-ABCDEFGHIJ";  // 18 characters
    form.Field("Edit_ersetztdurch")->text = "";
    auto& sig = form.Field("StringGrid1")->cells;
    sig[1] = {"07.03.2026", "Lefort-Dupont"};
    sig[3] = {"", "AP"};
    form.onButton(form, "Button4");
    auto& cells = form.Field("StringGrid2")->cells;
    for (auto& row : cells) row = {"", "", "", "", ""};
    for (size_t i = 0; i < texts.size(); ++i) cells[i] = texts[i];
    return ok;
  };
}

TEST(DrawingInformation, StoresWhatTheDialogHoldsAndKeepsTextsAfterAnEmptyRow) {
  TDocFixture f;
  f.ws.settings.ApprovalText = "Approb.";
  Ui::TForm seen;
  f.ui.QueueForm(InfoAnswer(true,
                            {{"30", "250", "4", "90", "Trempe"},
                             {"", "", "", "", ""},
                             {"40,5", "x", "3", "0", std::string(90, 'T')}},
                            &seen));
  // Choice 6 is "Info dessin" in the Documentation menu list.
  ChangeMenu(f.ws, f.ws.documentation, f.ws.model, 6);
  EXPECT_EQ(seen.caption, "Info dessin");
  EXPECT_EQ(seen.helpNumber, kHelpDrawingInformation);
  // The last row label comes from the ApprovalText setting set above.
  EXPECT_EQ(seen.Field("StringGrid1")->rowLabels,
            (std::vector<std::string>{"Resp.", "Verif.", "Norme", "Approb."}));
  EXPECT_EQ(seen.Field("StringGrid2")->choices, (std::vector<std::string>{"x", "y", "h", "phi", "Text"}));
  const TDrawingInformation& info = f.doc().info;
  // The 18-character text is stored as its first 15 characters, "ZD-0999-ABCDEFG".
  EXPECT_EQ(info.replaces, "ZD-0999-ABCDEFG");
  EXPECT_EQ(info.replacedBy, "");
  EXPECT_EQ(info.verification.date, "07.03.2026");
  EXPECT_EQ(info.verification.name, "Lefort-Dup");
  // The approval date was left empty in the grid but reads today's date after the dialog.
  EXPECT_EQ(info.approval.date, DateText(f.ws.settings));
  EXPECT_EQ(info.approval.name, "AP");
  // Three rows were given with the middle one empty. The empty row is dropped and the row after it
  // moves up to text 2, giving 2 texts.
  ASSERT_EQ(info.texts.count, 2);
  EXPECT_EQ(info.texts[1].text, "Trempe");
  EXPECT_EQ(info.texts[1].phi, 90);
  // The row below the empty one is kept; a number that does not convert reads 0.
  EXPECT_EQ(info.texts[2].text, std::string(80, 'T'));
  EXPECT_EQ(info.texts[2].y, 0);
  EXPECT_EQ(info.texts[2].h, 3);
  EXPECT_TRUE(f.ws.model.Modified);

  // All cells empty: one drawing text, row 1, with an empty text.
  f.ui.QueueForm(InfoAnswer(true, {}));
  EXPECT_TRUE(EditDrawingInformation(f.ws, f.ws.settings, f.ws.documentation, f.ws.model));
  EXPECT_EQ(f.doc().info.texts.count, 1);
  EXPECT_EQ(f.doc().info.texts[1].text, "");

  // Annuler stores nothing.
  f.doc().info.replaces = "keep";
  // Annuler sets AbortFlag and changes neither the replaces text nor the one stored drawing text.
  f.ui.QueueForm(InfoAnswer(false, {{"1", "2", "3", "4", "x"}}));
  EXPECT_FALSE(EditDrawingInformation(f.ws, f.ws.settings, f.ws.documentation, f.ws.model));
  EXPECT_TRUE(f.ws.messages.AbortFlag);
  EXPECT_EQ(f.doc().info.replaces, "keep");
  EXPECT_EQ(f.doc().info.texts.count, 1);
}

TEST(DrawingInformation, TheDialogShowsTheStoredTexts) {
  TDocFixture f;
  f.doc().info.texts.count = 1;
  // The stored text is in the Oem form, and the grid must show it back as UTF-8.
  f.doc().info.texts[1] = {12.5L, 250, 3.5L, 0, Oem("Trempé")};
  Ui::TForm seen;
  f.ui.QueueForm([&](Ui::TForm& form) {
    seen = form;
    return false;
  });
  EditDrawingInformation(f.ws, f.ws.settings, f.ws.documentation, f.ws.model);
  const auto& cells = seen.Field("StringGrid2")->cells;
  // The grid has 8 rows. Row 1 shows the stored text with 12.5L as "12.5" and 3.5L as "3.5"; the
  // unused rows are empty.
  ASSERT_EQ(cells.size(), 8u);
  EXPECT_EQ(cells[0], (std::vector<std::string>{"12.5", "250", "3.5", "0", "Trempé"}));
  EXPECT_EQ(cells[1], (std::vector<std::string>{"", "", "", "", ""}));
}

TEST(DocumentSetup, StoresTheLinksAndStartsThemWithSeparateArguments) {
  TDocFixture f;
  // The queued file is the answer to the file dialog opened by pressing the Edit_prog2 button; its
  // path contains a space.
  f.ui.QueueFile(std::string("/opt/my tools/viewer"));
  f.ui.QueueForm([](Ui::TForm& form) {
    EXPECT_EQ(form.caption, "Document Setup");
    EXPECT_EQ(form.Field("GroupBox3")->label, " Document 3 ");
    form.onButton(form, "Edit_prog2");
    form.Field("Edit_file2")->text = "/home/user/my docs/notice shaft.pdf";
    form.Field("Edit_file5")->text = std::string(70, 'f');
    return true;
  });
  ASSERT_TRUE(DocumentSetup(f.ws, f.ws.documentation, f.ws.model));
  const auto& links = f.doc().links;
  EXPECT_EQ(links[2].program, "/opt/my tools/viewer");
  EXPECT_EQ(links[2].file, "/home/user/my docs/notice shaft.pdf");
  // A 70-character file name is stored as its first 50 characters. Links not edited keep
  // kDefaultDocumentProgram.
  EXPECT_EQ(links[5].file, std::string(50, 'f'));
  EXPECT_EQ(links[1].program, kDefaultDocumentProgram);
  EXPECT_TRUE(f.ws.model.Modified);

  StartDocument(f.ws, 2);
  ASSERT_EQ(f.ui.startedPrograms.size(), 1u);
  EXPECT_EQ(f.ui.startedPrograms[0].program, "/opt/my tools/viewer");
  // The file is passed as one argument despite its spaces, rather than being split into words.
  EXPECT_EQ(f.ui.startedPrograms[0].arguments,
            std::vector<std::string>{"/home/user/my docs/notice shaft.pdf"});
  // A program that does not start says so.
  f.ui.QueueStartResult({Ui::TStartStatus::NotFound, 2});
  StartDocument(f.ws, 2);
  EXPECT_EQ(f.ui.Boxes(TBoxKind::Error).size(), 1u);

  // Annuler keeps the links.
  f.ui.QueueForm([](Ui::TForm& form) {
    form.Field("Edit_prog2")->text = "other";
    return false;
  });
  // Annuler returns false and keeps the program chosen before, even though the field was edited.
  EXPECT_FALSE(DocumentSetup(f.ws, f.ws.documentation, f.ws.model));
  EXPECT_EQ(f.doc().links[2].program, "/opt/my tools/viewer");
}

TEST(Documentation, DataFileKeepsLineBreaksOfADescription) {
  TDocFixture f;
  f.Fill(2);
  // Line breaks in a written data file go through "|". A "\r\n" comes back as "\n", and a "|"
  // typed in a text comes back as a line break, as change 2 shows.
  f.doc().changes[1].description = "ligne 1\nligne 2\r\nligne 3";
  f.doc().changes[2].description = "a|b";
  f.doc().info.texts.count = 1;
  f.doc().info.texts[1] = {1, 2, 3, 4, "texte"};
  std::ostringstream out;
  WriteDataFile(out, f.ws.model, f.doc(), f.ws.settings);
  // The file is read into a second fixture, so nothing reaches g except through the file.
  TDocFixture g;
  const std::string path = g.dir.Write("doc.ax9", out.str());
  ASSERT_TRUE(ReadDataFile(g.ws, path));
  ASSERT_EQ(g.doc().changes.count, 2);
  EXPECT_EQ(g.doc().changes[1].description, "ligne 1\nligne 2\nligne 3");
  // The file writes every line break as "|": one typed in a description comes back as a break.
  EXPECT_EQ(g.doc().changes[2].description, "a\nb");
  EXPECT_EQ(g.doc().changes[2].modification, "chg 2");
  EXPECT_EQ(g.doc().info.texts[1].text, "texte");
}

TEST(Documentation, WhatTheDialogsStoreReachesTheTitleBlock) {
  TDocFixture f;
  // One section is set up so that DrawManufacturingDrawing has a shaft to draw.
  SetSections(f.ws.model, {{400, 50, 50, 0, 0, 0}});
  f.ui.QueueForm(InfoAnswer(true, {{"30", "250", "4", "90", "Trempe"}}));
  ASSERT_TRUE(EditDrawingInformation(f.ws, f.ws.settings, f.ws.documentation, f.ws.model));
  f.ui.QueueForm(ChangeAnswer(true));
  ChangeMenu(f.ws, f.ws.documentation, f.ws.model, 1);
  auto log = f.Record();
  ASSERT_TRUE(DrawManufacturingDrawing(f.ws, cdScreen, 1));
  // The title block shows the truncated texts the dialogs stored (15 characters of replaces, 10 of
  // the name, 20 of the modification, 5 of the responsible), not what was typed.
  EXPECT_TRUE(HasText(*log, "Remplace ZD-0999-ABCDEFG"));
  EXPECT_TRUE(HasText(*log, "Lefort-Dup"));
  EXPECT_TRUE(HasText(*log, "Trempe"));
  EXPECT_TRUE(HasText(*log, Oem("Palier renforcé et p")));
  EXPECT_TRUE(HasText(*log, "JMART"));
  EXPECT_TRUE(HasText(*log, "a"));
}

}  // namespace
}  // namespace zod9::test

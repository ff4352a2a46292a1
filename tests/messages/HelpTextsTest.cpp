/*
 * Tests help lookup from numbered help files and its display. FindHelpEntry reads an entry's lines
 * and image from a file split into lines. LookUpHelp and HelpText choose the help file by number,
 * and fall back to the program's own text when no entry is found. ShowHelp shows the text in a box
 * and draws the entry's plot file. DrawPlotFile reports a missing plot file. The dialog help
 * buttons pick either the text or the image. Each fixture points PltDir at a fresh temporary
 * directory, so the help and plot files written there are the only ones found.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/CodePage.h"
#include "messages/HelpTexts.h"
#include "platform/ScriptedUi.h"
#include "shell/HelpImages.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

// Owns the temporary directory for as long as the workspace that reads from it.
struct THelpFixture {
  test::TTempDir dir;
  ScriptedUi ui;
  Workspace ws{ui};
  THelpFixture() { ws.settings.PltDir = dir.Dir(); }
};

// In the expectations, a text line without a number still belongs to the entry being read. A new
// number line continues the entry for 1223 after 1221, but not for 1215 after 1211 or 1237 after
// 1230.
TEST(HelpLookup, EntriesAsTheFilesHoldThem) {
  const std::string file =
      "header text\n"
      "1205\nprevious entry\n"
      "1210:bild7\nfirst line\n1211\nsecond line\n1215\nnext entry\n"
      "1220\none\ntwo\n1221\nthree\n1223\nfour\nfive\nsix\n1224\nseven\n"
      "1230\nkept\n1237\nnot ours\nplain\n1240:null\nlast\n"
      "1250\nno image\n"
      "1260\nthe last line";
  struct Case {
    int number;
    std::vector<std::string> lines;
    std::string image;
  };
  const Case cases[] = {
      {1210, {"first line", "second line"}, "bild7"},
      {1220, {"one", "two", "three", "four", "five"}, ""},  // five lines at most
      {1230, {"kept", "plain"}, ""},  // another entry's continuation line is skipped
      {1240, {"last"}, "null"},
      {1250, {"no image"}, ""},
      {1260, {"the last line"}, ""},  // the file's last line is an entry's text
      {1205, {"previous entry"}, ""},
  };
  std::vector<std::string> lines;
  // Splits on '\n' and keeps a last line that has no newline. When find returns npos, substr takes
  // the rest, so "the last line" becomes a line of its own.
  for (size_t start = 0; start <= file.size();) {
    const size_t end = file.find('\n', start);
    lines.push_back(file.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  for (const Case& c : cases) {
    const THelpEntry entry = FindHelpEntry(lines, c.number);
    EXPECT_TRUE(entry.found) << c.number;
    EXPECT_EQ(entry.lines, c.lines) << c.number;
    EXPECT_EQ(entry.image, c.image) << c.number;
  }
  // 1300 appears in no line of the file, so nothing is found.
  EXPECT_FALSE(FindHelpEntry(lines, 1300).found);
  // A number line whose text line is missing ends the search.
  EXPECT_FALSE(FindHelpEntry({"1300"}, 1300).found);
  // Blanks around the digits are accepted. Trailing text, letters and an empty line give -1.
  EXPECT_EQ(HelpLineNumber("  12 "), 12);
  EXPECT_EQ(HelpLineNumber("12 m"), -1);
  EXPECT_EQ(HelpLineNumber("Note"), -1);
  EXPECT_EQ(HelpLineNumber(""), -1);
}

TEST(HelpLookup, FileChosenByNumberWithTheProgramsTextsForWhatIsMissing) {
  THelpFixture f;
  // Mixes LF and CR LF line ends; the expected text carries no CR. Both files hold 3999 and 4000,
  // so each result shows which file the number selects.
  f.dir.Write("korvant.hlp", "3995\nlow\r\n3999\r\nin korvant\r\n4000\r\nwrong file\r\n");
  f.dir.Write("ax9.hlp", "3999\nwrong file\n4000:img\nin ax9");
  struct Case {
    int number;
    std::string line;
    std::string image;
  };
  const Case cases[] = {
      {3999, "in korvant", ""},  // CR LF line ends
      {4000, "in ax9", "img"},
      {1234, "Texte d'aide No 1234: Aucune Aide est disponible.", ""},
  };
  for (const Case& c : cases) {
    const THelpEntry entry = LookUpHelp(f.ws.settings, f.ws.messages, c.number);
    ASSERT_EQ(entry.lines.size(), 1u) << c.number;
    EXPECT_EQ(entry.lines[0], c.line);
    EXPECT_EQ(entry.image, c.image);
  }
  // With a directory that does not exist, the single text line names the full path of the help
  // file it looked for.
  f.ws.settings.PltDir = f.dir.File("missing");
  const THelpEntry missing = LookUpHelp(f.ws.settings, f.ws.messages, 4000);
  EXPECT_EQ(missing.lines,
            std::vector<std::string>{"Fichier " + f.dir.File("missing") + "/ax9.hlp pas trouvers !"});
  EXPECT_TRUE(missing.image.empty());
  // 0 stands for the current help number.
  f.ws.settings.PltDir = f.dir.Dir();
  f.ws.messages.HelpNumber = 3999;
  EXPECT_EQ(HelpText(f.ws.settings, f.ws.messages, 0), "in korvant");
}

TEST(ShowHelp, CaptionTextInDisplayCharactersAndTheImage) {
  THelpFixture f;
  // The text is written in code page 850 and must come back in display characters.
  f.dir.Write("korvant.hlp", "1210:bild7\nDur" + Oem("é") + "e de vie\n1211\nen heures\n");
  f.dir.Write("bild7.plt", "IN;SP1;PU0,0;PD4000,0;");
  f.ws.messages.HelpNumber = 1210;
  // Set beforehand so the test can check that ShowHelp clears it.
  f.ws.messages.AbortFlag = true;
  ShowHelp(f.ws, 0, hkTextAndImage);
  const auto boxes = f.ui.Entries("box");
  ASSERT_EQ(boxes.size(), 1u);
  // The caption is upper case. The entry's lines are joined with a space after each one, which
  // gives the trailing blank.
  EXPECT_EQ(boxes[0].caption, "TEXTE D'AIDE No.1210");
  EXPECT_EQ(boxes[0].text, "Durée de vie en heures ");
  EXPECT_FALSE(f.ws.messages.AbortFlag);
  const auto& records = f.ws.cad.window.list.Records();
  // Only the start of one record is checked: the drawn plot file must have added it to the CAD
  // window list.
  EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                          [](const std::string& r) { return r.rfind("4;0;0;100;0", 0) == 0; }));

  // Text only leaves the drawing alone; image only shows no box.
  f.ws.cad.window.list.Clear();
  ShowHelp(f.ws, 1210, hkText);
  EXPECT_TRUE(f.ws.cad.window.list.Records().empty());
  ShowHelp(f.ws, 1210, hkImage);
  // hkText added one box and hkImage none, so the count stays at two.
  EXPECT_EQ(f.ui.Entries("box").size(), 2u);
  EXPECT_FALSE(f.ws.cad.window.list.Records().empty());
}

TEST(ShowHelp, MissingEntryOrNullImageDrawsNothingAndNamesNoFile) {
  THelpFixture f;
  // The image name "Null" in mixed case counts as no image. 1250 has no entry at all.
  f.dir.Write("korvant.hlp", "1240:Null\ntext\n");
  for (int number : {1240, 1250}) {
    ShowHelp(f.ws, number, hkTextAndImage);
    EXPECT_FALSE(f.ws.messages.AbortFlag);
  }
  // No box mentions a plot file, so no missing-file report was shown.
  for (const auto& box : f.ui.Entries("box"))
    EXPECT_EQ(box.text.find(".plt"), std::string::npos) << box.text;
  EXPECT_EQ(f.ui.Entries("box").size(), 2u);  // the two help texts only
}

TEST(DrawPlotFile, MissingFileReportsAndLeavesNoHourglass) {
  THelpFixture f;
  // Starts with the cursor off, so the check below proves the cursor is not left on after the
  // failure.
  f.ui.waitCursor = false;
  DrawPlotFile(f.ws, f.dir.File("gone.plt"));
  EXPECT_TRUE(f.ws.messages.AbortFlag);
  EXPECT_FALSE(f.ui.waitCursor);
  EXPECT_EQ(f.ui.Boxes(TBoxKind::Message),
            std::vector<std::string>{f.dir.File("gone.plt") + " pas trouver !"});
}

TEST(HelpButtons, DialogButtonsShowTheTextOrTheImage) {
  THelpFixture f;
  f.dir.Write("ax9.hlp", "9020:pic\nDonn" + Oem("é") + "es\n");
  f.dir.Write("pic.plt", "PU0,0;PD40,40;");
  f.ws.messages.AbortFlag = true;
  // The second argument false asks for the text box alone and leaves the drawing empty. true draws
  // the image without adding a box.
  f.ui.onHelpRequested(9020, false);
  EXPECT_FALSE(f.ws.messages.AbortFlag);
  ASSERT_EQ(f.ui.Entries("box").size(), 1u);
  EXPECT_EQ(f.ui.Entries("box")[0].text, "Données ");
  EXPECT_TRUE(f.ws.cad.window.list.Records().empty());
  f.ui.onHelpRequested(9020, true);
  EXPECT_EQ(f.ui.Entries("box").size(), 1u);
  EXPECT_FALSE(f.ws.cad.window.list.Records().empty());
}

}  // namespace
}  // namespace zod9

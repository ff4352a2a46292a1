/*
 * Tests reading, writing and editing the help image catalogue ax9.dbh in a temporary plot
 * directory. A fixture points the workspace at that directory and seeds three plot files and a
 * two-entry catalogue. The tests queue scripted choices, files, texts and answers, run the parser,
 * writer or viewer, then check the file, error boxes, menu items and drawn records.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/CodePage.h"
#include "platform/ScriptedUi.h"
#include "shell/HelpImages.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

// Each test gets a fresh directory, so edits in one never reach another.
struct TCatalogueFixture {
  test::TTempDir dir;
  ScriptedUi ui;
  Workspace ws{ui};
  TCatalogueFixture() {
    ws.settings.PltDir = dir.Dir();
    dir.Write("one.plt", "PU0,0;PD400,0;");
    dir.Write("two.plt", "PU0,0;PD0,400;");
    dir.Write("three.plt", "PU0,0;PD400,400;");
    dir.Write("ax9.dbh", "\"one\",\"first image\"\r\n\"two\",\"second\"\r\n");
  }
  std::vector<TCatalogueEntry> Catalogue() {
    std::vector<TCatalogueEntry> entries;
    EXPECT_TRUE(ReadCatalogue(ws, entries));
    return entries;
  }
};

TEST(HelpCatalogue, LinesReadWrittenAndRefused) {
  TCatalogueFixture f;
  TCatalogueEntry e;
  EXPECT_TRUE(ParseCatalogueLine("\"bild7\",\"Gradin, rayon\"", e));
  EXPECT_EQ(e.name, "bild7");
  EXPECT_EQ(e.info, "Gradin, rayon");
  EXPECT_EQ(CatalogueLine(e), "\"bild7\",\"Gradin, rayon\"");
  EXPECT_FALSE(ParseCatalogueLine("bild7,info", e));
  EXPECT_FALSE(ParseCatalogueLine("", e));

  // Of the five lines only "a" and "b" are valid: the unquoted, empty and bare-comma lines are
  // skipped, and one error box is shown for all of them.
  f.dir.Write("ax9.dbh", "\"a\",\"x\"\nno quote\n\n,\n\"b\",\"" + Oem("é") + "\"\n");
  const auto entries = f.Catalogue();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].info, Oem("é"));
  EXPECT_EQ(f.ui.Boxes(TBoxKind::Error), std::vector<std::string>{"Fichier DBH erreur"});

  ASSERT_TRUE(WriteCatalogue(f.ws, entries));
  EXPECT_EQ(f.dir.Read("ax9.dbh"), "\"a\",\"x\"\r\n\"b\",\"" + Oem("é") + "\"\r\n");

  // Refused: the old catalogue stays as it was.
  std::vector<TCatalogueEntry> tooMany(131, {"a", "x"});
  // 131 entries exceed the 130-line limit.
  EXPECT_FALSE(WriteCatalogue(f.ws, tooMany));
  // "ninechars" is nine characters, one over the eight allowed.
  EXPECT_FALSE(WriteCatalogue(f.ws, {{"ninechars", "x"}}));
  EXPECT_EQ(f.Catalogue().size(), 2u);

  // At most 130 lines are read.
  f.ws.messages.AbortFlag = false;
  std::string many;
  // The 140 valid lines read back as 130 entries.
  for (int i = 0; i < 140; ++i) many += "\"n" + std::to_string(i) + "\",\"x\"\n";
  f.dir.Write("ax9.dbh", many);
  EXPECT_EQ(f.Catalogue().size(), 130u);
}

TEST(HelpCatalogue, ViewerShowsImagesAndEditsTheCatalogue) {
  TCatalogueFixture f;
  // Show image 2, insert "three" before line 1, delete line 2 ("one"), end.
  f.ui.QueueChoice(2);
  // Choices count from 1 and 0 ends: entries 1 and 2 come first, then the commands, so 2 + 4 is
  // the fourth command.
  f.ui.QueueChoice(2 + 4);  // "-----  Insérer ------"
  f.ui.QueueChoice(1);
  f.ui.QueueFile(f.dir.File("three.plt"));
  f.ui.QueueText("third");
  // After the insert there are three entries, so the commands start after 3.
  f.ui.QueueChoice(3 + 2);  // "-----  Eteindre  -----"
  f.ui.QueueChoice(2);
  f.ui.QueueAnswer(TAnswer::Yes);
  f.ui.QueueChoice(0);
  ShowHelpImageCatalogue(f.ws);
  EXPECT_TRUE(f.ui.QueuesEmpty());
  EXPECT_FALSE(f.ws.messages.AbortFlag);
  EXPECT_EQ(f.dir.Read("ax9.dbh"), "\"three\",\"third\"\r\n\"two\",\"second\"\r\n");
  const auto selects = f.ui.Entries("select");
  ASSERT_FALSE(selects.empty());
  EXPECT_EQ(selects[0].text, "ax9 Aide-Image");
  // The two remaining entries plus five commands.
  EXPECT_EQ(f.ui.lastItems.size(), 7u);
  EXPECT_EQ(f.ui.lastItems[0], "three   : third");
  EXPECT_EQ(f.ui.lastItems[6], "-----  imprime/tracer HP-GL/2  ------");
  // Image "two" was drawn: its vertical line is in the drawing window.
  const auto& records = f.ws.cad.window.list.Records();
  EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                          [](const std::string& r) { return r.rfind("4;0;0;0;10", 0) == 0; }));
}

TEST(HelpCatalogue, NameOverEightCharactersIsRefused) {
  TCatalogueFixture f;
  // "toolongname" has eleven characters, so the add is refused with one error box and the
  // catalogue keeps its two entries.
  f.dir.Write("toolongname.plt", "PU0,0;");
  f.ui.QueueChoice(2 + 1);  // "-----  Elargir  -----"
  f.ui.QueueFile(f.dir.File("toolongname.plt"));
  f.ui.QueueChoice(0);
  ShowHelpImageCatalogue(f.ws);
  EXPECT_EQ(f.Catalogue().size(), 2u);
  EXPECT_EQ(f.ui.Boxes(TBoxKind::Error).size(), 1u);
}

}  // namespace
}  // namespace zod9

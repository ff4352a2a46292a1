/*
 * Tests the report output channel: the framed page header, page breaks by line count, wrapping,
 * four-column rows, tables, HTML, the device choice, scratch files and write failures. Each test
 * sets options in the fixture's workspace `ws` and opens a device. It then drives the report calls
 * (PageHeader, ReportLine, PageEnd, EnsureRoom, OutputClose) and compares the lines read back with
 * expected strings. Those strings are built from the margin, the frame side and explicit blank
 * counts. The counters `ws.report.lineCount` and `pageNumber` are checked after the steps that
 * move them. Loops over cases close the output before the next Open, so each case starts from a
 * closed channel.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/TextFields.h"
#include "report/ChannelFixture.h"
#include "report/ErrorReport.h"
#include "report/LayoutStyle.h"
#include "report/OutputChannel.h"
#include "report/ReportTable.h"

namespace zod9 {
namespace {

using test::ChannelTest;

// On the DOS text and screen devices every written line starts with this seven-blank margin; tab
// and batch text carry none, as the wrapping and table cases show.
const std::string kMargin = "       ";
const std::string kSide = "\xBA";  // style 2 frame side in code page 850

// Expected lines spell out each run of blanks, so the column arithmetic can be checked by adding
// the counts.
std::string Blanks(size_t n) {
  return std::string(n, ' ');
}

// Headers sets a heading, a name-and-number line, two info lines, an empty fourth line and no
// total page count; the empty line is left out, which gives nine framed header lines.
struct OutputChannelTest : ChannelTest {
  void Headers() {
    SetHeaderLines(ws, "Rapport", NameNumberLine("Welle 1", "4711"), "Info 1", "Info 2", "", 0);
  }
};

// The date, time and file path in lines B and C are the ones the fixture supplies.
TEST_F(OutputChannelTest, FramedHeaderPlacesEveryFieldAtItsColumn) {
  Headers();
  Open(tdDosText);
  PageHeader(ws, true, 0);
  // Frame rules are 68 fill bytes between two end bytes, so with the sides each framed line is 70
  // wide after the margin.
  const std::string top = "\xC9" + std::string(68, '\xCD') + "\xBB";
  const std::string middle = "\xCC" + std::string(68, '\xCD') + "\xB9";
  const std::string bottom = "\xC8" + std::string(68, '\xCD') + "\xBC";
  // The name is padded to 39 and followed by the number, 48 characters that the row below pads to
  // 64.
  const std::string name = PadRight("Welle 1", 39) + "No.: 4711";
  // Every inner row holds 68 columns: for line A, 4 + 7 ("Rapport") + 51 + 5 ("pg. 1") + 1 = 68.
  // Line B fills the 68 with 51 + 10 + 1 + 4 + 2. The two trailing blanks after the right side
  // belong to every row.
  const std::vector<std::string> expected = {
      kMargin + top,
      kMargin + kSide + Blanks(4) + "Rapport" + Blanks(51) + "pg. 1" + " " + kSide + "  ",
      kMargin + kSide + Blanks(51) + "05.03.2024" + " " + "9:05" + "  " + kSide + "  ",
      kMargin + kSide + Blanks(4) + "/data/welle.ax9" + Blanks(49) + kSide + "  ",
      kMargin + middle,
      kMargin + kSide + Blanks(4) + name + Blanks(64 - name.size()) + kSide + "  ",
      kMargin + kSide + Blanks(4) + "Info 1" + Blanks(58) + kSide + "  ",
      kMargin + kSide + Blanks(4) + "Info 2" + Blanks(58) + kSide + "  ",
      kMargin + bottom,
  };
  EXPECT_EQ(WrittenLines(), expected);
  // Nine lines counted: top, A, B, C, middle, name, two info lines and bottom; the empty fourth
  // info line adds none.
  EXPECT_EQ(ws.report.lineCount, 9);
  // The builder pads to 72 characters; the framed row shows it within the 64 columns after the
  // four-blank indent.
  EXPECT_EQ(NameNumberLine("Welle 1", "4711").size(), 72u);
}

TEST_F(OutputChannelTest, HeaderVariants) {
  struct Case {
    const char* what;
    int totalPages;
    bool archive;
    std::string heading;
    std::string lineA;  // without margin
  };
  const std::string longDir = "/" + std::string(64, 'd') + "/";
  // With three total pages the page field becomes "pg. 1/ 3" and the blank run shrinks from 51 to
  // 47 (7 + 47 + 8 + 2 = 64). An empty heading is replaced by the program title. Archive mode
  // shows only the bare file name in line C.
  const Case cases[] = {
      {"total pages", 3, false, "Rapport",
       kSide + Blanks(4) + "Rapport" + Blanks(47) + "pg. 1/ 3" + Blanks(2) + kSide + "  "},
      {"empty heading is the program title", 0, false, "",
       kSide + Blanks(4) + "AX9+     calcul d'arbre  V18.2" + Blanks(28) + "pg. 1 " + kSide + "  "},
      {"archive: bare name", 0, true, "Rapport", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ws.settings.ArchiveMode = c.archive;
    SetHeaderLines(ws, c.heading, "1", "2", "3", "4", c.totalPages);
    Open(tdDosText);
    PageHeader(ws, true, 0);
    const auto lines = WrittenLines();
    // All four info lines are set here, so the header has one line more than the nine of Headers.
    ASSERT_EQ(lines.size(), 10u);  // line 4 is written when not empty
    if (!c.lineA.empty()) {
      EXPECT_EQ(lines[1], kMargin + c.lineA);
    }
    if (c.archive) {
      EXPECT_EQ(lines[3], kMargin + kSide + Blanks(4) + "welle" + Blanks(59) + kSide + "  ");
    }
    // Closing before the next case lets the following Open start a new output.
    OutputClose(ws);
  }
  // A directory too long for the line leaves only name and extension.
  ws.settings.ArchiveMode = false;
  // The 66-character directory plus "welle.ax9" is wider than the 64 columns, so line C drops the
  // directory and keeps 9 + 55 = 64.
  ws.shell.fileDirectory = longDir;
  Open(tdDosText);
  PageHeader(ws, true, 0);
  EXPECT_EQ(WrittenLines()[3],
            kMargin + kSide + Blanks(4) + "welle.ax9" + Blanks(55) + kSide + "  ");
}

TEST_F(OutputChannelTest, SixtySixthLineStartsPageTwoWithHeaderAndEmptyLine) {
  Headers();
  Open(tdScreen);
  PageHeader(ws, true, 0);
  for (int k = 1; k <= 57; ++k) ReportLine(ws, "line " + std::to_string(k));
  const auto lines = WrittenLines();
  ASSERT_EQ(lines.size(), 77u);
  EXPECT_EQ(lines[64], kMargin + "line 56");  // 9 header lines + 56: 65 on page 1
  EXPECT_EQ(lines[65], "\f");
  // Index 66 is the repeated top frame, so index 67 is line A of page two with its page field.
  EXPECT_NE(lines[67].find("pg. 2"), std::string::npos) << lines[67];
  EXPECT_EQ(lines[74].substr(7, 1), "\xC8");  // frame bottom of page 2
  EXPECT_EQ(lines[75], kMargin);
  EXPECT_EQ(lines[76], kMargin + "line 57");
  EXPECT_EQ(ws.report.pageNumber, 2);
  EXPECT_EQ(ws.report.lineCount, 10);
}

// With repeated headers off, the break writes only the form feed, so 65 + 1 + 1 = 67 lines.
TEST_F(OutputChannelTest, WithoutRepeatedHeadersAPageBreakIsOnlyAFormFeed) {
  Headers();
  SetRepeatHeader(ws, false);
  Open(tdScreen);
  PageHeader(ws, true, 0);
  for (int k = 1; k <= 57; ++k) ReportLine(ws, "line " + std::to_string(k));
  const auto lines = WrittenLines();
  ASSERT_EQ(lines.size(), 67u);
  EXPECT_EQ(lines[65], "\f");
  EXPECT_EQ(lines[66], kMargin + "line 57");
}

TEST_F(OutputChannelTest, HeaderModeTwoHeadsOnlyThePageOne) {
  ws.settings.HeaderMode = 2;
  ws.settings.LinesPerPage = 20;
  Headers();
  Open(tdScreen);
  PageHeader(ws, true, 0);
  for (int k = 1; k <= 12; ++k) ReportLine(ws, "line " + std::to_string(k));
  PageEnd(ws);
  PageHeader(ws, false, 0);
  ReportLine(ws, "last");
  auto lines = WrittenLines();
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[1].find("pg."), std::string::npos) << "no page number in header mode 2";
  EXPECT_EQ(lines[18], kMargin + "line 10");
  EXPECT_EQ(lines[19], "\f");
  EXPECT_EQ(lines[20], kMargin + "line 11");
  EXPECT_EQ(lines[21], kMargin + "line 12");
  // PageEnd writes a form feed even though the page is not full; the next PageHeader writes a
  // single blank line instead of a header.
  EXPECT_EQ(lines[22], "\f");  // PageEnd
  EXPECT_EQ(lines[23], " ");   // the header of a later page
  // The last page ends with a form feed on closing; the copy keeps it.
  ui.viewerAction = [&](Ui::TTextViewer& v) { lines = v.lines; };
  OutputClose(ws);
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(lines[24], kMargin + "last");
  EXPECT_EQ(lines[25], "\f");
}

// Style four writes no frame: one empty line, the three header lines and the three info lines.
TEST_F(OutputChannelTest, StyleFourHasNoRulesAndBreaksLate) {
  ws.settings.ReportLayout = 4;
  Headers();
  Open(tdScreen);
  PageHeader(ws, true, 0);
  const auto header = WrittenLines();
  ASSERT_EQ(header.size(), 7u);  // empty line, A, B, C, lines 1..3
  EXPECT_EQ(header[0], kMargin);
  EXPECT_EQ(header[1].substr(0, 19), kMargin + Blanks(5) + "Rapport");
  // Neither rule writes anything on this style, and the row comes out as its single line, without
  // the rule that follows it on the default style.
  ReportLine(ws, ThinRule(ws.settings));
  ReportLine(ws, ThickRule(ws.settings));
  ReportRow4(ws, "Module", "E", "MPa", "210000");
  EXPECT_EQ(WrittenLines().size(), 8u);
  // lineCount 8 < 33: no break
  PageEnd(ws);
  // At 8 counted lines neither PageEnd nor the following PageHeader writes anything.
  PageHeader(ws, false, 0);
  EXPECT_EQ(WrittenLines().size(), 8u);
  for (int k = 0; k < 25; ++k) ReportLine(ws, "x");
  // 8 + 25 = 33 counted lines, enough for PageEnd to write the form feed and reset the count to 0.
  PageEnd(ws);  // 33 lines: now the page ends
  const auto lines = WrittenLines();
  ASSERT_EQ(lines.size(), 34u);
  EXPECT_EQ(lines.back(), "\f");
  EXPECT_EQ(ws.report.lineCount, 0);
}

TEST_F(OutputChannelTest, ReportRow4ColumnsAndRule) {
  Open(tdDosText);
  ReportRow4(ws, "Module d'elasticite", "E", "MPa", "210000");
  // Column starts follow from the padding: the symbol at 19 + 15 = 34, the unit at 34 + 1 + 8 =
  // 43, and the value at 43 + 3 + 9 = 55 in a 17-wide left-aligned field, ending at 72.
  const std::string expected = "Module d'elasticite" + Blanks(15) + "E" + Blanks(8) + "MPa" +
                               Blanks(9) + "210000" + Blanks(11);
  ASSERT_EQ(expected.size(), 72u);
  EXPECT_EQ(WrittenLines(),
            (std::vector<std::string>{kMargin + expected, kMargin + std::string(70, '\xC4')}));
}

// A label that reaches the symbol's column keeps a blank before it, and a
// long value is written whole.
TEST_F(OutputChannelTest, ReportRow4KeepsPiecesApartAndWhole) {
  Open(tdDosText);
  // A 34-character label already reaches column 34, so one blank separates it from "S A". The
  // empty unit leaves blanks, and the value still starts at 38 + 17 = 55.
  ReportRow4(ws, "Securite against endurance failure", "S A", "", "2.46");
  // The label plus blank plus "Sig.bW" ends at 41, two blanks bring "MPa" to 43, and the
  // 21-character value overruns its 17-wide field unpadded.
  ReportRow4(ws, "Contrainte de flexion max variable", "Sig.bW", "MPa", "123456789012345678901");
  const std::vector<std::string> lines = WrittenLines();
  OutputClose(ws);
  // Each row is followed by its rule line, so two rows give four lines.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0],
            kMargin + "Securite against endurance failure S A" + Blanks(17) + "2.46" + Blanks(13));
  EXPECT_EQ(lines[2], kMargin + "Contrainte de flexion max variable Sig.bW  MPa" + Blanks(9) +
                          "123456789012345678901");
}

TEST_F(OutputChannelTest, EnsureRoomBreaksWhenLessThanTenLinesAreLeft) {
  Headers();
  Open(tdScreen);
  PageHeader(ws, true, 0);
  for (int k = 0; k < 47; ++k) ReportLine(ws, "x");
  // Header and 47 lines make 56 written lines; the check shows EnsureRoom still finds enough room
  // here.
  EnsureRoom(ws, 0);  // 56 lines
  EXPECT_EQ(WrittenLines().size(), 56u);
  ReportLine(ws, "x");
  // One more line makes 57, and EnsureRoom now breaks: form feed, 9 header lines and an empty line
  // give 68.
  EnsureRoom(ws, 0);
  const auto lines = WrittenLines();
  ASSERT_EQ(lines.size(), 68u);  // form feed, header, empty line
  EXPECT_EQ(lines[57], "\f");
  EXPECT_EQ(lines[67], kMargin);
  EXPECT_EQ(ws.report.lineCount, 10);
}

// The 30 lines reserved for the header exceed a 5-line page, yet each report line still ends its
// page with a form feed.
TEST_F(OutputChannelTest, PagesTooShortForTheirHeaderStillEnd) {
  ws.settings.LinesPerPage = 5;
  ws.settings.HeaderSpaceLines = 30;
  Headers();
  Open(tdScreen);
  PageHeader(ws, true, 0);
  for (int k = 1; k <= 3; ++k) ReportLine(ws, "line " + std::to_string(k));
  int texts = 0;
  int feeds = 0;
  for (const auto& line : WrittenLines()) {
    texts += line.rfind(kMargin + "line ", 0) == 0;
    feeds += line == "\f";
  }
  EXPECT_EQ(texts, 3);
  EXPECT_EQ(feeds, 3);  // each line on a page of its own
}

TEST_F(OutputChannelTest, ReportWrappedAt72And73Characters) {
  struct Case {
    int device;
    std::string text;
    std::vector<std::string> rows;
  };
  // Wrapping keeps a 72-character text on one row. At 73 it breaks at the blank at 60 or at 64.
  // With no blank it cuts after 64 characters. An empty text writes no row, and tab text is
  // written unwrapped and without margin.
  const std::string s72 = std::string(40, 'a') + " " + std::string(31, 'b');
  const std::string s73a = std::string(60, 'a') + " " + std::string(12, 'b');
  const std::string s73b = std::string(64, 'a') + " " + std::string(8, 'b');
  const std::string s73c = std::string(73, 'c');
  const Case cases[] = {
      {tdDosText, s72, {s72}},
      {tdDosText, s73a, {std::string(60, 'a'), std::string(12, 'b')}},
      {tdDosText, s73b, {std::string(64, 'a'), std::string(8, 'b')}},
      {tdDosText, s73c, {std::string(64, 'c'), std::string(9, 'c')}},
      {tdDosText, "", {}},
      {tdTabText, s73a, {s73a}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Open(c.device);
    ReportWrapped(ws, c.text);
    std::vector<std::string> expected;
    for (const auto& row : c.rows) expected.push_back((c.device == tdDosText ? kMargin : "") + row);
    EXPECT_EQ(WrittenLines(), expected);
    OutputClose(ws);
  }
}

TEST_F(OutputChannelTest, TableOnEveryKindOfDevice) {
  // The zero-width column and the one after it are not shown, so the third value of the first row
  // and the "no" heading never appear.
  const std::vector<TReportColumn> columns = {{5, "Nr."}, {8, "x"}, {0, "never"}, {4, "no"}};
  const std::string thick = kMargin + std::string(70, '\xCD');
  const std::string thin = kMargin + std::string(70, '\xC4');
  struct Case {
    int device;
    std::vector<std::string> lines;
  };
  // Batch text pads each shown column, tab text joins the values with tabs, and DOS text puts
  // thick rules around the heading and a thin rule under each row.
  const Case cases[] = {
      {tdBatchText, {"Nr.  x        ", "1    10.5     ", "2    20       "}},
      {tdTabText, {"Nr.\tx", "1\t10.5", "2\t20"}},
      {tdDosText,
       {thick, kMargin + "Nr.  x        ", thick, kMargin + "1    10.5     ", thin,
        kMargin + "2    20       ", thin}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    Open(c.device);
    {
      TReportTable table(ws, columns);
      table.AddRow({"1", "10.5", "ignored"});
      table.AddRow({"2", "20"});
      table.Free();
    }
    EXPECT_EQ(WrittenLines(), c.lines);
    OutputClose(ws);
  }
}

// Values that fill their columns keep a blank between them.
TEST_F(OutputChannelTest, FullColumnsStaySeparated) {
  Open(tdBatchText);
  {
    TReportTable table(ws, {{8, "a"}, {8, "b"}, {8, "c"}, {8, "d"}});
    table.AddRow({"50000.00", "50000.00", "    1.00", "x"});
    table.AddRow({"       0", "0.000490", "-0.00135", "-0.00046"});
  }
  // Read before the close, which takes the scratch file away.
  const std::vector<std::string> lines = WrittenLines();
  OutputClose(ws);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "50000.00 50000.00    1.00 x        ");
  EXPECT_EQ(lines[2], "       0 0.000490 -0.00135 -0.00046 ");
}

// A value longer than its column is not cut; a label of the first column
// and a heading are.
TEST_F(OutputChannelTest, LongValuesAreWrittenWhole) {
  Open(tdBatchText);
  {
    TReportTable table(ws, {{6, "heading"}, {4, "b"}, {4, "c"}});
    table.AddRow({"labels", "12.5..13.0 (f= 41.3/s)", "x"});
  }
  const std::vector<std::string> lines = WrittenLines();
  OutputClose(ws);
  ASSERT_EQ(lines.size(), 2u);
  // The first column's heading is cut to its width of 6, and the later headings are padded.
  EXPECT_EQ(lines[0], "headin b   c    ");
  // The 22-character value overruns its 4-wide column whole, and the next value follows after one
  // blank.
  EXPECT_EQ(lines[1], "labels 12.5..13.0 (f= 41.3/s) x    ");
}

TEST_F(OutputChannelTest, NoLineMarkerWritesNothingOnAnyDevice) {
  // Each device in the range must ignore the kNoLine marker in ReportLine, ReportLineStart and
  // ReportRow and leave the line count alone. The printer port is given a No to its pause
  // question, and the file and HTML devices are given a target file.
  for (int device = tdScreen; device <= tdBatchText; ++device) {
    SCOPED_TRACE(device);
    ws.messages.AbortFlag = false;
    if (device == tdPrinterPort) ui.QueueAnswer(TAnswer::No);
    if (device == tdFile) ui.QueueFile(dir.File("out.txt"));
    if (device == tdHtml) ui.QueueFile(dir.File("out.htm"));
    Open(device);
    ASSERT_FALSE(ws.messages.AbortFlag);
    const int count = ws.report.lineCount;
    ReportLine(ws, kNoLine);
    ReportLineStart(ws, kNoLine);
    ReportRow(ws, kNoLine);
    EXPECT_EQ(Written(), "");
    EXPECT_EQ(ws.report.lineCount, count);
    // The file is closed directly and `opened` is cleared, instead of calling OutputClose, before
    // the next device opens.
    ws.report.file.Close(ws);
    ws.report.opened = false;
  }
}

TEST_F(OutputChannelTest, HtmlLinesRowsAndTables) {
  SetHeaderLines(ws, "Rapport", "Welle & Co", "", "", "", 0);
  ui.QueueFile(dir.File("r.htm"));
  Open(tdHtml);
  PageHeader(ws, true, 0);
  PageEnd(ws);
  ReportLine(ws, "a < b & c");
  ReportLine(ws, ThinRule(ws.settings));
  // The row is passed through Oem, and the HTML check finds it as written in the source literal.
  ReportRow(ws, Oem("Contrainte ²"));
  ReportRow4(ws, "E", "Sig", "MPa", "1.5");
  ReportLine(ws, std::string(300, 'z'));
  {
    TReportTable table(ws, {{5, "Nr."}, {8, "x"}});
    table.AddRow({"1", "2"});
  }
  OutputClose(ws);
  const std::string html = Written();
  // HTML gets no form feeds, although PageEnd was called.
  EXPECT_EQ(html.find('\f'), std::string::npos);
  EXPECT_NE(html.find("<h5>Welle &amp; Co</h5>"), std::string::npos);
  EXPECT_NE(html.find("<br>a &lt; b &amp; c\r\n"), std::string::npos);
  // Consecutive ReportRow and ReportRow4 calls share one table with border 2, the value cell is
  // right-aligned, and the table closes before the next plain line. The 300-character line is
  // written whole.
  EXPECT_NE(html.find("<TABLE BORDER = \"2\" WIDTH= \"100%\">\r\n<TR><TD>Contrainte ²</TD></TR>\r\n"
                      "<TR><TD>E</TD><TD>Sig</TD><TD>MPa</TD><TD><DIV ALIGN=RIGHT>1.5</DIV>"
                      "</TD></TR>\r\n</TABLE>\r\n<br>" +
                      std::string(300, 'z')),
            std::string::npos);
  // A report table gets border 1, centred headings and right-aligned values; closing ends the body
  // and document, and lines end in CR LF.
  EXPECT_NE(html.find("<TABLE BORDER = \"1\" WIDTH= \"100%\">\r\n<TR><TD><CENTER>Nr.</CENTER></TD>"
                      "<TD><CENTER>x</CENTER></TD></TR>\r\n<TR><TD>1</TD><TD><DIV ALIGN=RIGHT>2"
                      "</DIV></TD></TR>\r\n</TABLE>\r\n</BODY>\r\n</HTML>\r\n"),
            std::string::npos);
  // Every line outside markup of its own starts with <br>.
  for (const auto& line : WrittenLines()) {
    if (line.empty() || line[0] != '<') ADD_FAILURE() << "plain line without <br>: " << line;
  }
}

TEST_F(OutputChannelTest, DeviceChoice) {
  ws.settings.AskTextDevice = true;
  // The preset device is not among the offered items, so the preselection falls back to item 1.
  ws.settings.TextDevice = tdDosText;  // not offered: the choice starts at the first item
  // Choice 0 cancels: the abort flag is set and nothing opens.
  ui.QueueChoice(0);
  Open(0);
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_FALSE(ws.report.opened);
  EXPECT_EQ(ui.lastItems,
            (std::vector<std::string>{"Ecran", "Imprimante", "Fichier", "Imprimante Windows",
                                      "programm text externe", "TXT File (Excel, QPRO ...)",
                                      "HTML File (Netscape, Internet Explorer ...)"}));
  EXPECT_EQ(ui.lastPreselected, 1);
  EXPECT_EQ(ui.lastHelpNumber, 1050);
  EXPECT_EQ(ui.Entries("select").at(0).text, "Edition");

  ws.messages.AbortFlag = false;
  // Choice 1, the first item, opens the screen, whose output goes to a scratch file named
  // $OUT….TMP in the fixture directory.
  ui.QueueChoice(1);
  Open(0);
  EXPECT_EQ(ws.report.device, tdScreen);
  EXPECT_TRUE(ws.report.fileName.starts_with(dir.File("$OUT"))) << ws.report.fileName;
  EXPECT_TRUE(ws.report.fileName.ends_with(".TMP")) << ws.report.fileName;

  // Only the texts: nothing asked, nothing opened.
  ws.messages.ChoiceList[3].clear();
  const size_t asked = ui.shown.size();
  // kOutputChoicesOnly refills the choice texts without asking or opening anything.
  OutputOpen(ws, kOutputChoicesOnly, "");
  EXPECT_EQ(ws.messages.ChoiceList[3], "Fichier");
  EXPECT_EQ(ui.shown.size(), asked);
}

// Two runs that share the temporary directory never share a scratch file,
// never touch the files of the plain names and leave nothing behind.
TEST_F(OutputChannelTest, ScratchFilesArePrivateToTheRunAndRemovedAfterwards) {
  // A directory named like a scratch file and a file with the table's plain name stand in for
  // another run's files that must survive.
  std::filesystem::create_directory(dir.File("$OUT1.TMP"));
  dir.Write("$$$1.txt", "another run's table");
  ScriptedUi otherUi;
  Workspace other{otherUi};
  other.settings = ws.settings;
  other.shell.currentFileName = "other";
  for (int device : {tdScreen, tdTabText}) {
    SCOPED_TRACE(device);
    ws.settings.AskTextDevice = other.settings.AskTextDevice = false;
    Open(device);
    OutputOpen(other, device, "");
    // The second workspace is not the fixture's, so it is opened and rewritten by the two calls
    // directly.
    RewriteOutput(other);
    EXPECT_NE(ws.report.fileName, other.report.fileName);
    EXPECT_EQ(DirectoryOf(ws.report.fileName), dir.Dir());
    ReportLine(ws, "mine");
    ReportLine(other, "theirs");
    const std::string mine = ws.report.fileName, theirs = other.report.fileName;
    OutputClose(ws);
    OutputClose(other);
    EXPECT_FALSE(std::filesystem::exists(mine));
    EXPECT_FALSE(std::filesystem::exists(theirs));
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("$OUT1.TMP")));
  EXPECT_EQ(dir.Read("$$$1.txt"), "another run's table");
}

TEST_F(OutputChannelTest, PrinterPortPausesAndSendsSetupCodesFirst) {
  const auto previous = std::filesystem::current_path();
  // TEXT.HXP and the port file lp1 are read and written relative to the current directory, so the
  // test moves into the fixture directory and restores it before reading.
  std::filesystem::current_path(dir.Dir());
  // Four setup bytes including a NUL, so the length is given explicitly.
  dir.Write("TEXT.HXP", std::string("\x1b@\x00x", 4));
  ws.settings.PrinterPort = 2;
  ui.QueueAnswer(TAnswer::Yes);  // pause before each page
  Headers();
  Open(tdPrinterPort);
  EXPECT_EQ(ws.report.fileName, dir.File("lp1"));
  // Yes for the paper of page one.
  ui.QueueAnswer(TAnswer::Yes);
  PageHeader(ws, true, 0);
  ReportLine(ws, "x");
  ui.QueueAnswer(TAnswer::No);  // no paper for page 2
  PageEnd(ws);
  PageHeader(ws, false, 0);
  // The refused paper for page two sets the abort flag, and the following line is not written.
  EXPECT_TRUE(ws.messages.AbortFlag);
  ReportLine(ws, "never");
  OutputClose(ws);
  std::filesystem::current_path(previous);
  const std::string bytes = dir.Read("lp1");
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x1b@\x00x", 4));
  EXPECT_EQ(bytes.find("never"), std::string::npos);
  // The last 11 bytes are the margin, "x", CR LF and the form feed of page one: 7 + 1 + 2 + 1.
  EXPECT_EQ(bytes.substr(bytes.size() - 11), kMargin + "x\r\n\f");
  const auto asks = ui.Entries("ask");
  // One pause question and one paper prompt per page header, three in all.
  ASSERT_EQ(asks.size(), 3u);
  EXPECT_EQ(asks[0].text, "Pause après chaques pages ?");
  EXPECT_EQ(asks[1].text, "Insérer le papier.  Continuer ?");
}

TEST_F(OutputChannelTest, UnwritableOutputStopsTheReportWithOneMessage) {
  // A directory that does not exist: the file of the DOS text cannot be created.
  ws.settings.TempDir = dir.File("missing") + "/";
  // Creating OUTDOS.TXT fails with ENOENT, and the abort flag makes the later calls write nothing
  // and raise no second message.
  OutputOpen(ws, tdDosText, "");
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_FALSE(ws.report.opened);
  RewriteOutput(ws);
  PageHeader(ws, true, 0);
  ReportLine(ws, "x");
  OutputClose(ws);
  const std::string created = "fichier " + dir.File("missing") +
                              "/OUTDOS.TXT : erreur d'écriture (" + std::strerror(ENOENT) + ")";
  EXPECT_EQ(ui.Boxes(TBoxKind::Error), std::vector<std::string>{created});

  // A full disk: the first write fails, the rest is skipped, nothing is delivered.
  ws.messages.AbortFlag = false;
  ws.settings.TempDir = dir.Dir();
  OutputOpen(ws, tdTabText, "");
  // Writing to /dev/full opens fine but fails with ENOSPC on the first write.
  ws.report.fileName = "/dev/full";
  RewriteOutput(ws);
  ASSERT_FALSE(ws.messages.AbortFlag);
  ReportLine(ws, "x");
  EXPECT_TRUE(ws.messages.AbortFlag);
  ReportLine(ws, "y");
  OutputClose(ws);
  EXPECT_EQ(ui.Boxes(TBoxKind::Error),
            (std::vector<std::string>{created, "fichier /dev/full : disquette pleine (" +
                                                   std::string(std::strerror(ENOSPC)) + ")"}));
  // After the failure the close delivers nothing: no tab-text file appears and the spreadsheet
  // count stays 0.
  EXPECT_FALSE(std::filesystem::exists(dir.File("$$1.txt")));
  EXPECT_EQ(ws.report.spreadsheetCount, 0);
}

}  // namespace
}  // namespace zod9

namespace zod9 {
namespace {

// On HTML every message of the error section is a table of its own, with
// its cause and remedy; on the tab devices one tab-separated line each.
TEST_F(OutputChannelTest, ErrorSectionPerDevice) {
  // The error section reads from PltDir, so it is pointed at the test data directory.
  ws.settings.PltDir = std::string(ZOD9_DATA_DIR) + "/";
  AddError(ws, "Somme Mt <> 0 !");
  AddError(ws, "Averti.: Kull !");
  ui.QueueFile(dir.File("e.htm"));
  Open(tdHtml);
  WriteErrorSection(ws);
  const std::string html = Written();
  ws.report.file.Close(ws);
  ws.report.opened = false;
  size_t tables = 0;
  // Counting "<TABLE" occurrences gives one table per added error.
  for (size_t at = html.find("<TABLE"); at != std::string::npos; at = html.find("<TABLE", at + 1)) {
    ++tables;
  }
  EXPECT_EQ(tables, 2u);
  EXPECT_NE(html.find("Somme Mt &lt;&gt; 0 !"), std::string::npos);

  Open(tdTabText);
  WriteErrorSection(ws);
  const std::string tab = Written();
  // On tab text each message is followed by a tab that leads into its further fields.
  EXPECT_NE(tab.find("Somme Mt <> 0 !\t"), std::string::npos);
  EXPECT_NE(tab.find("Averti.: Kull !\t"), std::string::npos);
}

}  // namespace
}  // namespace zod9

// The IGES writer: parameter lines split only between parameters, pointers
// that resolve, blocks of any size and their inserts with rotation and
// scale, header and numbers independent of the display settings, and the
// structure checker over the whole table of drawings.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "cad/CadGolden.h"
#include "cad/IgesDevice.h"
#include "cad/IgesTestDrawings.h"
#include "cad/IgesWriter.h"
#include "support/IgesStructureCheck.h"

namespace zod9::test {
namespace {

// Parses the writer's whole text with the structure checker and records a non-fatal failure with
// the checker's report when the file is not sound, so the calling test can still go on to inspect
// the parsed entities.
TIgesParsedFile Check(const TIgesWriter& w) {
  const TIgesParsedFile parsed = CheckIgesStructure(w.Text());
  EXPECT_TRUE(parsed.Sound()) << parsed.Report();
  return parsed;
}

TEST(IgesLayout, LinesBreakOnlyBetweenParametersExceptInsideLongStrings) {
  struct Case {
    const char* what;
    std::vector<TIgesParameter> params;
  };
  // Twenty-four letters joined by commas and one semicolon: the layout has to keep these inside
  // the string and must not break a line at them as if they were delimiters.
  const std::string commas = IgesHollerith("a,b,c;d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v,w,x");
  // 150 commas and "end" make 153 characters, so the parameter reads "153H" and then the string,
  // which is longer than a whole 64-column line.
  const std::string longText = IgesHollerith(std::string(150, ',') + "end");
  std::vector<TIgesParameter> pointers{{"308", false}, {"0", false}, {"4HMARK", true}};
  // Forty five-digit pointers, 10001, 10003 up to 10079, after the three above: many short
  // parameters spread over several lines.
  for (int i = 0; i < 40; ++i) pointers.push_back({std::to_string(10001 + 2 * i), false});
  const std::vector<Case> cases{
      {"values",
       {{"110", false},
        {"123456.123456", false},
        {"-98765.654321", false},
        {"0.0", false},
        {"123456.123456", false},
        {"-98765.654321", false},
        {"0.0", false}}},
      {"string with commas moves whole",
       {{"212", false}, {"1", false}, {"12345678901.0", false}, {commas, true}}},
      {"string longer than a line",
       {{"212", false},
        {"1", false},
        {"12345678901234567890.5", false},
        {longText, true},
        {"7", false}}},
      {"five-digit pointers", pointers},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = LayoutIgesParameters(c.params, 64);
    std::string joined;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), 64u) << c.what;
      joined += line;
    }
    std::string expected;
    for (size_t i = 0; i < c.params.size(); ++i) {
      expected += c.params[i].text + (i + 1 == c.params.size() ? ";" : ",");
    }
    EXPECT_EQ(joined, expected) << c.what;
    // Every line but those inside a long string ends with a delimiter.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      const char last = lines[i].back();
      // Only the third case meets this: its fourth parameter is longer than 64 characters. The
      // Hollerith string of the second case is 50 characters ("47H" and 47), so it always ends its
      // line with a comma.
      const bool inLongString =
          lines[i].size() == 64 && c.params.size() > 3 && c.params[3].text.size() > 64;
      EXPECT_TRUE(last == ',' || inLongString) << c.what << ": " << lines[i];
    }
  }
  // The long string fills the line it starts on, and the next.
  const auto lines = LayoutIgesParameters(cases[2].params, 64);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].substr(0, 34), "212,1,12345678901234567890.5,153H,");
  EXPECT_EQ(lines[0].size(), 64u);
  EXPECT_EQ(lines[1], std::string(64, ','));
  EXPECT_EQ(lines[2].substr(lines[2].size() - 6), "end,7;");
  // A string whose length and "H" no longer fit starts the next line.
  const auto moved = LayoutIgesParameters(
      {{std::string(60, '1') + ".0", false}, {IgesHollerith(std::string(70, 'x')), true}}, 64);
  ASSERT_EQ(moved.size(), 3u);
  EXPECT_EQ(moved[1].substr(0, 4), "70Hx");
}

TEST(IgesWriter, PointersOfTheFirstEntitiesAndLongTextsOverSeveralLines) {
  TIgesWriter w;
  // A 152-character text that holds its own comma and semicolon spans several parameter lines; the
  // parsed last parameter must give it back whole.
  w.Text(std::string(150, 'x') + ",;", 1, 2, 3.5L, 0.7L, 90);
  w.Line(0, 0, 10, 10);
  const TIgesParsedFile f = Check(w);
  ASSERT_EQ(f.entities.size(), 2u);
  // Each entity takes two directory lines, so the text is at 1 and the line that follows it starts
  // at 3.
  EXPECT_EQ(f.entities[1].de, 3);
  const std::string text = w.Text();
  // Directory line 1 of the line: type 110, P pointer 1 + the text's four lines.
  EXPECT_NE(
      text.find("     110       5       0       1       0                        00000000D0000003"),
      std::string::npos)
      << text;
  EXPECT_EQ(f.entities[0].params.back(), std::string(150, 'x') + ",;");
  // The 90° rotation is written in radians: π/2 to six decimals.
  EXPECT_EQ(f.entities[0].params[7], "1.570796");
  EXPECT_EQ(f.entities[0].params[3], "372.400000");  // 152 characters of 3.5 x 0.7
}

TEST(IgesWriter, BlocksOfAnySizeLongNamesScaledAndRotatedInserts) {
  TIgesWriter w;
  // A 20-character name: the directory label keeps only its first eight characters, "BEARING_",
  // while the 308's parameters keep the full name.
  w.BeginBlock("BEARING_OF_SUPPORT_A");
  for (int i = 0; i < 300; ++i) w.Line(i, 0, i, 1);
  w.EndBlock();
  w.BeginBlock("OUTER");
  w.Circle(0, 0, 1);
  // A 30° rotation inside another block is written as a 124 matrix: params[1] is cos 30° ≈
  // 0.866025 and params[4] the translation x of 5.
  EXPECT_EQ(w.Insert("BEARING_OF_SUPPORT_A", 5, 0, 30, 0.4L, 0.4L),
            TIgesWriter::TInsertResult::Written);
  w.EndBlock();
  // This insert is unrotated and at top level, so its 408 is written with a matrix pointer of 0.
  EXPECT_EQ(w.Insert("BEARING_OF_SUPPORT_A", 10, 20, 0, 0.4L, 0.4L),
            TIgesWriter::TInsertResult::Written);
  // The x and y scales of 1 and 2 differ. Insert reports it and writes nothing, as for the unknown
  // name below: the 306 entities hold only the two inserts returned as Written.
  EXPECT_EQ(w.Insert("OUTER", 1, 2, 0, 1, 2), TIgesWriter::TInsertResult::NonUniformScale);
  // "BEARING_OF" is only a prefix of the block's name. Names are matched in full, not by their
  // eight-character label.
  EXPECT_EQ(w.Insert("BEARING_OF", 1, 2, 0, 1, 1), TIgesWriter::TInsertResult::UnknownBlock);
  const TIgesParsedFile f = Check(w);

  // Entities: 300 lines, the 308, circle, 124, 408 (member), the outer 308, the plain 408.
  ASSERT_EQ(f.entities.size(), 306u);
  const TIgesParsedEntity& bearing = f.entities[300];
  EXPECT_EQ(bearing.type, 308);
  EXPECT_EQ(bearing.label, "BEARING_");
  EXPECT_EQ(bearing.params[2], "BEARING_OF_SUPPORT_A");
  // params[3] is the member count, and params[1] is the nesting depth: 0 here, 1 for the outer
  // block below.
  EXPECT_EQ(bearing.params[3], "300");
  EXPECT_EQ(bearing.params[1], "0");
  // The block's member lines carry the subordinate switch 01 in their status; the 308 itself has
  // all zeros.
  EXPECT_EQ(f.entities[0].status, "00010000");
  EXPECT_EQ(bearing.status, "00000000");

  const TIgesParsedEntity& matrix = f.entities[302];
  const TIgesParsedEntity& inner = f.entities[303];
  const TIgesParsedEntity& outer = f.entities[304];
  EXPECT_EQ(matrix.type, 124);
  EXPECT_EQ(matrix.params[1], "0.866025");
  EXPECT_EQ(matrix.params[4], "5.000000");
  EXPECT_EQ(inner.type, 408);
  // The member instance reaches its matrix through the directory transformation field, and the
  // bearing block through its directory entry number in params[1].
  EXPECT_EQ(inner.matrix, matrix.de);
  EXPECT_EQ(inner.params[1], std::to_string(bearing.de));
  EXPECT_EQ(inner.params[5], "0.400000");
  // The outer block holds the circle and the instance, not the matrix, and is one level deeper.
  EXPECT_EQ(outer.params[1], "1");
  EXPECT_EQ(outer.params[3], "2");
  EXPECT_EQ(outer.params[5], std::to_string(inner.de));

  const TIgesParsedEntity& plain = f.entities[305];
  EXPECT_EQ(plain.matrix, 0);
  // A 408's parameters are the block's entry, x, y, z (written "0.0") and the scale.
  EXPECT_EQ(plain.params, (std::vector<std::string>{"408", std::to_string(bearing.de), "10.000000",
                                                    "20.000000", "0.0", "0.400000"}));
}

TEST(IgesWriter, HugeNumbersGetAnExponentAndStayOnTheirLine) {
  // Found by the fuzz target: a text angle of 1e300 degrees took 300 columns.
  TIgesWriter w(32);
  w.Text("x", 0, 0, 1, 1, 1e300L);
  w.Line(-1e300L, 0, 1e15L, 999999999999999.5L);
  const TIgesParsedFile f = Check(w);
  ASSERT_EQ(f.entities.size(), 2u);
  // 1e300 degrees × π/180 ≈ 1.745e298 radians, written in the IGES double form with a D exponent
  // and fifteen decimals.
  EXPECT_EQ(f.entities[0].params[7], "1.745329251994330D+298");
  EXPECT_EQ(f.entities[1].params[1], "-1.000000000000000D+300");
  EXPECT_EQ(f.entities[1].params[4], "1.000000000000000D+15");
  // 1e15 takes an exponent, but 999999999999999.5, just below it, is written in fixed notation
  // with every digit.
  EXPECT_EQ(f.entities[1].params[5], "999999999999999.50000000000000000000000000000000");
}

TEST(IgesWriter, SolidRunsRoundItsCornersInDxfOrder) {
  TIgesWriter w;
  // The corners are in DXF solid order, where the third and fourth lie crosswise. The output runs
  // 1, 2, 4, 3 and repeats the first point, so the outline closes around the rectangle.
  w.Solid({TIgesPoint{0, 0}, {10, 0}, {0, 5}, {10, 5}});
  const TIgesParsedFile f = Check(w);
  const auto& p = f.entities.at(0).params;
  EXPECT_EQ(std::vector<std::string>(p.begin() + 4, p.end()),
            (std::vector<std::string>{"0.000000", "0.000000", "10.000000", "0.000000", "10.000000",
                                      "5.000000", "0.000000", "5.000000", "0.000000", "0.000000"}));
  EXPECT_EQ(f.entities[0].form, 11);
}

TEST(IgesWriter, StructureCheckerFindsBrokenFiles) {
  TIgesWriter w;
  w.Line(0, 0, 1, 1);
  w.Text("a,b", 0, 0, 1, 1, 0);
  const std::string good = w.Text();
  ASSERT_TRUE(CheckIgesStructure(good).Sound());
  const size_t firstP = good.find("P0000001");
  ASSERT_NE(firstP, std::string::npos);
  std::string longLine = good;
  longLine.insert(longLine.find("\r\n"), " ");
  std::string wrongCount = good;
  // Rewrites the last "P00000" field in the file, so that sequence number and the parameter line
  // count no longer agree.
  wrongCount.replace(wrongCount.rfind("P00000"), 8, "P0000009");
  std::string shiftedParameter = good;  // a parameter in column 65
  shiftedParameter[firstP - 73 + 64] = '7';
  std::string brokenString = good;
  // The count becomes 4 while the string keeps three characters, so the string swallows the
  // delimiter that follows it.
  brokenString.replace(brokenString.find("3Ha,b"), 5, "4Ha,b");
  for (const std::string& bad : {longLine, wrongCount, shiftedParameter, brokenString}) {
    EXPECT_FALSE(CheckIgesStructure(bad).Sound());
  }
}

// A drawing on the IGES device of a fixture; the file's content.
std::string DrawIges(TCadFixture& f, const std::string& name,
                     const std::function<void(Workspace&)>& draw) {
  // Opens the IGES device and defines one block, LAGER_LONGNAME, holding a 10 × 20 rectangle on
  // layer 5; the tests insert it by that name and add their own entities in draw.
  f.Open(cdIges, name);
  // The sheet limits: the header test expects 300, the largest of them, as the largest coordinate.
  CadLimits(f.ws, -10, -20, 300, 150);
  CadBeginBlocks(f.ws);
  CadBeginBlock(f.ws, "LAGER_LONGNAME");
  CadSetLayer(f.ws, 5);
  CadRectangle(f.ws, 0, 0, 10, 20);
  CadEndBlock(f.ws);
  CadEndBlocks(f.ws);
  CadBeginEntities(f.ws);
  draw(f.ws);
  CadEndBlocks(f.ws);
  CadClose(f.ws);
  return f.dir.Read(name);
}

TEST(IgesDevice, InsertsOfUnknownBlocksAreReportedOnceAndNotWritten) {
  TCadFixture f;
  const std::string iges = DrawIges(f, "a.igs", [](Workspace& ws) {
    CadInsert(ws, "LAGER_LONGNAME", 50, 0, 0, 1, 1);
    // "LAGER_LO" is the eight-character label of the defined block, not its name. Both inserts of
    // it give a single message between them and no 408, so only the insert at x 50 is written.
    CadInsert(ws, "LAGER_LO", 60, 0, 0, 1, 1);
    CadInsert(ws, "LAGER_LO", 70, 0, 0, 1, 1);
  });
  ASSERT_FALSE(f.ws.messages.AbortFlag);
  EXPECT_EQ(f.ws.messages.ErrorCount, 1);
  EXPECT_EQ(f.ws.messages.Error(1), "Blockname LAGER_LO not found !");
  const TIgesParsedFile parsed = CheckIgesStructure(iges);
  ASSERT_TRUE(parsed.Sound()) << parsed.Report();
  int inserts = 0;
  for (const auto& e : parsed.entities) inserts += e.type == 408;
  EXPECT_EQ(inserts, 1);
}

TEST(IgesDevice, NonUniformScaleRefusesTheDrawingAndKeepsTheOldFile) {
  TCadFixture f;
  // This old content must still be there after the drawing is refused.
  f.dir.Write("a.igs", "old");
  DrawIges(f, "a.igs", [](Workspace& ws) { CadInsert(ws, "LAGER_LONGNAME", 50, 0, 0, 1, 0.5L); });
  EXPECT_TRUE(f.ws.messages.AbortFlag);
  EXPECT_EQ(f.dir.Read("a.igs"), "old");
  ASSERT_EQ(f.ui.Entries("box").size(), 1u);
  EXPECT_NE(f.ui.Entries("box")[0].text.find("LAGER_LONGNAME"), std::string::npos);
}

TEST(IgesDevice, LayersTextsAndControlCharacters) {
  TCadFixture f;
  // Colour 16 lies outside the table. The expected attributes below give layer 16's line the same
  // colour 0 and level 0 as layer 0.
  f.ws.settings.LayerColours[16] = 16;  // outside the colour table
  f.ws.settings.LayerColours[2] = 9;
  f.ws.settings.CadTextMode = 2;
  const std::string iges = DrawIges(f, "a.igs", [](Workspace& ws) {
    for (int layer : {0, 1, 2, 7, 16}) {
      CadSetLayer(ws, layer);
      CadLine(ws, 0, 0, layer, 1);
    }
    CadText(ws, std::string(300, 'x'), 0, 0);  // converts to nothing
    // Carriage return, line feed and tab each become a space: "Ligne 1  Ligne 2", with two spaces
    // where "\r\n" stood.
    CadText(ws, "Ligne 1\r\nLigne\t2", 0, 0);
  });
  const TIgesParsedFile parsed = CheckIgesStructure(iges);
  ASSERT_TRUE(parsed.Sound()) << parsed.Report();
  std::vector<std::array<int, 3>> attributes;  // colour, level, font of the five lines
  std::vector<std::string> texts;
  for (const auto& e : parsed.entities) {
    // A status of all zeros leaves out any 110 that is a member of the block, so only the five
    // lines drawn here are counted.
    if (e.type == 110 && e.status == "00000000")
      attributes.push_back({e.colour, e.level, e.lineFont});
    if (e.type == 212) texts.push_back(e.params.back());
  }
  EXPECT_EQ(attributes, (std::vector<std::array<int, 3>>{
                            {0, 0, 1}, {5, 5, 4}, {0, 10, 2}, {8, 8, 1}, {0, 0, 1}}));
  EXPECT_EQ(texts, std::vector<std::string>{"Ligne 1  Ligne 2"});

  // The same text in the DXF and TXT files: no record is broken.
  for (const auto& [device, name] : {std::pair{cdDxf, "a.dxf"}, {cdTxt, "a.txt"}}) {
    f.Open(device, name);
    CadLimits(f.ws, 0, 0, 10, 10);
    CadBeginEntities(f.ws);
    CadText(f.ws, "Ligne 1\r\nLigne\t2", 0, 0);
    CadEndBlocks(f.ws);
    CadClose(f.ws);
    // The DXF and TXT devices replace the same characters, so the text stays one record ending at
    // its line end.
    EXPECT_NE(f.dir.Read(name).find("Ligne 1  Ligne 2\r\n"), std::string::npos) << name;
  }
}

// The file with its time stamp zeroed.
std::string WithoutTimeStamp(const std::string& iges) {
  // Replaces every 13H string of six digits, a point and six digits, so files written at different
  // moments compare equal.
  return std::regex_replace(iges, std::regex("13H[0-9]{6}\\.[0-9]{6}"), "13H000000.000000");
}

TEST(IgesDevice, NumbersIgnoreTheDisplaySettings) {
  std::string reference;
  // Five pairs of decimal separator and display decimals; every file must equal the first one byte
  // for byte.
  for (const auto& [separator, decimals] : {std::pair{1, 3}, {2, 3}, {1, 1}, {1, 9}, {2, 9}}) {
    TCadFixture f;
    f.ws.settings.DecimalSeparator = separator;
    f.ws.settings.DecimalsSetting = decimals;
    const std::string iges = WithoutTimeStamp(DrawIges(f, "n.igs", [](Workspace& ws) {
      CadLine(ws, 0.123456789L, 12.5L, -3, 1e6L);
      CadSetTextStyle(ws, 2, 12.5L, 3.5L, 2.5L);
      CadText(ws, "x", 1.25L, 2);
      CadInsert(ws, "LAGER_LONGNAME", 50.05L, 0, 33.3L, 0.4L, 0.4L);
    }));
    if (reference.empty()) reference = iges;
    EXPECT_EQ(iges, reference) << separator << " " << decimals;
  }
  // Six decimals with a point, and z written as "0.0" after each point.
  EXPECT_NE(reference.find("0.123457,12.500000,0.0,-3.000000,1000000.000000,0.0;"),
            std::string::npos)
      << reference;
  // Fewer drawing-file decimals than 3 still keep millimetre thousandths.
  TCadFixture f;
  f.ws.settings.CadDecimals = 1;
  const std::string iges =
      DrawIges(f, "d.igs", [](Workspace& ws) { CadLine(ws, 0.1234L, 0, 1, 1); });
  EXPECT_NE(iges.find("110,0.123,0.000,0.0,1.000,1.000,0.0;"), std::string::npos) << iges;
}

TEST(IgesDevice, HeaderNamesTheFileAuthorAndTimeAndWrapsLongNames) {
  TCadFixture f;
  const std::string name(60, 'w');
  // The author field comes from USER. It is set for the drawing and restored afterwards so that
  // later tests see the old value.
  const char* user = std::getenv("USER");
  const std::string previousUser = user ? user : "";
  setenv("USER", "dupont", 1);
  const std::string iges =
      DrawIges(f, name + ".igs", [](Workspace& ws) { CadLine(ws, 0, 0, 1, 1); });
  setenv("USER", previousUser.c_str(), 1);
  const TIgesParsedFile parsed = CheckIgesStructure(iges);
  ASSERT_TRUE(parsed.Sound()) << parsed.Report();
  const auto& g = parsed.global;
  ASSERT_EQ(g.size(), 24u);
  EXPECT_EQ(g[3], name);
  EXPECT_EQ(g[11], name);
  EXPECT_EQ(g[4], "AX9+ V18.2");
  EXPECT_EQ(g[13], "2");
  EXPECT_EQ(g[14], "MM");
  EXPECT_EQ(g[19], "300.000000");  // the largest coordinate of the sheet
  EXPECT_EQ(g[20], "dupont");
  EXPECT_EQ(g[21], "");  // no organisation
  EXPECT_TRUE(std::regex_match(g[17], std::regex("[0-9]{6}\\.[0-9]{6}"))) << g[17];
  // Only the date part is compared, since the time of day moves on between the drawing and this
  // call.
  EXPECT_EQ(g[17].substr(0, 6), IgesTimeStamp().substr(0, 6));
  EXPECT_EQ(parsed.start.at(0).substr(0, 29), "IGES-Datei generiert von AX9+");
}

TEST(IgesDrawings, EveryDrawingOfTheTablePassesTheStructureCheck) {
  TTempDir dir;
  const std::vector<TIgesCase> cases = MakeIgesCases(dir);
  // One sample, 23 example drawings the command line accepted out of 5 models × 8 indices, and 11
  // bearing shafts at index 8 (seven types with one arrangement, type 6 with four), plus 8 at
  // index 3 for arrangement 1.
  EXPECT_EQ(cases.size(), 1u + 23 + 11 + 8);
  for (const TIgesCase& c : cases) {
    const TIgesParsedFile parsed = CheckIgesStructure(c.iges);
    EXPECT_TRUE(parsed.Sound()) << c.name << "\n" << parsed.Report();
    EXPECT_GT(parsed.entities.size(), 5u) << c.name;
  }
}

// Set ZOD9_REGEN_GOLDEN=1 to rewrite the expected file; review it like code.
TEST(IgesDrawings, GoldenShaftWithBearings) {
  TTempDir dir;
  const char* user = std::getenv("USER");
  const std::string previousUser = user ? user : "";
  // A fixed USER makes the author field match the expected file.
  setenv("USER", "zod9", 1);
  const int exitCode = RunExampleCad(dir, "gearbox_input_shaft", "/CAD2:8");
  setenv("USER", previousUser.c_str(), 1);
  ASSERT_EQ(exitCode, 0);
  test::CompareCadGolden(WithoutTimeStamp(dir.Read("gearbox_input_shaft.igs")),
                         "gearbox_with_bearings.igs");
}

TEST(IgesDrawings, CommandLineWritesEveryIndexAndRefusesMissingBearings) {
  for (int index = 1; index <= 8; ++index) {
    TTempDir dir;
    const int exitCode =
        RunExampleCad(dir, "line_shaft_three_supports", "/CAD2:" + std::to_string(index));
    // The line shaft has no support D or E.
    const bool refused = index == 6 || index == 7;
    // A refused index exits with 1 and leaves no file behind.
    EXPECT_EQ(exitCode, refused ? 1 : 0) << index;
    EXPECT_EQ(FileExists(dir.File("line_shaft_three_supports.igs")), !refused) << index;
  }
}

TEST(IgesDrawings, FortySectionShaftInABlockHoldsMoreThan256Members) {
  TCadFixture f;
  std::vector<TSectionSpec> sections;
  for (int i = 0; i < 40; ++i) {
    // Diameters alternate between 40 and 50, and every third section gets its two further values
    // of 10, so the outline has many segments inside one block.
    const Real d = 40 + (i % 2) * 10;
    sections.push_back({10, d, d, i % 3 == 0 ? 10.0L : 0.0L, i % 3 == 0 ? 10.0L : 0.0L, 1});
  }
  SetSections(f.ws.model, sections);
  f.Open(cdIges, "s.igs");
  CadLimits(f.ws, 0, -100, 400, 100);
  CadBeginBlocks(f.ws);
  CadBeginBlock(f.ws, "WELLE");
  DrawShaftOutline(f.ws, 1, 50, 0, 400, 0);
  CadEndBlock(f.ws);
  CadEndBlocks(f.ws);
  CadBeginEntities(f.ws);
  CadInsert(f.ws, "WELLE", 10, 200, 0, 0.4L, 0.4L);
  CadEndBlocks(f.ws);
  CadClose(f.ws);
  ASSERT_FALSE(f.ws.messages.AbortFlag);
  const TIgesParsedFile parsed = CheckIgesStructure(f.dir.Read("s.igs"));
  ASSERT_TRUE(parsed.Sound()) << parsed.Report();
  const TIgesParsedEntity* block = nullptr;
  for (const auto& e : parsed.entities) {
    if (e.type == 308) block = &e;
  }
  ASSERT_NE(block, nullptr);
  EXPECT_GT(std::stoi(block->params[3]), 256);
  // The insert is written last, and its final parameter is its scale of 0.4.
  EXPECT_EQ(parsed.entities.back().params.back(), "0.400000");
}

}  // namespace
}  // namespace zod9::test

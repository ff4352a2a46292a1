/*
 * Checks the shaft data file against its own writer and reader. Each test builds a model with
 * `TFresh` or an example, writes it to text with `WrittenText`, splits the text into CR LF lines
 * and reads it back, either directly with `ReadDataFileLines` or through a `Workspace` and a
 * temporary file. The result is then compared field by field with `FirstDifference` or
 * `StoredFields`, or line by line. Workspace tests share one fixture whose scripted UI supplies
 * file choices and records error boxes.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>

#include "model/DataFileTestSupport.h"
#include "model/ExampleModels.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "shell/Workspace.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

using test::CrLfLines;
using test::FirstDifference;
using test::WrittenText;

// A fresh model and documentation as the reader of a new workspace starts from.
struct TFresh {
  TShaftModel model;
  TDocumentation doc;
  // The documentation is initialised from default settings, so read results can be compared with a
  // documentation that went through the same initialisation.
  TFresh() { InitDocumentation(doc, TSettings{}); }
};

bool ReadText(const std::string& text, TShaftModel& m, TDocumentation& doc,
              TDataFileError* error = nullptr) {
  // Callers that do not pass an error record still give the reader somewhere to report, so the
  // reader never needs a null check.
  TDataFileError unused;
  return ReadDataFileLines(CrLfLines(text), m, doc, error ? *error : unused);
}

// Returns `lines.size()` when the line is absent at or after `from`, so callers test presence with
// `< lines.size()`.
size_t IndexOf(const std::vector<std::string>& lines, const std::string& line, size_t from = 0) {
  const auto it = std::find(lines.begin() + static_cast<long>(from), lines.end(), line);
  return static_cast<size_t>(it - lines.begin());
}

TEST(DataFile, FullModelRoundTripsUnderEveryNumberSetting) {
  struct Case {
    int decimals, separator;
  };
  // The one-decimal case only has to reproduce its own text on a second write; its model is not
  // compared with the written one.
  for (const Case c : {Case{3, 1}, Case{3, 2}, Case{5, 2}, Case{1, 1}}) {
    // Seeds 0 and 1 give every bool field of `FillToCapacity` both values across the two passes.
    for (int seed : {0, 1}) {
      TSettings s;
      s.DecimalsSetting = c.decimals;
      s.DecimalSeparator = c.separator;
      TFresh written;
      test::FillToCapacity(written.model, written.doc, seed);
      const std::string first = WrittenText(written.model, written.doc, s);
      // Every line ends with CR LF.
      EXPECT_EQ(std::count(first.begin(), first.end(), '\n'),
                static_cast<long>(CrLfLines(first).size()));
      // Together with the count above, this means each LF closes a CR LF pair, and no LF is
      // followed straight by a CR.
      EXPECT_EQ(first.find("\n\r"), std::string::npos);

      TFresh read;
      TDataFileError error;
      ASSERT_TRUE(ReadText(first, read.model, read.doc, &error))
          << "line " << error.line << ": " << error.reason;
      // With three or more decimals every filled value, such as k + 0.25 or -(k + 0.5), must come
      // back exactly.
      if (c.decimals >= 3) {
        EXPECT_EQ(FirstDifference(written.model, written.doc, read.model, read.doc), "")
            << c.decimals << " " << c.separator << " " << seed;
      }
      // Writing what was read must give the same bytes, so reading and writing agree for every
      // setting, including one decimal.
      EXPECT_EQ(WrittenText(read.model, read.doc, s), first) << c.decimals << c.separator;
    }
  }
}

TEST(DataFile, EmptyModelWritesEveryBlockWithZeroCounts) {
  TFresh empty;
  // Cleared geometry leaves the shaft block with a count of 0, like every list block checked
  // below.
  ResetGeometry(empty.model);
  const auto lines = CrLfLines(WrittenText(empty.model, empty.doc));
  EXPECT_EQ(lines[0], std::string(65, '-'));
  EXPECT_EQ(lines[4], std::string(65, '-'));
  // Heading, its rule, the count "0", and at once the next heading.
  const std::vector<std::pair<std::string, std::string>> blocks = {
      {"Shaft", "Length"},          {"Radial Forces", "Path Load"}, {"Path Load", "Bending Moment"},
      {"Bending Moment", "Torque"}, {"Torque", "Axial Load"},       {"Axial Load", "Bearings"}};
  // Each block is its heading, an underline of dashes as long as the heading, and the record
  // count; a count of 0 must be followed straight by the next heading.
  for (const auto& [heading, next] : blocks) {
    const size_t at = IndexOf(lines, heading);
    ASSERT_LT(at + 3, lines.size()) << heading;
    EXPECT_EQ(lines[at + 1], std::string(heading.size(), '-'));
    EXPECT_EQ(lines[at + 2], "0") << heading;
    EXPECT_EQ(lines[at + 3], next) << heading;
  }
  // `Kerbzonen` has its count two lines down like the blocks above, and `Faktoren` follows it.
  const size_t zones = IndexOf(lines, "Kerbzonen");
  ASSERT_LT(zones + 3, lines.size());
  EXPECT_EQ(lines[zones + 2], "0");
  EXPECT_EQ(lines[zones + 3], "Faktoren");
  // `MODIFICATIONS` has its count on the very next line; the drawing information line comes two
  // lines after that count.
  const size_t changes = IndexOf(lines, "MODIFICATIONS");
  ASSERT_LT(changes + 3, lines.size());
  EXPECT_EQ(lines[changes + 1], "0");
  EXPECT_EQ(lines[changes + 3], "||||||0||");  // drawing information, no drawing texts
  const size_t documents = IndexOf(lines, "documentes");
  ASSERT_LT(documents + 2, lines.size());
  // The documents block holds five entries even in an empty model.
  EXPECT_EQ(lines[documents + 1], "5");

  TFresh read;
  ASSERT_TRUE(ReadText(WrittenText(empty.model, empty.doc), read.model, read.doc));
  EXPECT_EQ(FirstDifference(empty.model, empty.doc, read.model, read.doc), "");
}

TEST(DataFile, BearingBlocksFollowTheSupportKind) {
  for (int kind = 1; kind <= 6; ++kind) {
    TFresh m;
    m.model.Supports.Kind = static_cast<Code>(kind);
    m.model.Supports.xC = 777.5L;
    const auto lines = CrLfLines(WrittenText(m.model, m.doc));
    for (int block = 1; block <= 5; ++block) {
      // Bearings 1 to 3 are always written, bearing 4 only for kinds 5 and 6, and bearing 5 only
      // for kind 6. For kind 5, for example, blocks 1 to 4 are present and block 5 is absent.
      const bool expected = block <= 3 || (block == 4 && kind >= 5) || kind == 6;
      const size_t at = IndexOf(lines, "Lager " + std::to_string(block));
      EXPECT_EQ(at < lines.size(), expected) << "kind " << kind << " block " << block;
    }
    // xC and bearing 3 are written whatever the kind.
    const size_t third = IndexOf(lines, "Lager 3");
    ASSERT_LT(third, lines.size());
    // Under default settings `xC` is written with seven decimals on the line just above the `Lager
    // 3` heading.
    EXPECT_EQ(lines[third - 1], "777.5000000") << kind;
  }
}

TEST(DataFile, NumberLinesAndTheCommaSetting) {
  TFresh m;
  // Fields in order are F, x, w and the name. F = -3 is whole and below 1, so it is written
  // without decimals; x = 3 gets seven decimals.
  m.model.PointForces.Append({-3, 3, 12.5L, "F 1"});
  TSettings comma;
  // Setting 2 writes a comma as the decimal separator, and the reader has to accept it back.
  comma.DecimalSeparator = 2;
  const std::string text = WrittenText(m.model, m.doc, comma);
  const auto lines = CrLfLines(text);
  const size_t forces = IndexOf(lines, "Radial Forces");
  ASSERT_LT(forces + 5, lines.size());
  EXPECT_EQ(lines[forces + 2], "1");
  EXPECT_EQ(lines[forces + 3], "-3");
  EXPECT_EQ(lines[forces + 4], "3,0000000");
  EXPECT_EQ(lines[forces + 5], "12,5000000");
  TFresh read;
  ASSERT_TRUE(ReadText(text, read.model, read.doc));
  // Lists are indexed from 1.
  EXPECT_EQ(read.model.PointForces[1].F, -3);
  EXPECT_EQ(read.model.PointForces[1].x, 3);
  EXPECT_EQ(read.model.PointForces[1].w, 12.5L);
}

TEST(DataFile, DescriptionLinesAreStoredWithBars) {
  TFresh m;
  // The description mixes CR LF and bare LF line breaks. Both are written as bars and read back as
  // bare LF.
  m.doc.changes.Append({"Rev A", "01.02.2024", "JM", "erste Zeile\r\nzweite Zeile\ndritte"});
  const std::string text = WrittenText(m.model, m.doc);
  const auto lines = CrLfLines(text);
  EXPECT_LT(IndexOf(lines, "erste Zeile|zweite Zeile|dritte"), lines.size());
  TFresh read;
  ASSERT_TRUE(ReadText(text, read.model, read.doc));
  ASSERT_EQ(read.doc.changes.count, 1);
  EXPECT_EQ(read.doc.changes[1].description, "erste Zeile\nzweite Zeile\ndritte");
}

TEST(DataFile, LineBreaksInsideTextsCannotShiftTheLayout) {
  TFresh m;
  // CR and LF each become a space, so "zwei\r\nZeilen" turns into two spaces between the words. A
  // bar in a text becomes "/", so it cannot start a new field.
  m.model.Title.info1 = "zwei\r\nZeilen";
  m.model.PointForces.Append({1, 2, 3, "F\n1"});
  m.doc.info.verification.name = "a|b";
  TFresh read;
  ASSERT_TRUE(ReadText(WrittenText(m.model, m.doc), read.model, read.doc));
  EXPECT_EQ(read.model.Title.info1, "zwei  Zeilen");
  EXPECT_EQ(read.model.PointForces[1].Name, "F 1");
  EXPECT_EQ(read.doc.info.verification.name, "a/b");
  // No drawing text appears, so the bar in the name did not create an extra record.
  EXPECT_EQ(read.doc.info.texts.count, 0);
}

// `ScriptedUi` answers file dialogs from its queue and keeps the boxes shown; the workspace is
// bound to it, and files live in `dir`.
struct DataFileWorkspaceTest : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  test::TTempDir dir;
};

TEST_F(DataFileWorkspaceTest, SavingAfterACalculationStoresTheUserEntriesOnly) {
  test::examples::GearboxInputShaft(ws.model, ws.documentation);
  // Weight as a line load makes the calculation add line loads that must not reach the file.
  ws.model.Settings.ShaftWeightAsLineLoad = true;
  const TShaftModel before = ws.model;
  ASSERT_TRUE(Calculate(ws));
  ASSERT_TRUE(ws.model.ResultsValid);
  ASSERT_GT(ws.model.LineLoads.count, before.LineLoads.count);  // gear and weight loads
  const std::string path = dir.File("gear.ax9");
  ASSERT_TRUE(WriteDataFile(ws, path));
  // Saving marks the results stale.
  EXPECT_FALSE(ws.model.ResultsValid);
  TShaftModel expected = before;
  // The calculation may change `Alpha0` and the bearing records, so the expected file takes those
  // from the model after the run. Everything else must match the model before the run, without the
  // derived gear and weight loads.
  expected.Material.Alpha0 = ws.model.Material.Alpha0;  // the calculation may set it
  // The bearing records carry their life results (viscosities, a23) into the file.
  expected.Supports.Bearings = ws.model.Supports.Bearings;
  EXPECT_EQ(dir.Read("gear.ax9"), WrittenText(expected, ws.documentation));
}

TEST_F(DataFileWorkspaceTest, ReadReplacesModelAndDocumentation) {
  TFresh source;
  test::FillToCapacity(source.model, source.doc, 1);
  dir.Write("full.ax9", WrittenText(source.model, source.doc));
  // Set beforehand so the test shows that reading clears it.
  ws.model.Modified = true;
  ASSERT_TRUE(ReadDataFile(ws, dir.File("full.ax9")));
  EXPECT_EQ(FirstDifference(source.model, source.doc, ws.model, ws.documentation), "");
  EXPECT_FALSE(ws.model.Modified);
  EXPECT_FALSE(ws.model.ResultsValid);
  // The reader places the end marker past the last section: its `x0` equals the first section's
  // `x0` plus the total length.
  EXPECT_EQ(ws.model.Sections[kMaxSections + 1].x0, ws.model.Sections[1].x0 + ws.model.TotalLength);
}

TEST_F(DataFileWorkspaceTest, EachBearingKeepsItsOperatingMinimumLoad) {
  TFresh source;
  // Kind 6 writes all bearing blocks, so each `FrMin` has a line of its own.
  source.model.Supports.Kind = 6;
  // Index 0 is unused because bearings are numbered from 1.
  const Real own[] = {0, 100, 200, 0, 400, 500};
  for (int k = 1; k <= kSupportCount; ++k) source.model.Supports.Bearings[k].FrMin = own[k];
  dir.Write("own.ax9", WrittenText(source.model, source.doc));
  ASSERT_TRUE(ReadDataFile(ws, dir.File("own.ax9")));
  for (int k = 1; k <= kSupportCount; ++k)
    EXPECT_EQ(ws.model.Supports.Bearings[k].FrMin, own[k]) << k;

  // A file with the value of the first bearing only meant it for every bearing.
  for (int k = 2; k <= kSupportCount; ++k) source.model.Supports.Bearings[k].FrMin = 0;
  dir.Write("first.ax9", WrittenText(source.model, source.doc));
  ASSERT_TRUE(ReadDataFile(ws, dir.File("first.ax9")));
  for (int k = 1; k <= kSupportCount; ++k) EXPECT_EQ(ws.model.Supports.Bearings[k].FrMin, 100) << k;
}

TEST_F(DataFileWorkspaceTest, AnEmptyNameAsksForTheFile) {
  TFresh source;
  source.model.Title.info1 = "chosen";
  dir.Write("chosen.ax9", WrittenText(source.model, source.doc));
  // An empty name opens the file choice. `nullopt` stands for a cancelled dialog, so the read
  // returns false and sets `AbortFlag`.
  ui.QueueFile(std::nullopt);
  EXPECT_FALSE(ReadDataFile(ws, ""));
  EXPECT_TRUE(ws.messages.AbortFlag);
  // The flag stays set until cleared, so it is reset before the second attempt.
  ws.messages.AbortFlag = false;
  ui.QueueFile(dir.File("chosen.ax9"));
  ASSERT_TRUE(ReadDataFile(ws, ""));
  EXPECT_EQ(ws.model.Title.info1, "chosen");
  // The current name is stored without directory or extension; the directory is kept on its own.
  EXPECT_EQ(ws.shell.currentFileName, "chosen");
  EXPECT_EQ(ws.shell.fileDirectory, dir.Dir());
}

// A disk that fills up while the file is written (file size limit).
TEST_F(DataFileWorkspaceTest, FailedSaveKeepsThePreviousFile) {
  const std::string path = dir.Write("keep.ax9", "previous content\r\n");
  test::examples::FanShaftWithMasses(ws.model, ws.documentation);
  const TShaftModel before = ws.model;
  bool written = true;
  {
    // Files larger than 200 bytes cannot be written while `limit` lives; the scope lifts the limit
    // before the checks.
    const test::TFileSizeLimit limit(200);
    written = WriteDataFile(ws, path);
  }
  EXPECT_FALSE(written);
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_EQ(dir.Read("keep.ax9"), "previous content\r\n");
  const auto boxes = ui.Boxes(TBoxKind::Error);
  // Exactly one error box, and it names the target path.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(path), std::string::npos);
  EXPECT_EQ(FirstDifference(before, ws.documentation, ws.model, ws.documentation), "");
  // No temporary file is left beside the target.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Dir())) {
    (void)entry;
    ++files;
  }
  // The directory may hold only `keep.ax9`.
  EXPECT_EQ(files, 1);
}

// Broken files: a clear refusal naming file and line, the model untouched.
TEST_F(DataFileWorkspaceTest, BrokenFilesAreRefusedAndTheModelKept) {
  TFresh source;
  test::examples::GearboxInputShaft(source.model, source.doc);
  const auto good = CrLfLines(WrittenText(source.model, source.doc));
  const size_t shaft = IndexOf(good, "Shaft");
  const size_t forces = IndexOf(good, "Radial Forces");
  const size_t changes = IndexOf(good, "MODIFICATIONS");
  auto join = [](const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
  };
  auto replaced = [&](size_t index, const std::string& line) {
    auto lines = good;
    lines[index] = line;
    return join(lines);
  };
  auto cut = [&](size_t count) { return join({good.begin(), good.begin() + long(count)}); };
  std::string junk;
  // Because 7919 is odd, every 256 consecutive values of i give all 256 byte values.
  for (int i = 0; i < 3000; ++i) junk += static_cast<char>((i * 7919) % 256);

  struct Case {
    const char* what;
    std::string content;
    std::string expected;  // in the message
  };
  // Each message must name the file and contain the fragment shown. Line numbers in messages count
  // from 1: `cut(shaft + 6)` keeps indices up to `shaft + 5`, so the first missing line, index
  // `shaft + 6`, is reported as line `shaft + 7`.
  const Case cases[] = {
      {"empty", "", "pas un fichier"},
      {"binary junk", junk, "pas un fichier"},
      {"another text file", "[section]\nkey=value\n", "pas un fichier"},
      {"ends in the geometry", cut(shaft + 6), "ligne " + std::to_string(shaft + 7)},
      {"ends in the change history", cut(changes + 4), "fin de fichier"},
      {"huge count", replaced(shaft + 2, "100000"), "hors limites"},
      {"101 sections", replaced(shaft + 2, "101"), "hors limites"},
      {"negative count", replaced(forces + 2, "-1"), "hors limites"},
      {"garbage marker", replaced(forces, "Radial Farces"), "ligne " + std::to_string(forces + 1)},
      {"long line for a marker", replaced(forces, std::string(100000, 'x')), "Radial Forces"},
      {"code beyond 16 bits", replaced(IndexOf(good, "Bearings") + 2, "70000"), "hors limites"},
      {"drawing information cut", replaced(changes + 3 + 2 * 5, "a|b"), "ligne"},
  };
  for (const Case& c : cases) {
    // The workspace is reset to `Cantilever` before every case, so the comparison shows that a
    // refused read leaves the previous model as it was.
    test::examples::Cantilever(ws.model, ws.documentation);
    const auto before = test::StoredFields(ws.model, ws.documentation);
    const std::string path = dir.Write("broken.ax9", c.content);
    // Cleared per case so that each case must raise the flag and show its single box itself.
    ws.messages.AbortFlag = false;
    ui.shown.clear();
    EXPECT_FALSE(ReadDataFile(ws, path)) << c.what;
    EXPECT_TRUE(ws.messages.AbortFlag) << c.what;
    const auto boxes = ui.Boxes(TBoxKind::Error);
    ASSERT_EQ(boxes.size(), 1u) << c.what;
    EXPECT_NE(boxes[0].find(path), std::string::npos) << c.what << ": " << boxes[0];
    EXPECT_NE(boxes[0].find(c.expected), std::string::npos) << c.what << ": " << boxes[0];
    const auto after = test::StoredFields(ws.model, ws.documentation);
    // Only the stored values are compared, which catches any partial overwrite by the refused
    // read.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin(), after.end(),
                           [](const auto& a, const auto& b) { return a.value == b.value; }))
        << c.what;
  }
}

// Older, shorter files: they may end after the settings, after the change
// history, after the documents or anywhere in the last block.
TEST(DataFile, ShorterFilesEndAtABlockBoundaryOrInTheLastBlock) {
  TFresh source;
  test::examples::SteppedHollowShaft(source.model, source.doc);
  source.doc.changes.Append({"A", "1.1.2024", "X", "y"});
  source.model.Title.drawingName2 = "Zweiter Name";
  const std::string full = WrittenText(source.model, source.doc);
  const auto lines = CrLfLines(full);
  const size_t changes = IndexOf(lines, "MODIFICATIONS");
  const size_t documents = IndexOf(lines, "documentes");
  // The last documents-block line kept when a file ends at `tail`.
  const size_t tail = documents + 3 + 3 * 5;
  // The ends tried are just before the change history, just before the documents, at and a few
  // lines past `tail`, and one line short of the full file.
  for (size_t end : {changes, documents, tail, tail + 1, tail + 5, lines.size() - 1}) {
    std::vector<std::string> shorter(lines.begin(), lines.begin() + long(end));
    TFresh read;
    TDataFileError error;
    ASSERT_TRUE(ReadDataFileLines(shorter, read.model, read.doc, error))
        << end << ": line " << error.line << " " << error.reason;
    const TShaftModel& m = read.model;
    EXPECT_EQ(m.SectionCount, 5);
    EXPECT_EQ(m.Sections[4].Den, 45);
    // The conical bore of section 4 needs its last line; before that it ends as it starts.
    EXPECT_EQ(m.Sections[4].Din, end == lines.size() - 1 ? 15 : 20) << end;
    // Cutting at or before `MODIFICATIONS` loses the single change record.
    EXPECT_EQ(read.doc.changes.count, end <= changes ? 0 : 1) << end;
    // `drawingName2` is read only when the file goes past `tail`.
    const std::string expectedName = end > tail ? source.model.Title.drawingName2 : "";
    EXPECT_EQ(m.Title.drawingName2, expectedName) << end;
  }
}

// The finite-element switch is the file's last line; a file written before
// it existed reads with the switch on, so that its frequencies come with the
// bending vibrations as they did.
TEST(DataFile, FiniteElementSwitchIsTheLastLineAndOlderFilesTakeItsDefault) {
  TFresh source;
  test::examples::FanShaftWithMasses(source.model, source.doc);
  for (bool on : {false, true}) {
    source.model.Settings.FiniteElementModes = on;
    const auto lines = CrLfLines(WrittenText(source.model, source.doc));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), on ? "TRUE" : "FALSE");
    TFresh read;
    // Reading over the opposite value shows that the switch comes from the file.
    read.model.Settings.FiniteElementModes = !on;
    TDataFileError error;
    ASSERT_TRUE(ReadDataFileLines(lines, read.model, read.doc, error)) << error.reason;
    EXPECT_EQ(FirstDifference(source.model, source.doc, read.model, read.doc), "") << on;

    // The same file without its last line, read over a model that had it off.
    const std::vector<std::string> older(lines.begin(), lines.end() - 1);
    TFresh old;
    old.model.Settings.FiniteElementModes = false;
    // `older` lacks only its final line.
    ASSERT_TRUE(ReadDataFileLines(older, old.model, old.doc, error)) << error.reason;
    EXPECT_TRUE(old.model.Settings.FiniteElementModes) << on;
    // Set to `on` so the remaining fields can be compared with the source.
    old.model.Settings.FiniteElementModes = on;
    EXPECT_EQ(FirstDifference(source.model, source.doc, old.model, old.doc), "") << on;
  }
}

TEST(DataFile, TextsAreCutToTheirFieldsWhenRead) {
  TFresh source;
  auto lines = CrLfLines(WrittenText(source.model, source.doc));
  // 100000 characters, far more than the 65 the field holds.
  lines[5] = std::string(100000, 'h');  // header line of the title block
  TFresh read;
  TDataFileError error;
  ASSERT_TRUE(ReadDataFileLines(lines, read.model, read.doc, error));
  EXPECT_EQ(read.model.Title.headerLine, std::string(65, 'h'));
}

}  // namespace
}  // namespace zod9

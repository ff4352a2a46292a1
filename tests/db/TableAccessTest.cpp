/*
 * Exercises the table layer against dBase files written with the fixture. It covers opening by
 * catalogue name, moving between records, reading and writing fields by type, appending under
 * locks, in-memory key indexes, search, pack, delimited text, read-only copies and refused
 * headers. Most tests write a file, open it through OpenCatalogue or OpenTableFile, act on
 * ws.table through the free functions and then read the bytes back. Engine failures surface as
 * "Program halted." boxes with the abort flag set and a closed table; only direct calls on the
 * engine object throw to the test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "db/DbfFixture.h"
#include "db/TableAccess.h"

namespace zod9::testing {
namespace {

// The widths 9, 6, 5 and 1 plus the deletion mark make 22-byte records after a 161-byte header.
const std::vector<TRawField> kMaterialFields = {
    {"WNR", 'C', 9}, {"RM", 'N', 6, 2}, {"RE", 'N', 5}, {"OK", 'L', 1}};

// Left-aligned text and right-aligned numbers of the given widths.
std::string L(const std::string& text, size_t width) {
  // The text must not be longer than width, or the unsigned subtraction wraps around.
  return text + std::string(width - text.size(), ' ');
}
std::string R(const std::string& text, size_t width) {
  return std::string(width - text.size(), ' ') + text;
}

std::string Row(char mark, const std::string& wnr, const std::string& rm, const std::string& re,
                char ok) {
  // One mark byte plus 9 + 6 + 5 + 1 gives the 22 bytes DbfBytes checks each record against.
  return mark + L(wnr, 9) + R(rm, 6) + R(re, 5) + ok;
}

// Four materials; records 2 and 4 are marked deleted.
std::string Materials() {
  // Record 1 stores commas in its key and in RM and a lower-case y, to show stored text against
  // what is read from it.
  return DbfBytes(kMaterialFields,
                  {Row(' ', "1,7225", "1,5", "100", 'y'), Row('*', "1.0503", "700.00", "400", 'T'),
                   Row(' ', "120", "12.25", "12", 'F'), Row('*', "12", "99.00", "300", 'T')});
}

TEST_F(DbfTest, NameWithoutPointGetsDbfAndFieldsReadByType) {
  WriteBytes(Path("mat.dbf"), Materials());
  OpenCatalogue(ws.table, ws, ws.settings, "mat");
  ASSERT_TRUE(TableOpen(ws.table));
  // The name is looked up in the settings' DbfDir with ".dbf" added.
  EXPECT_EQ(ws.table.tzdbf->DbfFileName, Path("mat.dbf"));
  EXPECT_EQ(RecordCount(ws.table), 4);
  EXPECT_EQ(CurrentRecordNumber(ws.table), 1);
  EXPECT_EQ(FieldName(ws.table, 1), "WNR");
  // Field numbers start at 1; 0 and numbers past the last field give an empty text.
  EXPECT_EQ(FieldName(ws.table, 0), "");
  EXPECT_EQ(FieldName(ws.table, 5), "");
  EXPECT_EQ(FieldText(ws.table, 1), "1,7225   ");  // stored text, trailing blanks kept
  EXPECT_EQ(FieldText(ws.table, 2), "  1.00");     // "  1,5" reads 1
  EXPECT_EQ(FieldText(ws.table, 3), "  100");
  EXPECT_EQ(FieldText(ws.table, 4), "Y");
  // Field names are matched without regard to case.
  EXPECT_TRUE(FieldFlag(ws.table, ws, "ok"));
  GoToRecord(ws.table, ws, 3);
  EXPECT_EQ(FieldText(ws.table, 2), " 12.25");
  EXPECT_FALSE(FieldFlag(ws.table, ws, "OK"));

  // A name with a point is used unchanged.
  WriteBytes(Path("mat.tab"), Materials());
  OpenCatalogue(ws.table, ws, ws.settings, "mat.tab");
  EXPECT_EQ(ws.table.tzdbf->DbfFileName, Path("mat.tab"));
  EXPECT_TRUE(Halts().empty());
}

TEST_F(DbfTest, DecimalSeparatorOfTheSettings) {
  WriteBytes(Path("mat.dbf"), Materials());
  // With this setting at 2, decimal numbers show a comma, while the whole number in RE has no
  // separator to change.
  ws.settings.DecimalSeparator = 2;
  OpenCatalogue(ws.table, ws, ws.settings, "mat");
  GoToRecord(ws.table, ws, 3);
  EXPECT_EQ(FieldText(ws.table, 2), " 12,25");
  EXPECT_EQ(FieldText(ws.table, 3), "   12");
}

// The error box names the file with ".dbf" added, and no halt box appears because the engine never
// tries the open.
TEST_F(DbfTest, MissingTableIsReportedBeforeTheOpen) {
  OpenCatalogue(ws.table, ws, ws.settings, "nothere");
  EXPECT_FALSE(TableOpen(ws.table));
  EXPECT_TRUE(ws.messages.AbortFlag);
  ASSERT_EQ(ui.Boxes(TBoxKind::Error).size(), 1u);
  EXPECT_NE(ui.Boxes(TBoxKind::Error)[0].find("nothere.dbf"), std::string::npos);
  EXPECT_TRUE(Halts().empty());
}

TEST_F(DbfTest, RecordNumbersOutOfRange) {
  WriteBytes(Path("mat.dbf"), Materials());
  OpenCatalogue(ws.table, ws, ws.settings, "mat");
  for (int n : {0, -3, 5}) {
    // The test returns to record 3 before each try, so ending on record 1 shows a move rather than
    // an untouched cursor.
    GoToRecord(ws.table, ws, 3);
    GoToRecord(ws.table, ws, n);
    EXPECT_EQ(CurrentRecordNumber(ws.table), 1) << n;
  }
  // The checked jump past the end lands on the last record, 4, and logs one error; the jump to 2
  // that follows logs none.
  GoToRecordChecked(ws.table, ws, 9);
  EXPECT_EQ(CurrentRecordNumber(ws.table), 4);
  ASSERT_EQ(ws.messages.ErrorCount, 1);
  EXPECT_EQ(ws.messages.Error(1), "DBF #9 not found.");
  GoToRecordChecked(ws.table, ws, 2);
  EXPECT_EQ(CurrentRecordNumber(ws.table), 2);
  EXPECT_EQ(ws.messages.ErrorCount, 1);
}

TEST_F(DbfTest, DeletedRecordsSkippedBySequentialMovesOnly) {
  WriteBytes(Path("mat.dbf"), Materials());
  OpenCatalogue(ws.table, ws, ws.settings, "mat");
  TTzDbf& t = *ws.table.tzdbf;
  // With deleted records hidden, First, Next, Last and Prior skip records 2 and 4. Next past
  // record 3 sets Eof but leaves the cursor on 3.
  t.HideDeletedRecs = true;
  t.First();
  EXPECT_EQ(t.RecNo(), 1);
  t.Next();
  EXPECT_EQ(t.RecNo(), 3);
  t.Next();
  EXPECT_TRUE(t.Eof());
  EXPECT_EQ(t.RecNo(), 3);
  t.Last();
  EXPECT_EQ(t.RecNo(), 3);
  t.Prior();
  EXPECT_EQ(t.RecNo(), 1);
  // A jump by number reaches a hidden deleted record all the same.
  GoToRecord(ws.table, ws, 2);
  EXPECT_EQ(t.RecNo(), 2);
  EXPECT_TRUE(t.Deleted());
  t.HideDeletedRecs = false;
  t.First();
  t.Next();
  EXPECT_EQ(t.RecNo(), 2);
}

TEST_F(DbfTest, WritingFollowsTheTypesAndKeepsUntouchedFields) {
  WriteBytes(Path("mat.dbf"), Materials());
  OpenCatalogue(ws.table, ws, ws.settings, "mat");
  SetFieldReal(ws.table, ws, "RM", 1000);  // "1000.00" does not fit 6 places
  SetFieldFlag(ws.table, ws, "OK", FieldFlag(ws.table, ws, "OK"));  // "y" goes back as "T"
  CloseTable(ws.table, ws);
  const std::string bytes = ReadBytes(Path("mat.dbf"));
  // Record 1 begins right after the 161-byte header.
  const size_t record1 = 32 + 4 * 32 + 1;
  // The untouched "  1,5" of another record and the key text stay as stored.
  EXPECT_EQ(bytes.substr(record1, 22), " 1,7225   ******  100T");

  // X is N 5.2 and N is N 3, so each record is a mark plus 5 + 3 bytes.
  WriteBytes(Path("narrow.dbf"), DbfBytes({{"X", 'N', 5, 2}, {"N", 'N', 3}}, {"  1.00  7"}));
  OpenCatalogue(ws.table, ws, ws.settings, "narrow");
  SetFieldReal(ws.table, ws, "X", 1000);
  SetFieldInt(ws.table, ws, "N", -12);
  // A text written to a numeric field is read for its leading number and reformatted, so "  42abc"
  // becomes " 42". Together with "*****" for 1000 in X, the record reads " ***** 42".
  SetFieldText(ws.table, ws, "N", "  42abc");
  CloseTable(ws.table, ws);
  EXPECT_EQ(ReadBytes(Path("narrow.dbf")).substr(32 + 64 + 1, 9), " ***** 42");
}

TEST_F(DbfTest, AppendRewritesCountDateAndEndMark) {
  WriteBytes(Path("mat.dbf"), Materials());
  OpenCatalogue(ws.table, ws, ws.settings, "mat");
  GoToRecord(ws.table, ws, 3);
  SetFieldText(ws.table, ws, "WNR", "1.4301");
  SetFieldReal(ws.table, ws, "RM", 520.555L);
  // The edited buffer becomes record 5 while record 3 on file keeps its old values.
  AppendCurrentRecord(ws.table, ws);
  EXPECT_EQ(RecordCount(ws.table), 5);
  EXPECT_EQ(CurrentRecordNumber(ws.table), 5);
  GoToRecord(ws.table, ws, 3);
  EXPECT_EQ(FieldText(ws.table, 1), "120      ");  // the record that was current is unchanged
  CloseTable(ws.table, ws);

  const std::string bytes = ReadBytes(Path("mat.dbf"));
  const size_t headerLength = 32 + 4 * 32 + 1;
  // The file size is 161 + 5 * 22 for the records plus one byte for the end mark.
  ASSERT_EQ(bytes.size(), headerLength + 5 * 22 + 1);
  EXPECT_EQ(bytes.back(), '\x1A');
  // The appended record starts at 161 + 4 * 22. RE "   12" and OK "F" come from record 3, and
  // 520.555 is stored as 520.56.
  EXPECT_EQ(bytes.substr(headerLength + 4 * 22, 22), " 1.4301   520.56   12F");
  EXPECT_EQ(static_cast<unsigned char>(bytes[4]), 5);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The update date is rewritten to today, with the year as tm_year counts it.
  EXPECT_EQ(bytes[1], local.tm_year);
  EXPECT_EQ(bytes[2], local.tm_mon + 1);
  EXPECT_EQ(bytes[3], local.tm_mday);
}

TEST_F(DbfTest, AppendWaitsForNoOneButGivesUpUnderAnotherLock) {
  WriteBytes(Path("mat.dbf"), Materials());
  TTzDbf other;
  other.DbfFileName = Path("mat.dbf");
  other.Use();
  // The second cursor holds the file lock, so the append below fails without waiting and the count
  // stays 4.
  ASSERT_TRUE(other.FLock());
  OpenCatalogue(ws.table, ws, ws.settings, "mat");
  SetFieldText(ws.table, ws, "WNR", "X");
  AppendCurrentRecord(ws.table, ws);
  EXPECT_EQ(RecordCount(ws.table), 4);
  // The table's own cursor still cannot take the lock while other holds it.
  EXPECT_FALSE(ws.table.tzdbf->FLock());
  other.UnLock();
  AppendCurrentRecord(ws.table, ws);
  EXPECT_EQ(RecordCount(ws.table), 5);
  // The other cursor sees the appended record when it appends itself.
  other.AppendBlank();
  // Reaching 6 shows that other read the count of 5 from the file before adding its blank record.
  EXPECT_EQ(other.RecCount(), 6);
  EXPECT_EQ(other.Peek(1, 5), "X        ");
}

TEST_F(DbfTest, FindKeyOnCharacterAndNumericIndexes) {
  // The keys "99", "1,7225", "120" and "130" sort as text, and ',' comes before '2', so the key
  // order is records 2, 3, 4, 1.
  WriteBytes(Path("mat.dbf"),
             DbfBytes(kMaterialFields,
                      {Row(' ', "99", "1.00", "1", 'T'), Row(' ', "1,7225", "2.00", "120", 'T'),
                       Row(' ', "120", "3.00", "13", 'T'), Row(' ', "130", "4.00", "12", 'T')}));
  OpenCatalogue(ws.table, ws, ws.settings, "mat");
  // A table of the same name indexed by another run at once.
  WriteBytes(Path("tmp/mat.ndx"), "another run's index");
  BuildKeyIndex(ws.table, ws, ws.settings, "WNR", "mat");
  // The run's own index is held in memory and leaves no file behind.
  EXPECT_EQ(ReadBytes(Path("tmp/mat.ndx")), "another run's index");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("tmp")),
                          std::filesystem::directory_iterator()),
            1);
  // The order of the table is the key order.
  std::vector<int> order;
  for (GoToFirstRecord(ws.table, ws); !ws.table.tzdbf->Eof(); ws.table.tzdbf->Next()) {
    order.push_back(CurrentRecordNumber(ws.table));
  }
  EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 1}));

  FindKey(ws.table, ws, "12");  // the first key that begins with 12
  EXPECT_TRUE(KeyFound(ws.table));
  EXPECT_EQ(CurrentRecordNumber(ws.table), 3);
  FindKey(ws.table, ws, "1.7225");  // stored with a comma: found on the second try
  EXPECT_TRUE(KeyFound(ws.table));
  EXPECT_EQ(CurrentRecordNumber(ws.table), 2);
  FindKey(ws.table, ws, "2");
  EXPECT_FALSE(KeyFound(ws.table));
  // A miss leaves the cursor where the last find put it.
  EXPECT_EQ(CurrentRecordNumber(ws.table), 2);

  BuildKeyIndex(ws.table, ws, ws.settings, "RE", "mat");
  FindKey(ws.table, ws, "12");  // numbers match only exactly
  EXPECT_TRUE(KeyFound(ws.table));
  // On a numeric key only the equal value matches: "12" finds record 4 and not record 3 with 13 or
  // record 2 with 120.
  EXPECT_EQ(CurrentRecordNumber(ws.table), 4);
  // The leading blank does not stop " 120" from matching record 2.
  FindKey(ws.table, ws, " 120");
  EXPECT_EQ(CurrentRecordNumber(ws.table), 2);
  FindKey(ws.table, ws, "11");
  EXPECT_FALSE(KeyFound(ws.table));
  EXPECT_EQ(CurrentRecordNumber(ws.table), 2);
  BuildKeyIndex(ws.table, ws, ws.settings, "RM", "mat");
  FindKey(ws.table, ws, "3.0");
  // "3.0" matches RM 3.00 by value, not by text.
  EXPECT_EQ(CurrentRecordNumber(ws.table), 3);
  EXPECT_TRUE(Halts().empty());
}

TEST_F(DbfTest, IndexFollowsAppendsAndEdits) {
  WriteBytes(Path("mat.dbf"), Materials());
  OpenCatalogue(ws.table, ws, ws.settings, "mat");
  BuildKeyIndex(ws.table, ws, ws.settings, "RE", "mat");
  SetFieldInt(ws.table, ws, "RE", 50);
  // Record 1 keeps RE 100, because the append writes the edited buffer as a new record.
  AppendCurrentRecord(ws.table, ws);  // record 5 with 50
  GoToRecord(ws.table, ws, 4);
  SetFieldInt(ws.table, ws, "RE", 1);  // record 4 moves to the front
  std::vector<int> order;
  for (GoToFirstRecord(ws.table, ws); !ws.table.tzdbf->Eof(); ws.table.tzdbf->Next()) {
    order.push_back(CurrentRecordNumber(ws.table));
  }
  // RE order is 1 (record 4), 12 (record 3), 50 (record 5), 100 (record 1), 400 (record 2);
  // deleted records stay in it since they are not hidden.
  EXPECT_EQ(order, (std::vector<int>{4, 3, 5, 1, 2}));
}

TEST_F(DbfTest, SearchUpperCasesBothSides) {
  WriteBytes(Path("t.dbf"),
             DbfBytes({{"NAME", 'C', 8}, {"NOTE", 'C', 4}},
                      {" acier   ab  ", "*Acier X cd  ", Oem(" Fonte   été "), " rouge X ACIE"}));
  OpenTableFile(ws.table, ws, Path("t.dbf"));
  TTzDbf& t = *ws.table.tzdbf;
  t.HideDeletedRecs = true;
  // The search text's trailing blanks are dropped, or "X ACIE  " could not match at the very end
  // of the last record.
  EXPECT_TRUE(Search(ws.table, ws, "x acie  ", true));
  EXPECT_EQ(t.RecNo(), 4);  // across two fields of record 4
  // Upper-casing also covers accented letters of the code page, so the lower-case text of record 3
  // matches.
  EXPECT_TRUE(Search(ws.table, ws, Oem("ÉTÉ"), true));
  EXPECT_EQ(t.RecNo(), 3);
  // With false the search goes on after the current record, and no later record holds "ACIER";
  // with true it starts again from the first record.
  EXPECT_FALSE(Search(ws.table, ws, "acier", false));
  EXPECT_EQ(t.RecNo(), 3);
  EXPECT_TRUE(Search(ws.table, ws, "ACIER", true));
  EXPECT_EQ(t.RecNo(), 1);
  EXPECT_FALSE(Search(ws.table, ws, "acier", false));  // record 2 is deleted
  EXPECT_EQ(t.RecNo(), 1);
  EXPECT_FALSE(Search(ws.table, ws, "   ", true));  // nothing happens
  EXPECT_EQ(t.RecNo(), 1);
}

TEST_F(DbfTest, PackClosesUpTheRecords) {
  WriteBytes(Path("mat.dbf"), Materials());
  OpenCatalogue(ws.table, ws, ws.settings, "mat");
  BuildKeyIndex(ws.table, ws, ws.settings, "WNR", "mat");
  Pack(ws.table, ws);
  // Only records 1 and 3 survive, and the index follows the renumbering: "120" is now record 2.
  EXPECT_EQ(RecordCount(ws.table), 2);
  FindKey(ws.table, ws, "120");
  EXPECT_EQ(CurrentRecordNumber(ws.table), 2);
  EXPECT_EQ(Peek(ws.table, ws, 1, 1), "1,7225   ");
  CloseTable(ws.table, ws);
  const std::string bytes = ReadBytes(Path("mat.dbf"));
  // The packed file is the header, two 22-byte records and the end mark.
  EXPECT_EQ(bytes.size(), 32 + 4 * 32 + 1 + 2 * 22 + 1u);
  EXPECT_EQ(bytes[4], 2);
  EXPECT_EQ(bytes.back(), '\x1A');
}

TEST_F(DbfTest, DelimitedTextRoundTrip) {
  WriteBytes(Path("mat.dbf"), DbfBytes(kMaterialFields, {Row(' ', "1.7225", "1.5", "100", 'y'),
                                                         Row('*', "1.0503", "7.00", "400", 'T'),
                                                         Row(' ', "120", "12.25", "12", 'F')}));
  OpenCatalogue(ws.table, ws, ws.settings, "mat");
  ws.table.tzdbf->HideDeletedRecs = true;
  GoToRecord(ws.table, ws, 3);
  // Hidden deleted records are left out, and ".TXT" is added to the name.
  CopyToDelimited(ws.table, ws, Path("out"));
  EXPECT_EQ(CurrentRecordNumber(ws.table), 3);
  // Texts are quoted without trailing blanks, numbers and flags go out trimmed as stored, lines
  // end in CR LF, and 0x1A ends the file.
  EXPECT_EQ(ReadBytes(Path("out.TXT")), "\"1.7225\",1.5,100,y\r\n\"120\",12.25,12,F\r\n\x1A");

  WriteBytes(Path("empty.dbf"), DbfBytes(kMaterialFields, {}));
  OpenTableFile(ws.table, ws, Path("empty.dbf"));
  AppendFromDelimited(ws.table, ws, Path("out.TXT"));
  WriteBytes(Path("in.txt"), "\"say \"hi\" ok\",3.5\n\n\"short\"\n");
  // The inner quotes stay part of the text, the empty line adds nothing (2 + 2 = 4 records), and
  // "short" fills only the first field.
  AppendFromDelimited(ws.table, ws, Path("in.txt"));
  ASSERT_EQ(RecordCount(ws.table), 4);
  const std::vector<std::vector<std::string>> expected = {
      {"1.7225   ", "  1.50", "  100", "Y"},
      {"120      ", " 12.25", "   12", "N"},
      {"say \"hi\" ", "  3.50", "     ", "N"},  // the text cut to its width of 9
      {"short    ", "  0.00", "     ", "N"}};
  for (int n = 1; n <= 4; ++n) {
    for (int k = 1; k <= 4; ++k) {
      const std::string& want = expected[static_cast<size_t>(n - 1)][static_cast<size_t>(k - 1)];
      // The blank RE entries are not compared through Peek; the file bytes are checked for them
      // below.
      if (want != "     ") {
        EXPECT_EQ(Peek(ws.table, ws, k, n), want) << n << "/" << k;
      }
    }
  }
  // Fields the line does not give stay blank in the file.
  EXPECT_EQ(ReadBytes(Path("empty.dbf")).substr(32 + 4 * 32 + 1 + 3 * 22 + 16, 5), "     ");
}

TEST_F(DbfTest, AppendFromMatchesFieldsByName) {
  WriteBytes(Path("mat.dbf"), Materials());
  WriteBytes(Path("dest.dbf"),
             DbfBytes({{"RE", 'N', 8, 1}, {"EXTRA", 'C', 3}, {"WNR", 'C', 4}}, {}));
  OpenTableFile(ws.table, ws, Path("dest.dbf"));
  AppendFrom(ws.table, ws, Path("mat.dbf"));
  ASSERT_EQ(RecordCount(ws.table), 2);  // deleted source records are left out
  // RE 100 is reformatted for 8 places and 1 decimal, EXTRA stays blank, and the key "1,7225" is
  // cut to WNR's 4 places.
  EXPECT_EQ(Peek(ws.table, ws, 1, 1), "   100.0");
  EXPECT_EQ(Peek(ws.table, ws, 2, 1), "   ");
  EXPECT_EQ(Peek(ws.table, ws, 3, 1), "1,72");
  EXPECT_EQ(Peek(ws.table, ws, 1, 2), "    12.0");
  EXPECT_EQ(Peek(ws.table, ws, 3, 2), "120 ");
}

TEST_F(DbfTest, ReadOnlyTableIsUsedFromACopy) {
  WriteBytes(Path("mat.dbf"), Materials());
  // The writability probe never touches a file the user keeps there.
  WriteBytes(Path("TEST.$$$"), "kept");
  // With the table read-only the open works on a copy in the temporary directory, and every write
  // lands there.
  chmod(Path("mat.dbf").c_str(), 0444);
  OpenCatalogue(ws.table, ws, ws.settings, "mat");
  ASSERT_TRUE(TableOpen(ws.table));
  EXPECT_EQ(ws.table.tzdbf->DbfFileName, Path("tmp/mat.dbf"));
  SetFieldText(ws.table, ws, "WNR", "changed");
  CloseTable(ws.table, ws);
  EXPECT_EQ(ReadBytes(Path("mat.dbf")), Materials());
  EXPECT_NE(ReadBytes(Path("tmp/mat.dbf")).find("changed"), std::string::npos);
  EXPECT_EQ(ReadBytes(Path("TEST.$$$")), "kept");
}

TEST_F(DbfTest, MemoTableIsCopiedWithItsMemoFile) {
  // Version 0x83 carries a memo file, which is copied along with the table.
  WriteBytes(Path("memo.dbf"), DbfBytes({{"NOTE", 'M', 10}}, {"          3"}, 0x83));
  WriteBytes(Path("memo.dbt"), std::string(512, '\0'));
  chmod(Path("memo.dbf").c_str(), 0444);
  OpenCatalogue(ws.table, ws, ws.settings, "memo");
  ASSERT_TRUE(TableOpen(ws.table)) << (Halts().empty() ? "" : Halts()[0]);
  EXPECT_EQ(ws.table.tzdbf->DbfFileName, Path("tmp/memo.dbf"));
  // The positive block number in the memo field shows as MEMO.
  EXPECT_EQ(FieldText(ws.table, 1), "MEMO");
}

struct THeaderCase {
  const char* name;
  std::string bytes;
  std::string box;  // the whole text after the file name; empty: opens
};

// bytes arrives by value, so each case changes only its own copy of the file.
std::string WithByte(std::string bytes, size_t at, unsigned char value) {
  bytes[at] = static_cast<char>(value);
  return bytes;
}

TEST_F(DbfTest, HeadersThatAreRefused) {
  // Each record is a mark plus 2 + 3 + 1 bytes after a header of 32 + 96 + 1 = 129.
  const std::string good = DbfBytes({{"A", 'C', 2}, {"B", 'N', 3}, {"C", 'L', 1}}, {" ab  1T"});
  const std::string notDbase = "Error # 210 (Not a dBASE data file)\n";
  const std::string three =
      DbfBytes({{"A", 'C', 2}, {"B", 'N', 3}, {"C", 'L', 1}}, {" ab  1T", " cd  2F", " ef  3T"});
  const THeaderCase cases[] = {
      {"three fields", good, ""},
      // An append writes its record before the count: one record more is not damage.
      {"one record more than counted", WithByte(three, 4, 2), ""},
      {"short prolog", good.substr(0, 31),
       notDbase + "@ is not a dBASE database. Prolog is less than 32 bytes [Use/OpenDbf]"},
      {"version", WithByte(good, 0, 0x05),
       notDbase + "@ is not a dBASE database. Invalid version byte [Use/OpenDbf]"},
      {"header length 33", WithByte(WithByte(good, 8, 33), 9, 0),
       notDbase + "@ is not a dBASE database. Number of fields is out of range [Use/OpenDbf]"},
      {"record length 0", WithByte(WithByte(good, 10, 0), 11, 0),
       notDbase +
           "@ is not a dBASE database. Record length does not hold the fields [Use/OpenDbf]"},
      {"fields overflow the record", WithByte(good, 32 + 16, 200),
       notDbase +
           "@ is not a dBASE database. Record length does not hold the fields [Use/OpenDbf]"},
      // Four NUL bytes over a descriptor's width, or a width byte changed.
      {"field of no width", WithByte(good, 32 + 32 + 16, 0),
       notDbase + "@ is not a dBASE database. Field B has a length of 0 [Use/OpenDbf]"},
      {"record longer than the fields", WithByte(good, 10, 9),
       notDbase +
           "@ is not a dBASE database. Record length does not match the fields [Use/OpenDbf]"},
      {"count short of the records", WithByte(three, 4, 1),
       notDbase + "@ is not a dBASE database. Record count is short of the records in the file "
                  "[Use/OpenDbf]"},
      {"count beyond the file", WithByte(good, 4, 3),
       notDbase +
           "@ is not a dBASE database. Record count is beyond the end of the file [Use/OpenDbf]"},
      {"huge count", WithByte(good, 7, 0xFF),
       notDbase +
           "@ is not a dBASE database. Record count is beyond the end of the file [Use/OpenDbf]"},
      {"header beyond the file", WithByte(WithByte(good, 8, 0x61), 9, 0x01),
       notDbase + "@ is not a dBASE database. Header is beyond the end of the file [Use/OpenDbf]"},
      {"field type", WithByte(good, 32 + 32 + 11, 'X'),
       "Error # 211 (Invalid database field type encountered)\nField: B [X] in @ is not a valid "
       "field type"},
      {"no descriptor", WithByte(good, 32, 0x0D),
       "Error # 222 (Corrupted index file)\n@ has no field descriptor [Use/OpenDbf]"},
      {"dBase II too short", WithByte(good, 0, 0x02),
       notDbase + "@ is not a dBASE database. Header is less than 521 bytes [Use/OpenDbf]"},
      {"memo file missing", WithByte(good, 0, 0x83),
       "Error # 2 (File not found)\nFailure to open " + dir + "/t.DBT [Use/OpenDbf]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Path("t.dbf"), c.bytes);
    // The abort flag and the recorded UI entries are reset so Halts sees only this case's box.
    ws.messages.AbortFlag = false;
    ui.shown.clear();
    OpenTableFile(ws.table, ws, Path("t.dbf"));
    if (c.box.empty()) {
      ASSERT_TRUE(TableOpen(ws.table));
      EXPECT_EQ(ws.table.tzdbf->FieldCount(), 3);
      EXPECT_EQ(FieldText(ws.table, 1), "ab");
      continue;
    }
    std::string expected = c.box;
    // Every '@' in the expected text stands for the full path of t.dbf.
    for (size_t at; (at = expected.find('@')) != std::string::npos;)
      expected.replace(at, 1, Path("t.dbf"));
    EXPECT_FALSE(TableOpen(ws.table));
    EXPECT_TRUE(ws.messages.AbortFlag);
    ASSERT_EQ(Halts().size(), 1u);
    EXPECT_EQ(Halts()[0], expected);
  }
}

TEST_F(DbfTest, OtherLayouts) {
  // dBase II: count at 1, record length at 6, 16-byte descriptors from 8.
  std::string two(521, '\0');
  two[0] = 0x02, two[1] = 2, two[6] = 6;
  two.replace(8, 4, "NAME"), two[8 + 11] = 'C', two[8 + 12] = 3;
  two.replace(24, 2, "NR"), two[24 + 11] = 'N', two[24 + 12] = 2;
  two[40] = 0x0D;
  // The records follow the 521-byte header: a mark, 3 places for NAME and 2 for NR, so " abc 7"
  // and "*xyz12".
  two += " abc 7*xyz12\x1A";
  WriteBytes(Path("two.dbf"), two);
  OpenTableFile(ws.table, ws, Path("two.dbf"));
  ASSERT_TRUE(TableOpen(ws.table));
  EXPECT_EQ(RecordCount(ws.table), 2);
  EXPECT_EQ(FieldText(ws.table, 1), "abc");
  EXPECT_EQ(FieldText(ws.table, 2), " 7");
  AppendCurrentRecord(ws.table, ws);
  EXPECT_EQ(RecordCount(ws.table), 3);
  CloseTable(ws.table, ws);
  // After the append the count in bytes 1 and 2 reads 3, low byte first.
  EXPECT_EQ(ReadBytes(Path("two.dbf")).substr(1, 2), std::string("\x03\x00", 2));

  // 0x04: 68-byte header, 48-byte descriptors, type at 32, length at 33.
  std::string four(68 + 2 * 48 + 1, '\0');
  // Byte 8 holds the whole header length, 68 + 2 * 48 + 1 = 165, and each record is a mark plus 4
  // + 1 bytes.
  four[0] = 0x04, four[8] = static_cast<char>(four.size()), four[10] = 6, four[4] = 1;
  four.replace(68, 9, "long_name"), four[68 + 32] = 'N', four[68 + 33] = 4, four[68 + 34] = 1;
  four.replace(116, 1, "b"), four[116 + 32] = 'C', four[116 + 33] = 1;
  four[164] = 0x0D;
  four += " 12.5z\x1A";
  WriteBytes(Path("four.dbf"), four);
  WriteBytes(Path("four.dbt"), "");
  OpenTableFile(ws.table, ws, Path("four.dbf"));
  ASSERT_TRUE(TableOpen(ws.table));
  // The lower-case name is reported in upper case.
  EXPECT_EQ(FieldName(ws.table, 1), "LONG_NAME");
  EXPECT_EQ(FieldText(ws.table, 1), "12.5");
  EXPECT_EQ(FieldText(ws.table, 2), "z");
}

TEST_F(DbfTest, EngineErrorsHaltTheCommandNotTheProgram) {
  WriteBytes(Path("mat.dbf"), Materials());
  OpenCatalogue(ws.table, ws, ws.settings, "mat");
  // XX names no field, so the engine refuses the key, the command halts and the table is closed.
  BuildKeyIndex(ws.table, ws, ws.settings, "XX", "mat");
  ASSERT_EQ(Halts().size(), 1u);
  EXPECT_EQ(Halts()[0].substr(0, 33), "Error # 220 (Invalid parameter)\nK");
  EXPECT_FALSE(TableOpen(ws.table));
  EXPECT_TRUE(ws.messages.AbortFlag);
  // Later operations on the closed table do nothing.
  EXPECT_EQ(FieldText(ws.table, 1), "");
  FindKey(ws.table, ws, "1");
  EXPECT_FALSE(KeyFound(ws.table));

  // The file shrinks under the open table: a short read.
  ws.messages.AbortFlag = false;
  OpenCatalogue(ws.table, ws, ws.settings, "mat");
  // The file now ends 5 bytes into record 3, so reading record 4 runs past its end.
  ASSERT_EQ(truncate(Path("mat.dbf").c_str(), 32 + 4 * 32 + 1 + 2 * 22 + 5), 0);
  GoToRecord(ws.table, ws, 4);
  ASSERT_EQ(Halts().size(), 2u);
  EXPECT_EQ(Halts()[1],
            "Error # 213 (End of file found unexpectedly)\nError reading " + Path("mat.dbf"));
  EXPECT_FALSE(TableOpen(ws.table));

  // An index file that does not hold what it should.
  WriteBytes(Path("mat.dbf"), Materials());
  OpenCatalogue(ws.table, ws, ws.settings, "mat");
  WriteBytes(Path("tmp/bad.ndx"),
             "ZOD9NDX\x1A"
             "C\x09WNR");
  try {
    // Called on the engine directly, the error reaches the test as a TDbfError instead of a halt
    // box.
    ws.table.tzdbf->SetIndexTo(Path("tmp/bad.ndx"));
    ADD_FAILURE() << "a truncated index file was read";
  } catch (const TDbfError& error) {
    EXPECT_EQ(error.code, kDbfCorruptIndex);
  }
}

}  // namespace
}  // namespace zod9::testing

namespace zod9::testing {
namespace {

TEST_F(DbfTest, IndexOnAFieldNameWithBlanks) {
  // Found by fuzzing: the name held blanks, the index lost its field.
  WriteBytes(Path("t.dbf"), DbfBytes({{"K  X ", 'C', 2}}, {" b ", " a "}));
  OpenTableFile(ws.table, ws, Path("t.dbf"));
  // The key name is given in lower case and without the trailing blank, yet it must still find the
  // field.
  BuildKeyIndex(ws.table, ws, ws.settings, "k  x", "t");
  GoToFirstRecord(ws.table, ws);
  // "a " sorts before "b ", so the first record in key order is record 2.
  EXPECT_EQ(CurrentRecordNumber(ws.table), 2);
  EXPECT_TRUE(Halts().empty());
}

}  // namespace
}  // namespace zod9::testing

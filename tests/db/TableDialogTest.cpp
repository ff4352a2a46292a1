// The table dialog driven like a user through ScriptedUi, on copies of
// tables; what it writes is read back by python3-dbfread.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "base/CodePage.h"
#include "db/CellEdit.h"
#include "db/DbfFixture.h"
#include "messages/Messages.h"
#include "shell/BrowseTable.h"
#include "shell/CatalogueViewers.h"
#include "shell/TableDialog.h"

namespace zod9::testing {
namespace {

using TBrowse = Ui::TTableBrowse;

// Runs the command through popen and reads its standard output in 512-byte chunks until fread
// returns 0, then stores the pclose status in status. If popen fails it returns "popen failed" and
// leaves status as the caller set it.
std::string RunCommand(const std::string& command, int& status) {
  std::string out;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "popen failed";
  std::array<char, 512> buffer{};
  size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    out.append(buffer.data(), got);
  status = pclose(pipe);
  return out;
}

// Every record as "value|value|..." in the reader's repr; deleted ones left out.
std::string Dbfread(const std::string& path) {
  // Starts at -1 so that a popen failure, which leaves status untouched, still fails the check
  // below.
  int status = -1;
  // The path is passed as sys.argv[1], and stderr is merged by 2>&1, so a Python traceback, such
  // as one from a strict cp850 decode error, shows up in the returned text and in the failure
  // message.
  const std::string out = RunCommand(
      "/usr/bin/python3 -c 'import sys, dbfread\n"
      "t = dbfread.DBF(sys.argv[1], encoding=\"cp850\", char_decode_errors=\"strict\")\n"
      "for r in t: print(\"|\".join(repr(v) for v in r.values()))' '" +
          path + "' 2>&1",
      status);
  EXPECT_EQ(status, 0) << "python3-dbfread could not read " << path << ":\n" << out;
  return out;
}

// Record texts of the fixtures: deletion mark, then the fields.
const std::vector<TRawField> kParts = {{"NAME", 'C', 10}, {"RM", 'N', 7, 2}, {"OK", 'L', 1}};

// Builds one 19-byte record: the mark, the name padded on the right to 10, the number padded on
// the left to 7, then the logical byte. For example, Part(' ', "Bague", "12.50", 'T') gives "
// Bague       12.50T". That 19 is the record size the tests below count with.
std::string Part(char mark, const std::string& name, const std::string& rm, char ok) {
  std::string n = name;
  n.resize(10, ' ');
  std::string r = std::string(7 - rm.size(), ' ') + rm;
  return std::string(1, mark) + n + r + ok;
}

// Makes three records, and the second is marked deleted with '*'. The third name goes through Oem,
// so that Dbfread's cp850 decoding gives back "Épaule".
std::string PartsTable() {
  return DbfBytes(kParts, {Part(' ', "Bague", "12.50", 'T'), Part('*', "Ecrou", "3.00", 'F'),
                           Part(' ', Oem("Épaule"), "7.25", 'F')});
}

class TableDialogTest : public DbfTest {
 protected:
  using TBrowseScript = ScriptedUi::TBrowseScript;

  // Opens a copy of the table and runs the dialog with the script.
  bool Browse(const std::string& file, int mode, TBrowseScript script,
              const std::string& closeWord = "") {
    // Each call reopens the file under the test directory, so a test can run the dialog more than
    // once on the same table.
    OpenTableFile(ws.table, ws, Path(file));
    EXPECT_TRUE(TableOpen(ws.table));
    // The script must be queued before BrowseTableMode, because ScriptedUi runs it while the
    // dialog is shown. The script returns a record number to accept or std::nullopt to cancel.
    // Browse returns BrowseTableMode's result: the tests expect true when a record is returned and
    // false on cancel.
    ui.QueueBrowseScript(std::move(script));
    // Help number 4711 is the value the search test later checks is given back after a prompt.
    return BrowseTableMode(ws, "titre", "legende", 4711, closeWord, mode);
  }

  std::vector<std::string> Errors() const { return ui.Boxes(TBoxKind::Error); }
  std::vector<std::string> Messages() const { return ui.Boxes(TBoxKind::Message); }
  // Maps the shown rows 1..rowCount to their record numbers. This lets tests compare both which
  // records are shown and in what order.
  static std::vector<int> Rows(const TBrowse& b) {
    std::vector<int> records;
    for (int r = 1; r <= b.rowCount(); ++r) records.push_back(b.recordAt(r));
    return records;
  }
  // Reads bytes 8 and 9 as a little-endian 16-bit header length. For three fields, 32 + 3 * 32 + 1
  // = 129 is stored as 0x81, 0x00.
  static std::string HeaderLength(const std::string& bytes) {
    return std::to_string(static_cast<unsigned char>(bytes[8]) +
                          256 * static_cast<unsigned char>(bytes[9]));
  }
};

// Each case gives the text typed, the decimal separator in force, and the stored text expected, or
// nullptr for a refusal.
TEST(CellEditTest, TypedCellsFollowTheFieldAndTheSeparator) {
  const TDbfField money{"RM", 'N', 7, 2};
  const TDbfField narrow{"X", 'N', 5, 2};
  const TDbfField whole{"N", 'N', 6, 0};
  const TDbfField flag{"OK", 'L', 1};
  const TDbfField text{"NAME", 'C', 3};
  const TDbfField date{"DAY", 'D', 8};
  const TDbfField memo{"NOTE", 'M', 10};
  struct TCase {
    const TDbfField* field;
    const char* typed;
    char separator;
    const char* stored;  // nullptr: refused
  };
  // Worked cases: "12345,67" would be stored as "12345.67", 8 characters, too wide for N(7,2).
  // "1000" in N(5,2) would need "1000.00", 7 characters, so it is refused, while "99.99" fits
  // exactly. With the separator '.', the comma in "1,75" is refused. In N(6,0), "1,5" rounds to
  // "2", and an empty entry stores "0.00". Both date spellings store YYYYMMDD. A memo cell takes
  // no typed text.
  const TCase cases[] = {
      {&money, "1,75", ',', "1.75"},    {&money, "1.75", ',', "1.75"},
      {&money, " -3 ", ',', "-3.00"},   {&money, "1,75", '.', nullptr},
      {&money, "1,5x", ',', nullptr},   {&money, "1.2,5", ',', nullptr},
      {&money, "12345,67", ',', nullptr}, {&narrow, "1000", '.', nullptr},
      {&narrow, "99.99", '.', "99.99"}, {&money, "", ',', "0.00"},
      {&whole, "1,5", ',', "2"},        {&whole, "1e3", '.', "1000"},
      {&money, "nan", '.', nullptr},    {&flag, "y", '.', "T"},
      {&flag, "N", '.', "F"},           {&flag, "oui", '.', nullptr},
      {&text, "abc", '.', "abc"},       {&text, "abcd", '.', nullptr},
      {&date, "2024-01-31", '.', "20240131"}, {&date, "31.12.1999", '.', "19991231"},
      {&date, "hier", '.', nullptr},    {&memo, "x", '.', nullptr},
  };
  // An accepted case must give ok and the exact stored text. A refused one must give !ok together
  // with a non-empty refusal text, which the dialog can show the user.
  for (const TCase& c : cases) {
    const TCellEdit edit = CheckCellText(*c.field, c.typed, c.separator);
    if (c.stored) {
      EXPECT_TRUE(edit.ok) << c.typed << ": " << edit.refusal;
      EXPECT_EQ(edit.text, c.stored) << c.typed;
    } else {
      EXPECT_FALSE(edit.ok) << c.typed << " gave " << edit.text;
      EXPECT_FALSE(edit.refusal.empty()) << c.typed;
    }
  }
}

// The row, setCell and deleted calls take record numbers, not grid rows. Columns in setCell are
// 1-based, while the vector from row is 0-based, so row(1)[1] is the RM cell.
TEST_F(TableDialogTest, EditsRoundTripThroughAnOutsideReader) {
  ws.settings.DecimalSeparator = 2;  // the comma
  WriteBytes(Path("parts.dbf"), PartsTable());
  ASSERT_TRUE(Browse("parts.dbf", kEditMode, [&](const TBrowse& b) -> std::optional<int> {
    EXPECT_TRUE(b.editMode);
    EXPECT_EQ(b.row(1)[1], "  12,50");  // the grid shows the comma
    EXPECT_TRUE(b.setCell(1, 2, "1,75"));
    // Record 3 is in the grid because edit mode shows every record. "y" stores T, which is why
    // Dbfread reads Épaule as True below.
    EXPECT_TRUE(b.setCell(3, 3, "y"));
    // Too wide for N(7,2), and no number: refused, the cell as it was.
    EXPECT_FALSE(b.setCell(1, 2, "123456,7"));
    EXPECT_FALSE(b.setCell(3, 2, "7,5 mm"));
    // "Bague fendue" has 12 characters, more than the C(10) NAME field.
    EXPECT_FALSE(b.setCell(1, 1, "Bague fendue"));
    EXPECT_EQ(b.row(1)[1], "   1,75");
    EXPECT_EQ(b.row(1)[0], "Bague     ");
    // Returning a record accepts the dialog, which writes the edits back. The three refused cells
    // each raised one error box, as the count below checks.
    return 1;
  }));
  EXPECT_EQ(Errors().size(), 3u);
  CloseTable(ws.table, ws);
  const std::string bytes = ReadBytes(Path("parts.dbf"));
  // Record 2 stays deleted, so the outside reader skips it.
  EXPECT_EQ(Dbfread(Path("parts.dbf")),
            "'Bague'|1.75|True\n"
            "'Épaule'|7.25|True\n");
  EXPECT_EQ(bytes.back(), '\x1A');
  // Byte 4 is the low byte of the record count, which stays 3 because the deleted record is still
  // stored.
  EXPECT_EQ(bytes[4], 3);
  // The size is the header of 129, plus 3 records of 19, plus the 0x1A end mark: 187 bytes.
  EXPECT_EQ(bytes.size(), 32 + 3 * 32 + 1 + 3 * 19 + 1u);
}

TEST_F(TableDialogTest, PickModeHidesDeletedRowsAndEditModeShowsThem) {
  WriteBytes(Path("parts.dbf"), PartsTable());
  ASSERT_TRUE(Browse("parts.dbf", kPickMode, [](const TBrowse& b) -> std::optional<int> {
    EXPECT_FALSE(b.editMode);
    // Pick mode leaves the deleted record 2 out of the grid, and rowOf gives 0 for a record that
    // is not shown.
    EXPECT_EQ(Rows(b), (std::vector<int>{1, 3}));
    EXPECT_EQ(b.rowOf(2), 0);
    // Editing is no part of pick mode.
    EXPECT_FALSE(b.setCell(1, 2, "5"));
    // Returning record 3 makes it the table's current record and sets lastKey to 13. Cancelling
    // later sets lastKey to 27 and raises AbortFlag.
    return 3;
  }));
  EXPECT_EQ(CurrentRecordNumber(ws.table), 3);
  EXPECT_EQ(ws.table.dialog.lastKey, 13);
  // The same file opened in edit mode shows all three records, with record 2 flagged as deleted.
  ASSERT_FALSE(Browse("parts.dbf", kEditMode, [](const TBrowse& b) -> std::optional<int> {
    EXPECT_EQ(Rows(b), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(b.deleted(2));
    return std::nullopt;
  }));
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_EQ(ws.table.dialog.lastKey, 27);
}

TEST_F(TableDialogTest, DeletePackAndAppend) {
  // The header holds 3 fields: 32 + 3 * 32 + 1 = 129 bytes. Each record is 19 bytes.
  const size_t header = 32 + 3 * 32 + 1, record = 19;
  struct TCase {
    const char* name;
    std::string table;
    std::function<void(const TBrowse&)> act;
    const char* outside;  // what dbfread reads afterwards
    size_t records;       // stored records, deleted ones included
  };
  const std::string empty = DbfBytes(kParts, {});
  std::vector<TCase> cases;
  cases.push_back({"pack confirmed", PartsTable(),
                   [this](const TBrowse& b) {
                     // The act calls take (command, current record, column). Deleting record 1
                     // leaves two marked records, counting record 2, and the confirmation text
                     // names that count.
                     b.act("delete", 1, 1);
                     // The answer is queued before the command, because pack asks its question
                     // while it runs.
                     ui.QueueAnswer(TAnswer::Yes);
                     b.act("pack", 3, 1);
                     EXPECT_EQ(ui.Entries("ask").back().text, "Effacer 2 article(s) marqué(s) ?");
                     // After the pack only one record is left. Byte 4 and the file size must then
                     // show 1 stored record.
                     EXPECT_EQ(Rows(b), std::vector<int>{1});
                   },
                   "'Épaule'|7.25|False\n", 1});
  cases.push_back({"pack refused", PartsTable(),
                   [this](const TBrowse& b) {
                     ui.QueueAnswer(TAnswer::No);
                     // Answering No leaves all 3 records stored, with the deleted one still in the
                     // file.
                     b.act("pack", 1, 1);
                   },
                   "'Bague'|12.5|True\n'Épaule'|7.25|False\n", 3});
  cases.push_back({"delete twice recalls", PartsTable(),
                   [](const TBrowse& b) {
                     // Record 2 is already marked, so deleting it again clears the mark, and the
                     // outside reader sees Ecrou again.
                     b.act("delete", 2, 1);
                     EXPECT_FALSE(b.deleted(2));
                   },
                   "'Bague'|12.5|True\n'Ecrou'|3.0|False\n'Épaule'|7.25|False\n", 3});
  cases.push_back({"append on an empty table", empty,
                   [](const TBrowse& b) {
                     // On an empty table the new record is number 1. Its blank numeric and logical
                     // fields come back from dbfread as None.
                     const TBrowse::TStep step = b.act("append", 0, 1);
                     EXPECT_EQ(step.record, 1);
                   },
                   "''|None|None\n", 1});
  cases.push_back({"append copies the current record", PartsTable(),
                   [](const TBrowse& b) { b.act("append", 3, 1); },
                   "'Bague'|12.5|True\n'Épaule'|7.25|False\n'Épaule'|7.25|False\n", 4});
  // The blank record goes to the end as record 4. The existing records keep their numbers.
  cases.push_back({"insert a blank record", PartsTable(),
                   [](const TBrowse& b) { EXPECT_EQ(b.act("insert", 1, 1).record, 4); },
                   "'Bague'|12.5|True\n'Épaule'|7.25|False\n''|None|None\n", 4});
  cases.push_back({"append dbf matches fields by name", PartsTable(),
                   [this](const TBrowse& b) {
                     // The other table orders its fields differently, has an extra field, and has
                     // a 12-wide NAME. Only OK ('T') and NAME ("Arbre", which fits in 10) arrive.
                     // RM has no source, so it reads as None.
                     WriteBytes(Path("other.dbf"),
                                DbfBytes({{"OK", 'L', 1}, {"EXTRA", 'C', 2}, {"NAME", 'C', 12}},
                                         {" Txx" + std::string("Arbre       ")}));
                     ui.QueueFile(Path("other"));  // the extension is added
                     b.act("appendDbf", 1, 1);
                   },
                   "'Bague'|12.5|True\n'Épaule'|7.25|False\n'Arbre'|None|True\n", 4});
  cases.push_back(
      {"append the table to itself", PartsTable(),
       [this](const TBrowse& b) {
         ui.QueueFile(Path("parts.dbf"));
         // Appending the file to itself adds only its 2 undeleted records, giving 5 stored and 4
         // read outside.
         b.act("appendDbf", 1, 1);
       },
       "'Bague'|12.5|True\n'Épaule'|7.25|False\n'Bague'|12.5|True\n'Épaule'|7.25|False\n", 5});
  cases.push_back({"append a damaged table", PartsTable(),
                   [this](const TBrowse& b) {
                     // Four header bytes followed by "short" cannot be read as a table. The append
                     // must raise exactly one error and leave the table open, with nothing added.
                     WriteBytes(Path("bad.dbf"), std::string("\x03\x7c\x01\x02", 4) + "short");
                     ui.QueueFile(Path("bad.dbf"));
                     const size_t before = Errors().size();
                     b.act("appendDbf", 1, 1);
                     EXPECT_EQ(Errors().size(), before + 1);
                     EXPECT_TRUE(TableOpen(ws.table));
                   },
                   "'Bague'|12.5|True\n'Épaule'|7.25|False\n", 3});
  cases.push_back({"a cancelled file dialog changes nothing", PartsTable(),
                   [this](const TBrowse& b) {
                     ui.QueueFile(std::nullopt);
                     b.act("appendDelimited", 1, 1);
                   },
                   "'Bague'|12.5|True\n'Épaule'|7.25|False\n", 3});

  // Each case starts from a fresh file and accepts the dialog with record 1. It then checks the
  // result as the outside reader sees it, and also the size, the count byte and the end mark.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Path("parts.dbf"), c.table);
    Browse("parts.dbf", kEditMode, [&](const TBrowse& b) -> std::optional<int> {
      c.act(b);
      return 1;
    });
    EXPECT_TRUE(Halts().empty());
    CloseTable(ws.table, ws);
    EXPECT_EQ(Dbfread(Path("parts.dbf")), c.outside);
    const std::string bytes = ReadBytes(Path("parts.dbf"));
    // For example, 4 stored records give 129 + 4 * 19 + 1 = 206 bytes.
    EXPECT_EQ(bytes.size(), header + c.records * record + 1);
    EXPECT_EQ(static_cast<size_t>(static_cast<unsigned char>(bytes[4])), c.records);
    EXPECT_EQ(bytes.back(), '\x1A');
  }
  // Appending the table to itself doubles its records byte for byte.
  const std::string whole =
      DbfBytes(kParts, {Part(' ', "Bague", "12.50", 'T'), Part(' ', Oem("Épaule"), "7.25", 'F')});
  WriteBytes(Path("parts.dbf"), whole);
  Browse("parts.dbf", kEditMode, [&](const TBrowse& b) -> std::optional<int> {
    ui.QueueFile(Path("parts.dbf"));
    b.act("appendDbf", 1, 1);
    return 1;
  });
  CloseTable(ws.table, ws);
  const std::string records = whole.substr(header, 2 * record);
  EXPECT_EQ(ReadBytes(Path("parts.dbf")).substr(header), records + records + "\x1A");
}

TEST_F(TableDialogTest, DelimitedRoundTripKeepsCommaAccentAndQuote) {
  const std::vector<TRawField> fields = {{"TEXT", 'C', 20}, {"N", 'N', 5, 1}};
  // The value holds a comma, quotes and an accent, which together test the quoting and code page
  // of the delimited format.
  const std::string awkward = Oem("a, \"é\" b");
  std::string text = awkward;
  text.resize(20, ' ');
  WriteBytes(Path("t.dbf"), DbfBytes(fields, {" " + text + "  2.5"}));
  WriteBytes(Path("copy.dbf"), DbfBytes(fields, {}));
  Browse("t.dbf", kEditMode, [&](const TBrowse& b) -> std::optional<int> {
    // The file is saved under a name with no extension. The append below reads "t-out.TXT", the
    // file the save must have produced.
    ui.QueueFile(Path("t-out"));
    b.act("saveDelimited", 1, 1);
    return std::nullopt;
  });
  Browse("copy.dbf", kEditMode, [&](const TBrowse& b) -> std::optional<int> {
    ui.QueueFile(Path("t-out.TXT"));
    // Current record 0 is given because copy.dbf is empty.
    b.act("appendDelimited", 0, 1);
    return 1;
  });
  CloseTable(ws.table, ws);
  EXPECT_TRUE(Errors().empty()) << Errors()[0];
  EXPECT_EQ(Dbfread(Path("copy.dbf")), "'a, \"é\" b'|2.5\n");
}

TEST_F(TableDialogTest, AppendCurrentRecordSaysWhenTheLockIsRefused) {
  WriteBytes(Path("parts.dbf"), PartsTable());
  // A second handle holds a file lock on the same table, standing in for another program.
  TTzDbf other;
  other.DbfFileName = Path("parts.dbf");
  other.Use();
  ASSERT_TRUE(other.FLock());
  OpenTableFile(ws.table, ws, Path("parts.dbf"));
  // With the lock held elsewhere, the append is refused with exactly one error box, and the count
  // stays 3.
  AppendCurrentRecord(ws.table, ws);
  EXPECT_EQ(RecordCount(ws.table), 3);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0], "Table verrouillée par un autre programme : article non ajouté.");
  // The dialog appends to the copy it holds; OK cannot write the table
  // while the other program holds its lock, and says so.
  ui.QueueBrowseScript([](const TBrowse& b) -> std::optional<int> {
    // Inside the dialog, append and insert only change the dialog's copy, so it shows 5 rows.
    b.act("append", 1, 1);
    b.act("insert", 1, 1);
    EXPECT_EQ(b.rowCount(), 5);
    return 1;
  });
  // Accepting cannot write past the lock. BrowseTableMode returns false, raises a second error
  // naming the lock, and the table keeps 3 records.
  EXPECT_FALSE(BrowseTableMode(ws, "", "", 0, "", kEditMode));
  ASSERT_EQ(Errors().size(), 2u);
  EXPECT_NE(Errors()[1].find("table verrouillée par un autre programme"), std::string::npos)
      << Errors()[1];
  EXPECT_EQ(RecordCount(ws.table), 3);
}

// A table of every column kind: character, numeric, logical, memo, date and
// a character field wider than a key.
std::string KindsTable() {
  // Each record is 1 + 6 + 6 + 1 + 10 + 8 + 120 = 152 bytes. NOTE holds a memo block number,
  // right-aligned, and DAY holds YYYYMMDD.
  const std::vector<TRawField> fields = {{"NAME", 'C', 6},  {"VAL", 'N', 6, 2}, {"OK", 'L', 1},
                                         {"NOTE", 'M', 10}, {"DAY", 'D', 8},    {"LONG", 'C', 120}};
  auto row = [](const char* name, const char* val, char ok, const char* note, const char* day,
                const std::string& longText) {
    std::string r = " ";
    r += std::string(name) + std::string(6 - std::string(name).size(), ' ');
    r += std::string(6 - std::string(val).size(), ' ') + val;
    r += ok;
    r += std::string(10 - std::string(note).size(), ' ') + note;
    r += day;
    std::string l = longText;
    l.resize(120, ' ');
    return r + l;
  };
  // Records 1 and 2 share these 100 characters, so their LONG keys tie and their record order
  // decides.
  const std::string same(100, 'x');
  return DbfBytes(fields,
                  {row("delta", "3.50", 'T', "1", "20240102", same + "b"),
                   row(Oem("élan").c_str(), "-1.00", 'F', "", "19991231", same + "a"),
                   row("alpha", "12.00", 'T', "2", "20000101", "a"),
                   row("beta", "0.25", 'F', "", "20240101", "zz")},
                  0x83);
}

TEST_F(TableDialogTest, EveryColumnTitleSortsWithoutHaltingAndKeepsTheRecord) {
  WriteBytes(Path("kinds.dbf"), KindsTable());
  // A memo file of 512 zero bytes is written next to the table for its NOTE column.
  WriteBytes(Path("kinds.dbt"), std::string(512, '\0'));
  struct TCase {
    int column;
    std::vector<int> order;
  };
  // The order of the sorted values; equal keys keep record order (the long
  // field is keyed by its first 100 characters).
  const TCase cases[] = {
      {1, {3, 4, 1, 2}},  // "alpha" "beta" "delta" then "élan" (code page 850 above ASCII)
      {2, {2, 4, 1, 3}},  // -1 0.25 3.5 12
      {3, {2, 4, 1, 3}},  // F before T
      {5, {2, 3, 4, 1}},  // 1999-12-31 2000-01-01 2024-01-01 2024-01-02
      {6, {3, 1, 2, 4}},  // "a" "x..xb" "x..xa" (equal keys) "zz"
  };
  ASSERT_TRUE(Browse("kinds.dbf", kPickMode, [&](const TBrowse& b) -> std::optional<int> {
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.column);
      // Sorting must keep record 2 current, ask for a reload, and leave chosenRecord at 2 for
      // every column.
      const TBrowse::TStep step = b.act("sort", 2, c.column);
      EXPECT_EQ(step.record, 2);
      EXPECT_TRUE(step.reload);
      EXPECT_EQ(Rows(b), c.order);
      EXPECT_EQ(ws.table.dialog.chosenRecord, 2);
    }
    // A memo column is not sorted: it says so and keeps the order.
    const std::vector<int> before = Rows(b);
    // Column 4 is NOTE, the memo column. Sorting it shows exactly one message, and the row order
    // stays as it was.
    b.act("sort", 2, 4);
    EXPECT_EQ(Rows(b), before);
    EXPECT_EQ(Messages().size(), 1u);
    return 2;
  }));
  EXPECT_TRUE(Halts().empty());
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(CurrentRecordNumber(ws.table), 2);
  // The sort leaves no index file behind.
  for (const auto& entry : std::filesystem::directory_iterator(Path("tmp")))
    ADD_FAILURE() << entry.path();
}

TEST_F(TableDialogTest, AnEditKeepsTheRowAmongItsEqualKeys) {
  WriteBytes(Path("kinds.dbf"), KindsTable());
  WriteBytes(Path("kinds.dbt"), std::string(512, '\0'));
  Browse("kinds.dbf", kEditMode, [&](const TBrowse& b) -> std::optional<int> {
    // After sorting by OK, the F rows are records 2 and 4 and the T rows are 1 and 3, each group
    // in record order.
    b.act("sort", 1, 3);  // F: 2 4, T: 1 3
    // Renaming record 2 changes no key, so the order stays the same.
    EXPECT_TRUE(b.setCell(2, 1, "zeta"));
    EXPECT_EQ(Rows(b), (std::vector<int>{2, 4, 1, 3}));
    // The first argument is a record number, so record 4 turns T and moves after records 1 and 3,
    // its equal keys.
    EXPECT_TRUE(b.setCell(4, 3, "T"));  // the key itself: among the T rows, by record
    EXPECT_EQ(Rows(b), (std::vector<int>{2, 1, 3, 4}));
    return std::nullopt;
  });
  EXPECT_TRUE(Errors().empty());
}

TEST_F(TableDialogTest, SearchUpperCasesAndClosesOnAHitOnly) {
  WriteBytes(Path("parts.dbf"), PartsTable());
  // Pick mode with "CLOSE": the hit closes the dialog.
  ASSERT_TRUE(Browse(
      "parts.dbf", kPickMode,
      [&](const TBrowse& b) -> std::optional<int> {
        EXPECT_TRUE(b.closeOnPick);
        // A cancelled prompt neither accepts nor aborts the dialog.
        ui.QueueText(std::nullopt);  // cancelled prompt: nothing, the dialog stays
        TBrowse::TStep step = b.act("search", 1, 1);
        EXPECT_FALSE(step.accept);
        EXPECT_FALSE(ws.messages.AbortFlag);
        ui.QueueText("boulon");  // a miss: its message, the dialog stays
        step = b.act("search", 1, 1);
        EXPECT_FALSE(step.accept);
        EXPECT_EQ(step.record, 0);
        // A text of blanks searches nothing and shows no message. That is why "boulon introuvable"
        // is the only message below.
        ui.QueueText("   ");  // nothing to look for
        EXPECT_FALSE(b.act("search", 1, 1).accept);
        // A lower-case "é" matches the stored "Épaule". In pick mode with "CLOSE", the hit accepts
        // record 3.
        ui.QueueText("é");  // finds "Épaule"
        step = b.act("search", 1, 1);
        EXPECT_EQ(step.record, 3);
        EXPECT_TRUE(step.accept);
        return step.record;
      },
      "CLOSE"));
  EXPECT_EQ(Messages(), std::vector<std::string>{"boulon introuvable"});
  // All four searches opened the text prompt, including the cancelled one and the blank one.
  EXPECT_EQ(ui.Entries("text").size(), 4u);
  EXPECT_EQ(ui.lastHelpNumber, kSearchHelpNumber);
  EXPECT_EQ(ws.messages.HelpNumber, 4711);  // given back after the prompt
  EXPECT_EQ(CurrentRecordNumber(ws.table), 3);

  // Edit mode shows deleted rows; a hit on one does not close the dialog.
  Browse(
      "parts.dbf", kEditMode,
      [&](const TBrowse& b) -> std::optional<int> {
        // Edit mode shows the deleted record 2, so the search finds it there but does not accept.
        ui.QueueText("ecrou");
        TBrowse::TStep step = b.act("search", 1, 1);
        EXPECT_EQ(step.record, 2);
        EXPECT_FALSE(step.accept);
        // "Chercher plus" goes on after the current record with the kept text.
        ws.table.dialog.searchText = "a";
        // The search starts after record 2 with the kept text "a" and finds record 3, and this hit
        // accepts.
        step = b.act("searchMore", 1, 1);
        EXPECT_EQ(step.record, 3);
        EXPECT_TRUE(step.accept);
        return std::nullopt;
      },
      "CLOSE");
}

TEST_F(TableDialogTest, HtmlExportIsEscapedUtf8AndParses) {
  const std::vector<TRawField> fields = {{"NAME", 'C', 8}, {"NOTE", 'C', 6}, {"N", 'N', 3}};
  // Record 1 holds the accented name and the characters < and &. Record 2 is deleted and holds &
  // and quotes. In edit mode the export includes it too.
  WriteBytes(Path("t.dbf"), DbfBytes(fields, {" " + Oem("Écrou   ") + "a<b&c" + " " + "  1",
                                              "*" + std::string("R&D     ") + "\"q\"   " + " 22"}));
  // /bin/true is set as the browser. The started program is recorded by the UI and checked below.
  ws.settings.HtmlBrowser = "/bin/true";
  Browse("t.dbf", kEditMode, [&](const TBrowse& b) -> std::optional<int> {
    ui.QueueFile(Path("export"));
    b.act("exportHtml", 1, 1);
    return std::nullopt;
  });
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  // The file dialog proposes the table's name "t", without its extension.
  EXPECT_EQ(ui.fileRequests[0].fileName, "t");
  const std::string html = ReadBytes(Path("export.htm"));
  EXPECT_NE(html.find("charset=UTF-8"), std::string::npos);
  // The cells keep their padding, and <, & are written as entities.
  EXPECT_NE(html.find("<TD>Écrou   </TD><TD>a&lt;b&amp;c </TD>"), std::string::npos) << html;
  ASSERT_EQ(ui.startedPrograms.size(), 1u);
  EXPECT_EQ(ui.startedPrograms[0].arguments, std::vector<std::string>{Path("export.htm")});
  int status = -1;
  // The parser opens a row at each tr and a cell at each td, and it adds text data to the last
  // cell. Reading with strict UTF-8 makes the script fail, with a nonzero status, if the file is
  // not valid UTF-8.
  const std::string rows = RunCommand(
      "/usr/bin/python3 -c 'import sys, html.parser\n"
      "class P(html.parser.HTMLParser):\n"
      "  rows = []\n"
      "  def handle_starttag(self, tag, attrs):\n"
      "    if tag == \"tr\": self.rows.append([])\n"
      "    if tag == \"td\": self.rows[-1].append(\"\")\n"
      "  def handle_data(self, data):\n"
      "    if self.rows and self.rows[-1]: self.rows[-1][-1] += data\n"
      "p = P(); p.feed(open(sys.argv[1], encoding=\"utf-8\", errors=\"strict\").read())\n"
      "for r in p.rows: print(\"|\".join(c.strip() for c in r))' '" +
          Path("export.htm") + "' 2>&1",
      status);
  EXPECT_EQ(status, 0) << rows;
  // Entities come back decoded, padding is stripped, and both records appear after the field-name
  // row.
  EXPECT_EQ(rows, "NAME|NOTE|N\nÉcrou|a<b&c|1\nR&D|\"q\"|22\n");
}

TEST_F(TableDialogTest, PrintListingShowsTheFirstSevenColumns) {
  std::vector<TRawField> fields;
  std::string record = " ";
  // Nine C(4) columns, with the values "v1  " through "v9  " in one record.
  for (int k = 1; k <= 9; ++k) {
    fields.push_back({"COL" + std::to_string(k), 'C', 4});
    record += "v" + std::to_string(k) + "  ";
  }
  WriteBytes(Path("wide.dbf"), DbfBytes(fields, {record}));
  // With the screen as the text device, the listing goes to the viewer, and viewerAction collects
  // its lines.
  ws.settings.TextDevice = tdScreen;
  ws.settings.TempDir = Path("tmp");
  std::string listing;
  ui.viewerAction = [&listing](Ui::TTextViewer& viewer) {
    for (const auto& line : viewer.lines) listing += line + "\n";
  };
  Browse("wide.dbf", kPickMode, [&](const TBrowse& b) -> std::optional<int> {
    b.act("print", 1, 1);
    return std::nullopt;
  });
  EXPECT_NE(listing.find(Path("wide.dbf")), std::string::npos) << listing;
  for (int k = 1; k <= 7; ++k) {
    EXPECT_NE(listing.find("COL" + std::to_string(k)), std::string::npos) << k << listing;
    EXPECT_NE(listing.find("v" + std::to_string(k)), std::string::npos) << k;
  }
  // Columns 8 and 9 must be left out, both title and value.
  EXPECT_EQ(listing.find("COL8"), std::string::npos);
  EXPECT_EQ(listing.find("v9"), std::string::npos);
}

TEST_F(TableDialogTest, CaptionsTitlesAndTheTemporaryDirectoryWarning) {
  // The table lies in the temporary directory. In edit mode this shows the warning checked below.
  WriteBytes(Path("tmp/rikula.dbf"),
             DbfBytes({{"BEZEICH", 'C', 10}, {"D", 'N', 6, 1}, {"ZZ", 'C', 2}}, {}));
  ASSERT_FALSE(Browse("tmp/rikula.dbf", kEditMode, [](const TBrowse& b) -> std::optional<int> {
    // BEZEICH and D get display titles, while ZZ keeps its field name. The widths are 11, 6 and 2.
    EXPECT_EQ(b.columnTitles, (std::vector<std::string>{"Désignation", "d [mm]", "ZZ"}));
    EXPECT_EQ(b.fieldNames, (std::vector<std::string>{"BEZEICH", "D", "ZZ"}));
    EXPECT_EQ(b.columnWidths, (std::vector<int>{11, 6, 2}));
    EXPECT_EQ(b.menuCaptions[1], "I&mprimer...");
    return std::nullopt;
  }));
  EXPECT_EQ(ui.browseRequests.back().windowCaption,
            "legende  titre  (" + Path("tmp/rikula.dbf") + ")");
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"No Write Access for dbf directory !  Temp directory used."});
  // Pick mode shows no new message, and its caption has no path.
  ASSERT_FALSE(Browse("tmp/rikula.dbf", kPickMode,
                      [](const TBrowse&) -> std::optional<int> { return std::nullopt; }));
  EXPECT_EQ(ui.browseRequests.back().windowCaption, "legende   titre");
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(TableDialogTest, DatabaseMenuOpensMaterialTablesForEditing) {
  WriteBytes(Path("ax9wst.dbf"), DbfBytes({{"WSTNR", 'C', 9}, {"RM", 'N', 6}}, {}));
  // The queued std::nullopt answers the browse request as a cancel.
  ui.QueueBrowse(std::nullopt);
  // Material table 1 opens ax9wst.dbf in edit mode, and the table is closed again when the call
  // returns.
  ViewMaterialTable(ws, 1);
  ASSERT_EQ(ui.browseRequests.size(), 1u);
  EXPECT_TRUE(ui.browseRequests[0].editMode);
  EXPECT_EQ(ui.browseRequests[0].columnTitles[1], "Rm [N/mm²]");
  EXPECT_FALSE(TableOpen(ws.table));
}

TEST_F(TableDialogTest, DamagedTablesGiveAMessageAndStayUntouched) {
  std::vector<std::pair<std::string, std::string>> tables;
  const std::string corpus = std::string(ZOD9_DATA_DIR) + "/../fuzz/corpus/dbf";
  // Every file of the fuzz corpus is tried, together with four damaged forms of PartsTable built
  // below.
  for (const auto& entry : std::filesystem::directory_iterator(corpus))
    tables.emplace_back(entry.path().filename().string(), ReadBytes(entry.path().string()));
  const std::string good = PartsTable();
  tables.emplace_back("short records", good.substr(0, good.size() - 10));
  tables.emplace_back("bad version", "\x07" + good.substr(1));
  // Forty bytes end inside the field descriptors.
  tables.emplace_back("header beyond the end", good.substr(0, 40));
  std::string badType = good;
  // Offset 11 of the first 32-byte field descriptor is its type byte.
  badType[32 + 11] = 'Q';
  tables.emplace_back("bad field type", badType);
  for (const auto& [name, bytes] : tables) {
    SCOPED_TRACE(name);
    const size_t boxes = ui.Entries("box").size();
    WriteBytes(Path("d.dbf"), bytes);
    OpenTableFile(ws.table, ws, Path("d.dbf"));
    // A table that opens is sorted by every column, has all its rows read, and is searched. A
    // table that is refused shows exactly one box.
    if (TableOpen(ws.table)) {
      ui.QueueBrowseScript([&](const TBrowse& b) -> std::optional<int> {
        for (int k = 1; k <= static_cast<int>(b.fieldNames.size()); ++k) b.act("sort", 1, k);
        for (int r = 1; r <= b.rowCount(); ++r) b.row(b.recordAt(r));
        ui.QueueText("a");
        b.act("search", 1, 1);
        return std::nullopt;
      });
      BrowseTableMode(ws, "", "", 0, "", kEditMode);
      CloseTable(ws.table, ws);
    } else {
      EXPECT_EQ(ui.Entries("box").size(), boxes + 1);
    }
    // In either case the file on disk keeps its exact bytes.
    EXPECT_EQ(ReadBytes(Path("d.dbf")), bytes);
  }
  // A table cut short while the dialog shows it: each step says so, the
  // rows once, and the dialog goes on with the table open.
  WriteBytes(Path("d.dbf"), good);
  OpenTableFile(ws.table, ws, Path("d.dbf"));
  const size_t errors = Errors().size();
  const size_t halts = Halts().size();  // the refused opens above
  ui.QueueBrowseScript([&](const TBrowse& b) -> std::optional<int> {
    // The dialog works on its own copy of the table.
    const std::string shown = ws.table.tzdbf->DbfFileName;
    EXPECT_NE(shown, Path("d.dbf"));
    // The dialog's copy is cut to the header plus one record, so records 2 and 3 are gone.
    EXPECT_EQ(truncate(shown.c_str(), 32 + 3 * 32 + 1 + 19), 0);
    b.act("sort", 1, 1);
    // Both row reads together give one error, as the count below expects.
    b.row(3);
    b.row(2);
    ui.QueueText("a");
    b.act("search", 1, 1);
    EXPECT_TRUE(TableOpen(ws.table));
    return std::nullopt;
  });
  BrowseTableMode(ws, "", "", 0, "", kEditMode);
  // Three errors are expected: one for the sort, one for the rows and one for the search. No new
  // halts are expected.
  EXPECT_EQ(Errors().size(), errors + 3);  // the sort, the rows, the search
  EXPECT_EQ(Halts().size(), halts);
}

}  // namespace
}  // namespace zod9::testing

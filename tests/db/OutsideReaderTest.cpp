// Tables written by the engine, read back by an independent reader
// (Debian's python3-dbfread, installed by tools/install-deps.sh).

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "db/DbfBuilder.h"
#include "db/DbfFixture.h"

namespace zod9::testing {
namespace {

// Every record as "value|value|...", one line each, in the reader's repr.
std::string ReadWithDbfread(const std::string& path, int& status) {
  // The script runs through python3 -c and receives the table path as sys.argv[1]. 2>&1 puts any
  // Python error into the returned text, which the status assertion prints.
  const std::string command =
      "/usr/bin/python3 -c 'import sys, dbfread\n"
      "t = dbfread.DBF(sys.argv[1], encoding=\"cp850\", char_decode_errors=\"strict\")\n"
      "for r in t: print(\"|\".join(repr(v) for v in r.values()))' '" +
      path + "' 2>&1";
  std::string out;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "popen failed";
  std::array<char, 512> buffer{};
  size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    out.append(buffer.data(), got);
  // pclose gives the shell's wait status, which is 0 only when python3 exited normally with code
  // 0.
  status = pclose(pipe);
  return out;
}

TEST_F(DbfTest, TablesWrittenByTheEngineReadByDbfread) {
  std::vector<TDbfField> fields;
  // Specs are name:type:length with optional decimals. The logical and date fields are given no
  // length here, and "X:L:1" is refused further down.
  for (const char* spec : {"WNR:C:9", "NAME:C:16", "RM:N:8:2", "N:N:6", "OK:L", "DAY:D"}) {
    TDbfField f;
    std::string error;
    ASSERT_TRUE(ParseFieldSpec(spec, f, error)) << error;
    fields.push_back(f);
  }
  // The first line keeps a quoted comma inside a text, and the second leaves RM and DAY empty,
  // which dbfread reads as None.
  const std::vector<std::string> lines = {
      "1.7225," + Oem("\"Stahl, vergütet\"") + ",1050.5,-12,T,20240131",
      "1.0503,C45,,7,y,",
      "X,\"\"\"quoted\"\"\",-0.25,0,F,31.12.1999",
  };
  std::string error;
  ASSERT_TRUE(BuildDbfFromCsv(lines, fields, Path("built.dbf"), error)) << error;

  // Appends and edits through the program's operations, then a pack.
  OpenTableFile(ws.table, ws, Path("built.dbf"));
  // Record 2 is edited and appended as record 4 while record 2 keeps its values. Record 3 is then
  // deleted and packed away, so the reader sees records 1 and 2 and the appended copy, whose RM
  // 520.125 is stored as 520.13.
  GoToRecord(ws.table, ws, 2);
  SetFieldText(ws.table, ws, "WNR", "1.4301");
  SetFieldReal(ws.table, ws, "RM", 520.125L);
  SetFieldInt(ws.table, ws, "N", 123456);
  SetFieldFlag(ws.table, ws, "OK", false);
  AppendCurrentRecord(ws.table, ws);
  GoToRecord(ws.table, ws, 3);
  ws.table.tzdbf->Delete();
  Pack(ws.table, ws);
  CloseTable(ws.table, ws);
  // The streamed Halts()[0] is evaluated only when the assertion fails, so an empty list is never
  // indexed.
  ASSERT_TRUE(Halts().empty()) << Halts()[0];

  int status = -1;
  const std::string out = ReadWithDbfread(Path("built.dbf"), status);
  ASSERT_EQ(status, 0) << "python3-dbfread could not read the table (is the package installed? "
                          "tools/install-deps.sh installs it):\n"
                       << out;
  EXPECT_EQ(out,
            "'1.7225'|'Stahl, vergütet'|1050.5|-12|True|datetime.date(2024, 1, 31)\n"
            "'1.0503'|'C45'|None|7|True|None\n"
            "'1.4301'|'C45'|520.13|123456|False|None\n");
}

TEST(DbfBuilder, RefusesValuesThatDoNotFit) {
  std::vector<TDbfField> fields(2);
  std::string error;
  ASSERT_TRUE(ParseFieldSpec("rm:n:5:2", fields[0], error));
  ASSERT_TRUE(ParseFieldSpec("C:C:2", fields[1], error));
  // Field names are upper-cased by the parser.
  EXPECT_EQ(fields[0].name, "RM");
  EXPECT_EQ(fields[0].decimals, 2);
  for (const char* bad : {"X", "X:Q:3", "X:N", "X:N:a", "X:L:1"}) {
    TDbfField f;
    EXPECT_FALSE(ParseFieldSpec(bad, f, error)) << bad;
  }
  const std::string path = ::testing::TempDir() + "zod9_builder.dbf";
  // The file is removed first so the final check proves the failed builds wrote none.
  std::remove(path.c_str());
  // "1000" needs "1000.00", seven places, in a field of five; the error names the 1-based line.
  EXPECT_FALSE(BuildDbfFromCsv({"1.5,ab", "1000,ab"}, fields, path, error));
  EXPECT_EQ(error, "line 2: \"1000\" does not fit field RM");
  // Unlike ValueFromText, the builder refuses a text longer than its field instead of cutting it.
  EXPECT_FALSE(BuildDbfFromCsv({"1.5,abc"}, fields, path, error));
  EXPECT_FALSE(BuildDbfFromCsv({"1.5"}, fields, path, error));
  EXPECT_EQ(error, "line 1: 1 fields, 2 expected");
  EXPECT_FALSE(FileExists(path));
}

}  // namespace
}  // namespace zod9::testing

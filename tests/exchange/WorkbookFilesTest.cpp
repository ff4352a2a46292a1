// Workbook files: our writer and reader against each other and against an
// outside reader and writer (openpyxl), and the reader's refusals.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "exchange/Sheet.h"
#include "exchange/XlsxReader.h"
#include "exchange/XlsxWriter.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

using test::TTempDir;

const std::string kCorpus = std::string(ZOD9_DATA_DIR) + "/../fuzz/corpus/xlsx/";

bool HaveOpenpyxl() {
  return std::system("/usr/bin/python3 -c 'import openpyxl' >/dev/null 2>&1") == 0;
}

// Runs a Python script with the arguments; its standard output.
std::string RunPython(const TTempDir& dir, const std::string& script, const std::string& args) {
  const std::string file = dir.Write("script.py", script);
  const std::string out = dir.File("python.out");
  const std::string err = dir.File("python.err");
  const int status = std::system(
      ("PYTHONIOENCODING=utf-8 /usr/bin/python3 " + file + " " + args + " > " + out + " 2> " + err)
          .c_str());
  const std::string output = dir.Read("python.out");
  EXPECT_EQ(status, 0) << output << dir.Read("python.err");
  // Its warnings are complaints about our file.
  EXPECT_EQ(dir.Read("python.err"), "");
  return output;
}

struct TCase {
  int row, column;
  bool number;
  std::string text;
  double value;
};

// The table of cells every writer and reader must carry unchanged.
const std::vector<TCase>& Cases() {
  static const std::vector<TCase> cases = {
      {1, 1, false, "  blanks around  ", 0},
      {1, 2, false, "0001", 0},
      {1, 3, false, "1/2", 0},
      {1, 4, false, "=A1", 0},
      {1, 5, false, "Ätzung ß ° é ²", 0},
      {1, 6, false, "a < b & c > \"d\"", 0},
      {1, 7, false, "tab\there", 0},
      {2, 1, true, "", 1e300},
      {2, 2, true, "", -1e300},
      {2, 3, true, "", 1e-300},
      {2, 4, true, "", -1e-300},
      {2, 5, true, "", 0.1},
      {2, 6, true, "", -3},
      // Gaps: an empty row 3, a cell far out.
      {4, 30, false, "far", 0},
      {9, 2, true, "", 123456789.125},
  };
  return cases;
}

TSheet CaseSheet() {
  TSheet sheet;
  for (const TCase& c : Cases()) {
    if (c.number) {
      sheet.SetNumber(c.row, c.column, c.value);
    } else {
      sheet.SetText(c.row, c.column, c.text);
    }
  }
  return sheet;
}

TEST(WorkbookFiles, RoundTripKeepsEveryCell) {
  TTempDir dir;
  TSheet sheet = CaseSheet();
  // Characters XML cannot carry as they are, and a literal escape form.
  sheet.SetText(5, 1, "cr\rlf\nnul-free \x01\x1f end");
  sheet.SetText(5, 2, "_x0041_ stays");
  // 10 000 rows.
  for (int r = 11; r < 10011; ++r) {
    sheet.SetNumber(r, 1, r * 0.5);
    sheet.SetText(r, 2, "row " + std::to_string(r));
  }
  const std::string path = dir.File("cases.xlsx");
  std::string error;
  ASSERT_TRUE(WriteWorkbookFile(path, sheet, "cases", error)) << error;
  TSheet back;
  ASSERT_TRUE(ReadWorkbookFile(path, back, error)) << error;
  ASSERT_EQ(back.CellCount(), sheet.CellCount());
  for (const auto& [at, cell] : sheet.Cells()) {
    const TSheetCell* b = back.Cell(at.first, at.second);
    ASSERT_NE(b, nullptr) << at.first << "," << at.second;
    EXPECT_EQ(b->kind, cell.kind);
    EXPECT_EQ(b->text, cell.text);
    EXPECT_EQ(b->number, cell.number);
  }
  EXPECT_EQ(back.LastRow(), 10010);
}

TEST(WorkbookFiles, OutsideReaderReadsOurWorkbook) {
  if (!HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl not installed: no outside reader";
  TTempDir dir;
  const std::string path = dir.File("ours.xlsx");
  std::string error;
  ASSERT_TRUE(WriteWorkbookFile(path, CaseSheet(), "ours", error)) << error;
  // One line per cell: row, column, type and the value's repr.
  const std::string output = RunPython(dir, R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
for row in ws.iter_rows():
    for c in row:
        if c.value is not None:
            print(c.row, c.column, type(c.value).__name__, repr(c.value))
)",
                                       path);
  std::ostringstream expected;
  for (const TCase& c : Cases()) {
    expected << c.row << " " << c.column << " ";
    if (c.number) {
      // Python's repr is the shortest exact form, as ours; integers read as int.
      const std::string text = SheetNumberText(c.value);
      const bool integral = text.find_first_of(".e") == std::string::npos;
      expected << (integral ? "int " : "float ") << text << "\n";
    } else {
      expected << "str ";
      // Python's repr of these texts: single quotes unless the text holds one.
      std::string repr;
      for (char ch : c.text) repr += ch == '\t' ? std::string("\\t") : std::string(1, ch);
      expected << "'" << repr << "'\n";
    }
  }
  EXPECT_EQ(output, expected.str());
}

TEST(WorkbookFiles, OurReaderReadsOutsideWorkbooks) {
  if (!HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl not installed: no outside writer";
  TTempDir dir;
  const std::string path = dir.File("theirs.xlsx");
  RunPython(dir, R"(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
cells = [(1, 1, '  blanks around  '), (1, 2, '0001'), (1, 3, '1/2'), (1, 5, 'Ätzung ß ° é ²'),
         (1, 6, 'a < b & c > "d"'), (1, 7, 'tab\there'),
         (2, 1, 1e300), (2, 2, -1e300), (2, 3, 1e-300), (2, 4, -1e-300), (2, 5, 0.1), (2, 6, -3),
         (4, 30, 'far'), (9, 2, 123456789.125)]
for r, c, v in cells:
    ws.cell(row=r, column=c, value=v)
# A text that looks like a formula must stay text.
ws.cell(row=1, column=4, value='=A1').data_type = 's'
# 10 000 rows of shared strings and numbers.
for r in range(11, 10011):
    ws.cell(row=r, column=1, value=r * 0.5)
    ws.cell(row=r, column=2, value='row %d' % r)
wb.save(sys.argv[1])
)",
            path);
  TSheet sheet;
  std::string error;
  ASSERT_TRUE(ReadWorkbookFile(path, sheet, error)) << error;
  for (const TCase& c : Cases()) {
    const TSheetCell* cell = sheet.Cell(c.row, c.column);
    ASSERT_NE(cell, nullptr) << c.row << "," << c.column;
    EXPECT_EQ(cell->IsNumber(), c.number) << c.row << "," << c.column;
    if (c.number) {
      EXPECT_EQ(cell->number, c.value);
    } else {
      EXPECT_EQ(cell->text, c.text);
    }
  }
  EXPECT_TRUE(sheet.RowIsEmpty(3));
  EXPECT_EQ(sheet.LastRow(), 10010);
  EXPECT_EQ(sheet.Text(10010, 2), "row 10010");
  ASSERT_NE(sheet.Cell(10010, 1), nullptr);
  EXPECT_EQ(sheet.Cell(10010, 1)->number, 5005);
}

TEST(WorkbookFiles, OfficeConversionOfACsvImportsExactly) {
  if (std::system("command -v soffice >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "soffice (LibreOffice) not installed: the CSV conversion check is skipped";
  TTempDir dir;
  dir.Write("fixture.csv", "x,De0,text\n0,40,\"  a  \"\n12.5,-1e-300,0001\n");
  // The fixture's numbers have decimal points: the office program reads
  // them in a locale that writes them so, whatever the session's language.
  const std::string command = "cd " + dir.Dir() + " && HOME=" + dir.Dir() +
                              " LC_ALL=C.UTF-8 soffice --headless --convert-to xlsx fixture.csv "
                              ">/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  TSheet sheet;
  std::string error;
  ASSERT_TRUE(ReadWorkbookFile(dir.File("fixture.xlsx"), sheet, error)) << error;
  EXPECT_EQ(sheet.Text(1, 1), "x");
  EXPECT_EQ(sheet.Text(1, 3), "text");
  ASSERT_NE(sheet.Cell(3, 1), nullptr);
  EXPECT_EQ(sheet.Cell(3, 1)->number, 12.5);
  EXPECT_EQ(sheet.Cell(3, 2)->number, -1e-300);
  EXPECT_EQ(sheet.Text(2, 3), "  a  ");
}

// The office program opens our workbook and saves it again: every cell it
// understood comes back exactly.
TEST(WorkbookFiles, OfficeProgramReadsOurWorkbook) {
  if (std::system("command -v soffice >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "soffice (LibreOffice) not installed: the office read-back is skipped";
  TTempDir dir;
  std::string error;
  ASSERT_TRUE(WriteWorkbookFile(dir.File("ours.xlsx"), CaseSheet(), "ours", error)) << error;
  const std::string command = "cd " + dir.Dir() + " && HOME=" + dir.Dir() +
                              " soffice --headless --convert-to xlsx --outdir back ours.xlsx"
                              " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  TSheet back;
  ASSERT_TRUE(ReadWorkbookFile(dir.File("back/ours.xlsx"), back, error)) << error;
  for (const TCase& c : Cases()) {
    const TSheetCell* cell = back.Cell(c.row, c.column);
    ASSERT_NE(cell, nullptr) << c.row << "," << c.column;
    if (c.number) {
      EXPECT_EQ(cell->number, c.value) << c.row << "," << c.column;
    } else {
      EXPECT_EQ(cell->text, c.text) << c.row << "," << c.column;
    }
  }
  EXPECT_EQ(back.CellCount(), Cases().size());
}

TEST(WorkbookFiles, ReaderRefusesWhatItCannotTrust) {
  TTempDir dir;
  TSheet sheet;
  std::string error;
  // A document type declaration (here an entity expansion) is refused.
  EXPECT_FALSE(ReadWorkbookFile(kCorpus + "doctype.xlsx", sheet, error));
  EXPECT_NE(error.find("document type"), std::string::npos) << error;
  EXPECT_EQ(sheet.CellCount(), 0u);
  EXPECT_FALSE(ReadWorkbookFile(kCorpus + "not-a-zip.xlsx", sheet, error));
  EXPECT_FALSE(ReadWorkbookFile(dir.File("missing.xlsx"), sheet, error));
  EXPECT_FALSE(ReadWorkbookFile(dir.Dir(), sheet, error));
  EXPECT_FALSE(ReadWorkbook("", sheet, error));
  // Over the size cap: refused before anything is read (a sparse file).
  const std::string big = dir.File("big.xlsx");
  { std::ofstream(big) << "PK"; }
  ASSERT_EQ(truncate(big.c_str(), static_cast<off_t>(kMaxWorkbookFileBytes) + 1), 0);
  EXPECT_FALSE(ReadWorkbookFile(big, sheet, error));
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

TEST(WorkbookFiles, ReaderFollowsRelationsSharedStringsAndFormulaResults) {
  TSheet sheet;
  std::string error;
  ASSERT_TRUE(ReadWorkbookFile(kCorpus + "relations.xlsx", sheet, error)) << error;
  EXPECT_EQ(sheet.Text(1, 1), "plain");
  EXPECT_EQ(sheet.Text(1, 2), "rich run");  // runs joined, phonetic text left out
  EXPECT_EQ(sheet.Text(1, 4), " in & line ");
  ASSERT_NE(sheet.Cell(2, 1), nullptr);
  EXPECT_EQ(sheet.Cell(2, 1)->number, 1e-300);
  EXPECT_EQ(sheet.Text(2, 2), "plain");  // the formula's cached result
  EXPECT_EQ(sheet.Text(2, 3), "\rcr_x0041_");
  EXPECT_EQ(sheet.Text(2, 4), "#DIV/0!");
  EXPECT_TRUE(sheet.RowIsEmpty(5));  // a formatted empty cell is no cell
}

}  // namespace
}  // namespace zod9

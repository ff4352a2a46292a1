// The table dialog on a large table: a sort by a click on a column title
// over 20 000 rows, a search through 10 MB, and the opening of the grid
// (the rows are read when shown, so opening reads only the deletion marks).
// Run from a Release build (see CalculateBench.cpp).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "db/TableAccess.h"
#include "platform/ScriptedUi.h"
#include "shell/TableDialog.h"
#include "shell/Workspace.h"

namespace zod9 {
namespace {

// A table of rows records of recordLength bytes: a name, a number and filler.
struct TLargeTable {
  TLargeTable(int rows, int fillerLength) {
    char pattern[] = "/tmp/zod9-bench-table-XXXXXX";
    dir = mkdtemp(pattern);
    // Text fields hold at most 254 characters: the filler is cut in two.
    const int half = fillerLength / 2;
    std::vector<TDbfField> fields = {{"NAME", 'C', 12},
                                     {"VAL", 'N', 10, 3},
                                     {"FILL1", 'C', half},
                                     {"FILL2", 'C', fillerLength - half}};
    path = dir + "/large.dbf";
    TTzDbf::Create(path, fields);
    // The records are written directly: the header's count, then the bytes.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    const int recordLength = 1 + 12 + 10 + fillerLength;
    std::string records;
    records.reserve(static_cast<size_t>(rows) * static_cast<size_t>(recordLength) + 1);
    unsigned seed = 12345;
    for (int n = 0; n < rows; ++n) {
      seed = seed * 1103515245u + 12345u;
      std::string name = "B" + std::to_string(seed % 1000003);
      name.resize(12, ' ');
      std::string value = std::to_string(static_cast<double>(seed % 100000) / 7.0).substr(0, 9);
      value = std::string(10 - value.size(), ' ') + value;
      records += " " + name + value + std::string(static_cast<size_t>(fillerLength), 'x');
    }
    records += '\x1A';
    const std::streamoff header = 32 + 4 * 32 + 1;
    file.seekp(header);
    file.write(records.data(), static_cast<std::streamsize>(records.size()));
    file.seekp(4);
    const char count[4] = {static_cast<char>(rows & 0xFF), static_cast<char>((rows >> 8) & 0xFF),
                           static_cast<char>((rows >> 16) & 0xFF), 0};
    file.write(count, 4);
    file.close();
    ws.settings.TempDir = dir;
    OpenTableFile(ws.table, ws, path);
  }
  ~TLargeTable() {
    CloseTable(ws.table, ws);
    std::filesystem::remove_all(dir);
  }
  ScriptedUi ui;
  Workspace ws{ui};
  std::string dir;
  std::string path;
};

void BM_SortByColumnTitle(benchmark::State& state) {
  TLargeTable table(20000, 40);
  TTableDialog dialog(table.ws, "", "", "", kPickMode);
  const Ui::TTableBrowse request = dialog.Request();
  if (request.rowCount() != 20000 || !table.ui.shown.empty()) state.SkipWithError("no table");
  int column = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(request.act("sort", 10000, column));
    column = column == 1 ? 2 : 1;
  }
}
BENCHMARK(BM_SortByColumnTitle)->Unit(benchmark::kMillisecond);

void BM_SearchTenMegabytes(benchmark::State& state) {
  // 20 000 records of 500 bytes; the text is in none of them.
  TLargeTable table(20000, 477);
  if (RecordCount(table.ws.table) != 20000) state.SkipWithError("no table");
  for (auto _ : state)
    benchmark::DoNotOptimize(Search(table.ws.table, table.ws, "not there", true));
}
BENCHMARK(BM_SearchTenMegabytes)->Unit(benchmark::kMillisecond);

void BM_OpenGrid(benchmark::State& state) {
  TLargeTable table(20000, 40);
  for (auto _ : state) {
    TTableDialog dialog(table.ws, "", "", "", kPickMode);
    Ui::TTableBrowse request = dialog.Request();
    // What the grid reads when it opens: the row count and one screen of rows.
    benchmark::DoNotOptimize(request.rowCount());
    for (int row = 1; row <= 40; ++row)
      benchmark::DoNotOptimize(request.row(request.recordAt(row)));
  }
}
BENCHMARK(BM_OpenGrid)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zod9

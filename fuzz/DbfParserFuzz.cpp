// Fuzz target for the table header and record parser: any bytes as a
// table file are opened, walked, indexed, searched and appended to. Every
// refusal must come as a TDbfError, never as a crash or a read outside the
// file's records.

#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzScratch.h"
#include "db/TzDbf.h"

namespace {
// In the process's own folder, which goes with it.
std::string ScratchName(const char* what) {
  return zod9::fuzz::ScratchDirectory() + "table" + what;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zod9;
  const std::string path = ScratchName(".dbf");
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  } else {
    return 0;
  }
  // A memo file beside it, so that memo tables get past the memo check.
  if (std::FILE* f = std::fopen(ScratchName(".dbt").c_str(), "wb")) std::fclose(f);
  try {
    TTzDbf table;
    table.DbfFileName = path;
    table.HideDeletedRecs = size % 2 == 0;
    table.Use();
    for (table.First(); table.RecCount() > 0 && !table.Eof(); table.Next()) {
      for (int k = 0; k <= table.FieldCount() + 1; ++k) (void)table.SField(k);
    }
    table.Search("a1", true);
    if (table.RecCount() > 0) (void)table.Peek(1, table.RecCount());
    const TDbfField& first = table.Field(1);
    if (first.type != 'L' && first.type != 'M' && first.length <= 100 && table.RecCount() < 2000) {
      table.IndexOn(first.name, ScratchName(""));
      table.SetIndexTo(ScratchName(".ndx"));
      table.Find("1");
      table.Last();
    }
    if (table.RecCount() < 1000) {
      table.Replace(1, "12.5");
      table.AppendRec();
      table.Pack();
    }
    table.Close();
  } catch (const TDbfError&) {
  }
  return 0;
}

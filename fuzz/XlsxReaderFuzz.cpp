// Any byte sequence read as a workbook: no crash, no sanitizer report, and
// whatever the reader accepts is written by our writer and read back with
// the same cells.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzScratch.h"
#include "exchange/XlsxReader.h"
#include "exchange/XlsxWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zod9::TSheet sheet;
  std::string error;
  if (!zod9::ReadWorkbook(bytes, sheet, error)) {
    if (sheet.CellCount() != 0 || error.empty()) std::abort();
    return 0;
  }
  static const std::string path =
      zod9::fuzz::ScratchDirectory() + "again-" + std::to_string(getpid()) + ".xlsx";
  if (!zod9::WriteWorkbookFile(path, sheet, "fuzz", error)) std::abort();
  zod9::TSheet again;
  if (!zod9::ReadWorkbookFile(path, again, error)) std::abort();
  if (again.CellCount() != sheet.CellCount()) std::abort();
  for (const auto& [at, cell] : sheet.Cells()) {
    const zod9::TSheetCell* back = again.Cell(at.first, at.second);
    if (!back || back->kind != cell.kind || back->text != cell.text ||
        back->number != cell.number)
      std::abort();
  }
  return 0;
}

// Any byte sequence read as a workbook: no crash, no sanitizer report, and
// whatever the reader accepts is written by our writer and read back with
// the same cells. Mutated zip data rarely passes the checksums, so an input
// that starts with "XML\n" is cut at form feeds into the workbook, its
// relations, the shared strings and the worksheet, which are packed into a
// valid zip first: that way the mutations reach the XML reading.

#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "exchange/XlsxReader.h"
#include "exchange/XlsxWriter.h"

namespace {

bool Pack(const std::string& path, std::string_view parts) {
  static const char* const kNames[] = {"xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                       "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"};
  std::vector<std::string> contents;
  size_t start = 0;
  while (contents.size() < 4) {
    const size_t end = parts.find('\f', start);
    contents.emplace_back(parts.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) return false;
  for (size_t i = 0; i < contents.size(); ++i) {
    zip_source_t* source =
        zip_source_buffer(archive, contents[i].data(), contents[i].size(), 0);
    if (!source || zip_file_add(archive, kNames[i], source, ZIP_FL_OVERWRITE) < 0) {
      if (source) zip_source_free(source);
      zip_discard(archive);
      return false;
    }
  }
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static const std::string dir = zod9::fuzz::ScratchDirectory() + std::to_string(getpid());
  zod9::TSheet sheet;
  std::string error;
  bool read = false;
  if (bytes.substr(0, 4) == "XML\n") {
    if (!Pack(dir + "-packed.xlsx", bytes.substr(4))) return 0;
    read = zod9::ReadWorkbookFile(dir + "-packed.xlsx", sheet, error);
  } else {
    read = zod9::ReadWorkbook(bytes, sheet, error);
  }
  if (!read) {
    if (sheet.CellCount() != 0 || error.empty()) std::abort();
    return 0;
  }
  if (!zod9::WriteWorkbookFile(dir + "-again.xlsx", sheet, "fuzz", error)) std::abort();
  zod9::TSheet again;
  if (!zod9::ReadWorkbookFile(dir + "-again.xlsx", again, error)) std::abort();
  if (again.CellCount() != sheet.CellCount()) std::abort();
  for (const auto& [at, cell] : sheet.Cells()) {
    const zod9::TSheetCell* back = again.Cell(at.first, at.second);
    if (!back || back->kind != cell.kind || back->text != cell.text ||
        back->number != cell.number)
      std::abort();
  }
  return 0;
}

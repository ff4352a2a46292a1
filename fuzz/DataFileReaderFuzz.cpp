// Any byte sequence read as a data file: no crash, no sanitizer report, and
// whatever the reader accepts is stored again unchanged by write and read.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "config/Settings.h"
#include "model/DataFileReader.h"
#include "model/DataFileWriter.h"
#include "model/Documentation.h"
#include "model/ShaftModel.h"
#include "shell/DataFiles.h"

namespace {

// As the program splits a file: at LF, a CR before it dropped.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Written(const zod9::TShaftModel& m, const zod9::TDocumentation& doc) {
  std::ostringstream out;
  zod9::WriteDataFile(out, m, doc, zod9::TSettings{});
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  zod9::TShaftModel model;
  zod9::TDocumentation doc;
  zod9::InitDocumentation(doc, zod9::TSettings{});
  zod9::TDataFileError error;
  if (!zod9::ReadDataFileLines(Lines(text), model, doc, error)) return 0;

  const std::string first = Written(model, doc);
  zod9::TShaftModel again;
  zod9::TDocumentation againDoc;
  zod9::InitDocumentation(againDoc, zod9::TSettings{});
  if (!zod9::ReadDataFileLines(Lines(first), again, againDoc, error)) std::abort();
  if (Written(again, againDoc) != first) std::abort();
  return 0;
}

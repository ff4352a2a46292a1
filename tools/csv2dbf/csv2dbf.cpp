// csv2dbf: builds a dBase table from a UTF-8 CSV file.
//   csv2dbf [--separator ;] [--skip-header] input.csv output.dbf NAME:C:10 RM:N:8:2 ...
// Texts are stored in code page 850, as the program's tables are.
//
// A field written NAME:N:8:2=column takes the CSV column of that header
// name, and NAME:C:10= stays empty; the table's column order then need not
// follow the source's. Such fields need the header line, which is not a record.

#include <cstring>
#include <iostream>

#include "base/CodePage.h"
#include "base/SafeFile.h"
#include "db/DbfBuilder.h"

namespace {

constexpr size_t kNoColumn = static_cast<size_t>(-1);

std::string Quoted(const std::string& value) {
  std::string out = "\"";
  for (char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Rewrites every record in the order of the fields; kNoColumn gives an empty value.
bool SelectColumns(std::vector<std::string>& lines, const std::vector<size_t>& columns,
                   char separator, std::string& error) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const std::vector<std::string> values = zod9::SplitCsvLine(lines[i], separator);
    std::string line;
    for (size_t k = 0; k < columns.size(); ++k) {
      if (k > 0) line += separator;
      if (columns[k] == kNoColumn) continue;
      if (columns[k] >= values.size()) {
        error = "line " + std::to_string(i + 2) + ": too few fields";
        return false;
      }
      line += Quoted(values[columns[k]]);
    }
    lines[i] = line;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zod9;
  char separator = ',';
  bool skipHeader = false;
  int i = 1;
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    if (std::strcmp(argv[i], "--skip-header") == 0) {
      skipHeader = true;
    } else if (std::strcmp(argv[i], "--separator") == 0 && i + 1 < argc &&
               std::strlen(argv[i + 1]) == 1) {
      separator = argv[++i][0];
    } else {
      std::cerr << "unknown option " << argv[i] << "\n";
      return 2;
    }
  }
  if (argc - i < 3) {
    std::cerr << "usage: csv2dbf [--separator c] [--skip-header] input.csv output.dbf "
                 "NAME:TYPE:LENGTH[:DECIMALS][=column]...\n";
    return 2;
  }
  const std::string input = argv[i], output = argv[i + 1];
  std::vector<TDbfField> fields;
  std::vector<std::string> sources;
  bool byHeader = false;
  for (int k = i + 2; k < argc; ++k) {
    std::string spec = argv[k];
    const size_t eq = spec.find('=');
    sources.push_back(eq == std::string::npos ? std::string() : spec.substr(eq + 1));
    if (eq != std::string::npos) {
      byHeader = true;
      spec.resize(eq);
    }
    TDbfField field;
    std::string error;
    if (!ParseFieldSpec(spec, field, error)) {
      std::cerr << error << "\n";
      return 2;
    }
    fields.push_back(field);
  }
  std::vector<std::string> lines;
  if (!ReadTextLines(input, lines)) {
    std::cerr << "cannot read " << input << "\n";
    return 1;
  }
  std::vector<std::string> header;
  if ((skipHeader || byHeader) && !lines.empty()) {
    header = SplitCsvLine(lines.front(), separator);
    lines.erase(lines.begin());
  }
  if (byHeader) {
    std::vector<size_t> columns;
    for (const std::string& source : sources) {
      size_t column = kNoColumn;
      for (size_t c = 0; c < header.size() && !source.empty(); ++c) {
        if (header[c] == source) column = c;
      }
      if (!source.empty() && column == kNoColumn) {
        std::cerr << input << ": no column " << source << "\n";
        return 1;
      }
      columns.push_back(column);
    }
    std::string error;
    if (!SelectColumns(lines, columns, separator, error)) {
      std::cerr << input << ": " << error << "\n";
      return 1;
    }
  }
  for (std::string& line : lines) line = Utf8ToCp850(line);
  std::string error;
  if (!BuildDbfFromCsv(lines, fields, output, error, separator)) {
    std::cerr << input << ": " << error << "\n";
    return 1;
  }
  return 0;
}

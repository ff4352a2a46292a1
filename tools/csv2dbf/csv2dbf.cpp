// csv2dbf: builds a dBase table from a UTF-8 CSV file.
//   csv2dbf [--separator ;] [--skip-header] input.csv output.dbf NAME:C:10 RM:N:8:2 ...
// Texts are stored in code page 850, as the program's tables are.

#include <cstring>
#include <iostream>

#include "db/DbfBuilder.h"
#include "shell/CodePage.h"
#include "shell/SafeFile.h"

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
                 "NAME:TYPE:LENGTH[:DECIMALS]...\n";
    return 2;
  }
  const std::string input = argv[i], output = argv[i + 1];
  std::vector<TDbfField> fields;
  for (int k = i + 2; k < argc; ++k) {
    TDbfField field;
    std::string error;
    if (!ParseFieldSpec(argv[k], field, error)) {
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
  if (skipHeader && !lines.empty()) lines.erase(lines.begin());
  for (std::string& line : lines) line = Utf8ToCp850(line);
  std::string error;
  if (!BuildDbfFromCsv(lines, fields, output, error, separator)) {
    std::cerr << input << ": " << error << "\n";
    return 1;
  }
  return 0;
}

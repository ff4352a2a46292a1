#pragma once
// Helpers shared by the data file tests.

#include <sstream>
#include <string>
#include <vector>

#include "base/CodePage.h"
#include "config/Settings.h"
#include "model/DataFileReader.h"
#include "model/DataFileWriter.h"
#include "model/Documentation.h"
#include "model/ShaftModel.h"
#include "model/StoredFields.h"
#include "shell/DataFiles.h"

namespace zod9::test {

inline std::string WrittenText(const TShaftModel& m, const TDocumentation& doc,
                               const TSettings& settings = TSettings{}) {
  std::ostringstream out;
  WriteDataFile(out, m, doc, settings);
  return out.str();
}

// Lines of a text whose every line ends with CR LF.
inline std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// A model and documentation with every list at its capacity and every
// stored field holding a value of its own; seed flips the flags.
inline void FillToCapacity(TShaftModel& m, TDocumentation& doc, int seed) {
  int counter = 0;
  struct {
    int& counter;
    int seed;
    void operator()(const char* name, Real& r) {
      const int k = ++counter;
      if (std::string(name).starts_with("text.")) {
        r = k % 50 + 0.5L;  // drawing texts keep three digits
      } else if (k % 3 == 0) {
        r = -k;  // whole values below 1 are written without decimals
      } else {
        r = k % 3 == 1 ? k + 0.25L : -(k + 0.5L);
      }
    }
    void operator()(const char*, std::int32_t& i) { i = ++counter * 1000; }
    void operator()(const char* name, Code& c) {
      c = static_cast<Code>(std::string(name) == "Kind" ? 6 : ++counter % 60000);
    }
    void operator()(const char*, bool& b) { b = (++counter + seed) % 2 == 1; }
    void operator()(const char* name, std::string& s, size_t limit) {
      const std::string n(name);
      s = Oem("é") + std::to_string(++counter);
      if (n == "description") s += "\nzweite Zeile";
      if (n == "text") s += "|a";  // a bar inside a drawing text
      if (n == "headerLine") s += "\tno.Dessin";
      while (s.size() < limit) s += static_cast<char>('a' + s.size() % 26);
      s.resize(limit);
    }
    void operator()(const char*, int& count, int capacity) { count = capacity; }
  } fill{counter, seed};
  ForEachStoredField(m, doc, fill);
}

}  // namespace zod9::test

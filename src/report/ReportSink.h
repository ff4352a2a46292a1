#pragma once
// A report taken piece by piece instead of written to a device: the lines,
// label rows, column tables and messages a report writes, in code page 850
// and with the numbers exactly as the report formats them. A document that
// lays the report out in its own form reads it through this.

#include <string>
#include <vector>

namespace zod9 {

class TReportSink {
 public:
  virtual ~TReportSink() = default;

  // The report begins a part of its own (a table of the model, a result);
  // id names it whatever the language.
  virtual void Part(const char* id) = 0;
  // A line of text; rules and empty lines are left out.
  virtual void Line(const std::string& text) = 0;
  // Label, symbol, unit, value.
  virtual void Row4(const std::string& label, const std::string& symbol, const std::string& unit,
                    const std::string& value) = 0;
  virtual void TableBegin(const std::vector<std::string>& headings) = 0;
  virtual void TableRow(const std::vector<std::string>& cells) = 0;
  virtual void TableEnd() = 0;
  // A message of the run with its cause and remedy.
  virtual void Message(const std::string& message, const std::string& cause,
                       const std::string& remedy) = 0;
};

}  // namespace zod9

/*
 * Writes the shaft data file by handing a writing implementation of the field interface to the
 * shared layout walk, VisitDataFile. Each field the layout visits becomes one text line. Reading
 * and AtEnd report false, so the layout always takes its writing branches and never stops early.
 * The layout decides the order and content of the lines; this writer only formats each value it is
 * given.
 */
#include "model/DataFileWriter.h"

#include <cstdlib>
#include <ostream>
#include <sstream>

#include "base/FileLines.h"
#include "base/SafeFile.h"
#include "config/Settings.h"
#include "messages/FileChecks.h"
#include "messages/Messages.h"
#include "model/DataFileLayout.h"
#include "model/Documentation.h"

namespace zod9 {

namespace {

class TFieldWriter : public TDataFileFields {
 public:
  TFieldWriter(std::ostream& out, const TSettings& settings) : out_(out), settings_(settings) {}

  bool Reading() const override { return false; }
  void Marker(std::string_view text) override { Line(text); }
  void Filler(std::string_view text) override { Line(text); }
  // When limit is positive the text is cut to it: a 25-character name with limit 20 keeps its
  // first 20. A limit of 0 writes the whole text, and the caller's string is not changed.
  void Text(std::string& text, size_t limit) override {
    std::string line = limit > 0 && text.size() > limit ? text.substr(0, limit) : text;
    // A line break inside a text would shift every line after it.
    for (char& c : line) {
      if (c == '\r' || c == '\n') c = ' ';
    }
    Line(line);
  }
  void Integer(std::int32_t& value) override { Line(std::to_string(value)); }
  void Code16(Code& value) override { Line(std::to_string(value)); }
  // The capacity argument only matters when reading; a writer just records the count.
  void Count(int& count, int) override { Line(std::to_string(count)); }
  void Boolean(bool& value) override { Line(FileBoolText(value)); }
  void Number(Real& value) override { Line(FileNumberText(settings_, value)); }
  bool AtEnd() const override { return false; }
  // A writer has no input to reject, so this ends the process rather than returning.
  [[noreturn]] void Refuse(const std::string&) override { std::abort(); }

 private:
  // Each field is exactly one line ended by CR LF.
  void Line(std::string_view text) { out_ << text << "\r\n"; }

  std::ostream& out_;
  const TSettings& settings_;
};

}  // namespace

void WriteDataFile(std::ostream& out, const TShaftModel& model, const TDocumentation& doc,
                   const TSettings& settings) {
  // The layout is walked with fields it may assign to; writing leaves the originals alone.
  TShaftModel m = model;
  TDocumentation d = doc;
  TFieldWriter writer(out, settings);
  VisitDataFile(writer, m, d, settings);
}

}  // namespace zod9

#include "model/DataFileReader.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "base/CodePage.h"
#include "base/FileLines.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/TextConversion.h"
#include "config/Settings.h"
#include "messages/FileChecks.h"
#include "messages/Messages.h"
#include "model/DataFileLayout.h"
#include "model/Documentation.h"

namespace zod9 {

namespace {

// Thrown inside this file only; ReadDataFileLines turns it into the error.
struct TReadStop {
  std::string reason;
};

class TFieldReader : public TDataFileFields {
 public:
  explicit TFieldReader(const std::vector<std::string>& lines) : lines_(lines) {}

  bool Reading() const override { return true; }
  void Marker(std::string_view text) override {
    const std::string& line = Next();
    if (UpperCase(TrimBlanks(line)) != UpperCase(text)) {
      throw TReadStop{"\"" + std::string(text) + "\" attendu"};
    }
    if (text == "Shaft") headingSeen_ = true;
  }
  void Filler(std::string_view) override { Next(); }
  void Text(std::string& text, size_t limit) override {
    const std::string& line = Next();
    text = limit > 0 && line.size() > limit ? line.substr(0, limit) : line;
  }
  void Integer(std::int32_t& value) override { value = WholeNumber(Next()); }
  void Code16(Code& value) override {
    const int v = WholeNumber(Next());
    if (v < 0 || v > 0xFFFF) throw TReadStop{"code hors limites"};
    value = static_cast<Code>(v);
  }
  void Count(int& count, int capacity) override {
    const int v = WholeNumber(Next());
    if (v < 0 || v > capacity) {
      throw TReadStop{"nombre " + std::to_string(v) + " hors limites (0.." +
                      std::to_string(capacity) + ")"};
    }
    count = v;
  }
  void Boolean(bool& value) override { value = ReadFileBool(Next()); }
  void Number(Real& value) override {
    const std::string& line = Next();
    std::string text = line;
    std::replace(text.begin(), text.end(), ',', '.');
    if (!TryParseReal(text, value)) throw TReadStop{Unreadable(line)};
  }
  bool AtEnd() const override { return next_ >= lines_.size(); }
  [[noreturn]] void Refuse(const std::string& reason) override { throw TReadStop{reason}; }

  // The line last read, 1-based.
  int LineNumber() const { return static_cast<int>(next_); }
  bool HeadingSeen() const { return headingSeen_; }

 private:
  // A value line that is no number ("NaN", "inf", a word, beyond the
  // range of the numbers) is not read as 0: the model would be another.
  static std::string Unreadable(const std::string& line) {
    constexpr size_t kShown = 24;
    const std::string shown = line.size() > kShown ? line.substr(0, kShown) + "..." : line;
    return "nombre illisible \"" + shown + "\"";
  }
  static int WholeNumber(const std::string& line) {
    long long v = 0;
    if (!TryParseInt(line, v) || v < INT32_MIN || v > INT32_MAX) throw TReadStop{Unreadable(line)};
    return static_cast<int>(v);
  }

  const std::string& Next() {
    if (next_ >= lines_.size()) {
      ++next_;
      throw TReadStop{"fin de fichier inattendue"};
    }
    return lines_[next_++];
  }

  const std::vector<std::string>& lines_;
  size_t next_ = 0;
  bool headingSeen_ = false;
};

// Older files keep the operating minimum radial load in the first bearing's
// block only, meant for every bearing.
void GiveEveryBearingTheMinimumOfTheFirst(TShaftModel& model) {
  auto& bearings = model.Supports.Bearings;
  if (bearings[1].FrMin <= 0) return;
  for (int k = 2; k <= kSupportCount; ++k)
    if (bearings[k].FrMin != 0) return;
  for (int k = 2; k <= kSupportCount; ++k) bearings[k].FrMin = bearings[1].FrMin;
}

// The encoding of the whole file: line breaks are ASCII, so no sequence
// spans two lines.
TTextEncoding FileEncoding(const std::vector<std::string>& lines) {
  if (!lines.empty() && DetectTextEncoding(lines.front()) == TTextEncoding::Utf8WithBom) {
    return TTextEncoding::Utf8WithBom;
  }
  bool multiByte = false;
  for (const std::string& line : lines) {
    switch (DetectTextEncoding(line)) {
      case TTextEncoding::Cp850:
        // Pure ASCII is no evidence either way; any other byte is code page 850.
        for (char c : line) {
          if (static_cast<unsigned char>(c) >= 0x80) return TTextEncoding::Cp850;
        }
        break;
      case TTextEncoding::Utf8:
        multiByte = true;
        break;
      case TTextEncoding::Utf8WithBom:  // a BOM inside the file is no mark
        return TTextEncoding::Cp850;
    }
  }
  return multiByte ? TTextEncoding::Utf8 : TTextEncoding::Cp850;
}

}  // namespace

std::vector<std::string> DataFileTextLines(const std::vector<std::string>& lines) {
  const TTextEncoding encoding = FileEncoding(lines);
  if (encoding == TTextEncoding::Cp850) return lines;
  std::vector<std::string> converted;
  converted.reserve(lines.size());
  for (const std::string& line : lines) converted.push_back(Utf8ToCp850(line));
  if (encoding == TTextEncoding::Utf8WithBom) converted.front().erase(0, 1);  // U+FEFF read as '?'
  return converted;
}

bool ReadDataFileLines(const std::vector<std::string>& fileLines, TShaftModel& model,
                       TDocumentation& doc, TDataFileError& error) {
  // A settings set only for the drawing texts' number format, which reading does not use.
  const TSettings unused;
  const std::vector<std::string> lines = DataFileTextLines(fileLines);
  TFieldReader reader(lines);
  try {
    VisitDataFile(reader, model, doc, unused);
  } catch (const TReadStop& stop) {
    error.line = reader.LineNumber();
    error.reason = stop.reason;
    error.notDataFile = !reader.HeadingSeen();
    return false;
  }
  return true;
}

void FinishReadModel(TShaftModel& model) {
  GiveEveryBearingTheMinimumOfTheFirst(model);
  model.DerivedMark = {};
  model.ResultsValid = false;
  model.Modified = false;
  SetEndMarker(model);
}

}  // namespace zod9

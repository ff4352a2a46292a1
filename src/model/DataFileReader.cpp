#include "model/DataFileReader.h"

#include <filesystem>

#include "base/CodePage.h"
#include "base/FileLines.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/TextConversion.h"
#include "db/MaterialRestore.h"
#include "drawingdoc/Documentation.h"
#include "messages/FileChecks.h"
#include "messages/Messages.h"
#include "model/DataFileLayout.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

// Far above the largest model (a few thousand short lines); anything bigger is not ours.
constexpr std::uintmax_t kMaxFileSize = 4 * 1024 * 1024;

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
  void Integer(std::int32_t& value) override { value = ReadFileInt(Next()); }
  void Code16(Code& value) override {
    const int v = ReadFileInt(Next());
    if (v < 0 || v > 0xFFFF) throw TReadStop{"code hors limites"};
    value = static_cast<Code>(v);
  }
  void Count(int& count, int capacity) override {
    const int v = ReadFileInt(Next());
    if (v < 0 || v > capacity) {
      throw TReadStop{"nombre " + std::to_string(v) + " hors limites (0.." +
                      std::to_string(capacity) + ")"};
    }
    count = v;
  }
  void Boolean(bool& value) override { value = ReadFileBool(Next()); }
  void Number(Real& value) override { value = ReadFileReal(Next()); }
  bool AtEnd() const override { return next_ >= lines_.size(); }
  [[noreturn]] void Refuse(const std::string& reason) override { throw TReadStop{reason}; }

  // The line last read, 1-based.
  int LineNumber() const { return static_cast<int>(next_); }
  bool HeadingSeen() const { return headingSeen_; }

 private:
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

std::string RefusalText(const std::string& path, const TDataFileError& error) {
  const std::string where = "fichier " + path + " : ";
  if (error.notDataFile) {
    const std::string text = where + Oem("pas un fichier de données d'arbre");
    return error.line > 0 ? text + " (ligne " + std::to_string(error.line) + ")" : text;
  }
  return where + "ligne " + std::to_string(error.line) + " : " + error.reason;
}

bool ChoosePath(Workspace& ws, std::string& path) {
  TFileDialogRequest request;
  request.directory = ws.shell.fileDirectory;
  request.filter = std::string("*.") + kDataExtension + "|*." + kDataExtension;
  const auto chosen = ws.ui.OpenFileDialog(request);
  if (!chosen) {
    ws.messages.AbortFlag = true;
    return false;
  }
  path = ToStoredText(*chosen);
  return true;
}

}  // namespace

bool ReadDataFileLines(const std::vector<std::string>& lines, TShaftModel& model,
                       TDocumentation& doc, TDataFileError& error) {
  // A settings set only for the drawing texts' number format, which reading does not use.
  const TSettings unused;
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

// Older files keep the operating minimum radial load in the first bearing's
// block only, meant for every bearing.
static void GiveEveryBearingTheMinimumOfTheFirst(TShaftModel& model) {
  auto& bearings = model.Supports.Bearings;
  if (bearings[1].FrMin <= 0) return;
  for (int k = 2; k <= kSupportCount; ++k)
    if (bearings[k].FrMin != 0) return;
  for (int k = 2; k <= kSupportCount; ++k) bearings[k].FrMin = bearings[1].FrMin;
}

bool ReadDataFile(Workspace& ws, const std::string& name) {
  std::string path = name;
  const bool chosen = path.empty();
  if (chosen && !ChoosePath(ws, path)) return false;
  if (!CheckFileReadable(ws, path)) return false;

  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  std::vector<std::string> lines;
  TDataFileError error;
  bool read = !ec && size <= kMaxFileSize;
  if (!read) {
    error.notDataFile = true;
  } else if (!ReadTextLines(path, lines)) {
    ShowError(ws, "fichier " + path + " : " + Oem("erreur de lecture"));
    ws.messages.AbortFlag = true;
    return false;
  }

  // Fields the file does not carry keep their values, as when it is read over the model.
  TShaftModel scratch = ws.model;
  if (scratch.ResultsValid) UndoDerivedLoads(scratch);
  TDocumentation doc;
  InitDocumentation(doc, ws.settings);
  if (read) read = ReadDataFileLines(lines, scratch, doc, error);
  if (!read) {
    ShowError(ws, RefusalText(path, error));
    ws.messages.AbortFlag = true;
    return false;
  }

  GiveEveryBearingTheMinimumOfTheFirst(scratch);
  scratch.DerivedMark = {};
  scratch.ResultsValid = false;
  scratch.Modified = false;
  SetEndMarker(scratch);
  ws.model = std::move(scratch);
  ws.documentation = std::move(doc);
  // The messages of the model read before do not belong to this one.
  ClearErrors(ws);
  RestoreMaterial(ws.table, ws, ws.settings, ws.model.Material);
  if (chosen) {
    ws.shell.fileDirectory = DirectoryOf(path);
    ws.shell.currentFileName = BaseNameOf(path);
  }
  return true;
}

}  // namespace zod9

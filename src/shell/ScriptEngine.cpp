/*
 * Each public call builds a TCall, a fresh workspace tied to a recording UI and seeded with the
 * settings the constructor found, so one call's model, results and messages never reach another's.
 * A model comes in either by reading a data file (ReadFile) or by converting a JSON model
 * (TakeModel), and leaves through Document, which calculates and builds the result tree. LoadStudy
 * parses and checks a study and packs its text together with the base file's lines into a
 * TScriptStudy. RunStudy parses that text again, rebuilds the base model from the packed lines,
 * and runs either a sizing or a range of variants. Failures report the boxes a run showed, else
 * its error messages.
 */
#include "shell/ScriptEngine.h"

#include <atomic>
#include <sstream>
#include <thread>

#include "base/CodePage.h"
#include "base/LocalNames.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/Translation.h"
#include "base/UserDirectories.h"
#include "config/ConfigDirectories.h"
#include "config/Configuration.h"
#include "config/UserConfiguration.h"
#include "db/MaterialRestore.h"
#include "messages/Messages.h"
#include "model/Documentation.h"
#include "platform/BatchUi.h"
#include "report/JsonResultTree.h"
#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "shell/LanguageSwitch.h"
#include "shell/ReportInputs.h"
#include "shell/Workspace.h"
#include "study/JsonModel.h"
#include "study/Sizing.h"
#include "study/StudyFiles.h"
#include "study/StudyRun.h"

namespace zod9 {

namespace {

using Json = nlohmann::ordered_json;

// A batch run whose boxes are kept for the caller instead of being
// written to standard error.
class TRecordingUi : public BatchUi {
 public:
  // The base class is handed these two string streams as its output and error streams, so whatever
  // the batch UI writes stays in memory.
  TRecordingUi() : BatchUi(out_, err_) {}
  void ShowBox(TBoxKind, const std::string&, const std::string& text) override {
    // Box texts arrive in code page 850 and are converted here because script results are UTF-8;
    // the box kind and title are dropped.
    boxes_.push_back(Cp850ToUtf8(text));
  }
  const std::vector<std::string>& Boxes() const { return boxes_; }

 private:
  std::ostringstream out_;
  std::ostringstream err_;
  std::vector<std::string> boxes_;
};

// A workspace of one call, with the engine's settings.
struct TCall {
  // ui is declared before ws, so it is constructed first and can be given to the workspace; each
  // call gets its own copy of the engine's settings.
  explicit TCall(const TSettings& settings) : ws(ui) { ws.settings = settings; }
  TRecordingUi ui;
  Workspace ws;

  // What went wrong: the boxes shown, else the run's messages.
  TScriptResult Failed(const std::string& otherwise = {}) const {
    // Boxes come first, joined by newlines; only when no box was shown are errors 1..ErrorCount
    // used, and only when there are none either is the fallback text used. Example: no boxes and
    // two errors give "e1\ne2".
    std::string text;
    for (const std::string& box : ui.Boxes()) text += (text.empty() ? "" : "\n") + box;
    if (text.empty()) {
      for (int i = 1; i <= ws.messages.ErrorCount; ++i) {
        text += (text.empty() ? "" : "\n") + Cp850ToUtf8(ws.messages.FullError(i));
      }
    }
    if (text.empty()) text = otherwise;
    return {false, text};
  }
};

// Splits on '\n' and drops one trailing '\r', so CR LF lines come back bare: "a\r\nb" gives {"a",
// "b"}. A last line without a newline is kept; empty content gives no lines.
std::vector<std::string> Lines(const std::string& content) {
  std::vector<std::string> lines;
  std::istringstream in(content);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The model given as the document's "model" in place of the workspace's,
// as a data file holding it would be read.
TScriptResult TakeModel(TCall& call, const Json& model) {
  TShaftModel read;
  std::string why;
  // A model that does not convert leaves the workspace untouched and returns the reader's reason.
  if (!ReadJsonModel(model, read, why)) return {false, why};
  Workspace& ws = call.ws;
  // The model is replaced before RestoreMaterial runs, because that step works on the new model's
  // Material.
  ws.model = std::move(read);
  InitDocumentation(ws.documentation, ws.settings);
  ClearErrors(ws);
  RestoreMaterial(ws.table, ws, ws.settings, ws.model.Material);
  return {true, {}};
}

// The document "/JSON" writes of the workspace's model.
TScriptResult Document(TCall& call, const std::string& fileName, Json& doc) {
  Workspace& ws = call.ws;
  const auto asRead = ModelAsRead(ws.model);
  // An aborted run counts as not calculated even when results exist.
  const bool calculated = ResultsForOutput(ws) && !ws.messages.AbortFlag;
  const bool fatal = ws.messages.FatalFlag;
  // A run stopped without a fatal finding writes no file either.
  if (!calculated && !fatal) return call.Failed(Tr("calcul interrompu"));
  // Cases: calculated and not fatal passes true; a fatal finding passes false but still yields a
  // document. Only the case with neither returns a failure, as handled just above.
  doc = JsonResultTree(JsonResultInput(ws), *asRead, fileName, calculated && !fatal);
  return {true, {}};
}

TScriptResult ReadFile(TCall& call, const std::string& path) {
  // A raised AbortFlag is a failure even when the reader returned true; the path becomes the
  // message when nothing else was reported.
  if (!ReadDataFile(call.ws, path) || call.ws.messages.AbortFlag) return call.Failed(path);
  call.ws.shell.currentFileName = LocalFileName(path);
  return {true, {}};
}

}  // namespace

// A throwaway call workspace runs the start steps; only its settings survive, copied into
// settings_ at the end. The language is set from the process locale, and any message from that
// step is ignored.
TScriptEngine::TScriptEngine(const std::string& programDir) {
  // The steps of the program's start that find its files and language.
  TCall call(settings_);
  TSettings& s = call.ws.settings;
  std::string ignored;
  SetTextLanguage(SessionLanguage(LocaleEnvironmentOfProcess()),
                  ShippedDataDirectory(programDir) + "locale/", ignored);
  InitialiseLocations(
      s, {DirWithSlash(programDir), CurrentDirectory(), UserDirectoryEnvironmentOfProcess()});
  ReadUserConfiguration(s, call.ws);
  ApplyLanguage(call.ws);
  CheckDirectories(s, call.ws);
  settings_ = s;
}

// Runs the whole calculation of the file and keeps only the document's "model"; on failure model
// is left unchanged.
TScriptResult TScriptEngine::ReadModel(const std::string& path, Json& model) const {
  Json doc;
  const TScriptResult result = CalculateFile(path, doc);
  if (result.ok) model = std::move(doc["model"]);
  return result;
}

TScriptResult TScriptEngine::CalculateFile(const std::string& path, Json& doc) const {
  TCall call(settings_);
  if (TScriptResult read = ReadFile(call, path); !read.ok) return read;
  return Document(call, LocalFileName(path), doc);
}

TScriptResult TScriptEngine::CalculateModel(const Json& model, Json& doc) const {
  TCall call(settings_);
  if (TScriptResult taken = TakeModel(call, model); !taken.ok) return taken;
  return Document(call, "", doc);
}

// The JSON model is converted as in CalculateModel, but is written out instead of calculated.
TScriptResult TScriptEngine::WriteModel(const Json& model, const std::string& path) const {
  TCall call(settings_);
  if (TScriptResult taken = TakeModel(call, model); !taken.ok) return taken;
  if (!WriteDataFile(call.ws, path)) return call.Failed(path);
  return {true, {}};
}

TScriptResult TScriptEngine::LoadStudy(const std::string& text, const std::string& dir,
                                       TScriptStudy& study) const {
  TStudy parsed;
  std::string why;
  // dir is passed with a trailing slash so that a relative base path in the study resolves against
  // it.
  if (!ParseStudy(text, DirWithSlash(dir), parsed, why)) return {false, why};
  TCall call(settings_);
  std::vector<std::string> lines;
  // The base file is read twice: once as a data file for the model, once as raw lines that travel
  // inside the study.
  if (!ReadDataFile(call.ws, parsed.basePath) || call.ws.messages.AbortFlag ||
      !ReadTextLines(parsed.basePath, lines)) {
    return call.Failed("base : " + Tr("fichier de base illisible"));
  }
  // The study is reset only after both reads succeed. If PrepareStudy fails below, study is
  // already filled in, so callers must check ok.
  study = TScriptStudy{};
  study.text = text;
  // Each line gets a '\n', which Lines splits again in RunStudy.
  for (const std::string& line : lines) study.base += line + "\n";
  study.baseName = parsed.basePath;
  study.sizing = parsed.mode == TStudyMode::Sizing;
  study.variants = study.sizing ? 0 : VariantCount(parsed);
  // Checked now, so that a study that cannot run is refused before any
  // variant is sent anywhere.
  TStudyPlan plan;
  if (!PrepareStudy(parsed, call.ws.model, CalcInputs(call.ws), plan, why)) return {false, why};
  return {true, {}};
}

TScriptResult TScriptEngine::RunStudy(const TScriptStudy& study, long long first, long long count,
                                      int threads, std::vector<Json>& rows) const {
  rows.clear();
  TStudy parsed;
  std::string why;
  // No directory is passed, since the base comes from study.base rather than from a file path.
  if (!ParseStudy(study.text, "", parsed, why)) return {false, why};
  TCall call(settings_);
  if (!ReadDataFileFromLines(call.ws, study.baseName, Lines(study.base)) ||
      call.ws.messages.AbortFlag) {
    return call.Failed("base : " + Tr("fichier de base illisible"));
  }
  // A const copy, so every variant starts from the same base model.
  const TShaftModel base = call.ws.model;
  const TCalcInputs inputs = CalcInputs(call.ws);
  TStudyPlan plan;
  if (!PrepareStudy(parsed, base, inputs, plan, why)) return {false, why};
  const std::vector<std::string> names = StudyOutputNames(plan);
  const auto add = [&rows, &names](const TVariantRow& row) {
    rows.push_back(VariantRowJson(row, names));
  };
  // Never set, so a run always goes to its end.
  const std::atomic<bool> cancel{false};
  // A sizing ignores first, count and threads and always reports success.
  if (study.sizing) {
    RunSizing(plan, base, inputs, add, cancel);
    return {true, {}};
  }
  // Written as a subtraction so that first + count cannot overflow. Example: 10 variants, first 8,
  // count 3: 3 > 2 is refused with "variantes 9 .. 11 hors de l'étude (10)".
  if (first < 0 || count < 0 || count > plan.variantCount - first) {
    return {false, Placed(Tr("variantes %1 .. %2 hors de l'étude (%3)"),
                          {std::to_string(first + 1), std::to_string(first + count),
                           std::to_string(plan.variantCount)})};
  }
  // hardware_concurrency may return 0, hence the floor of 1.
  if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  rows.reserve(static_cast<size_t>(count));
  const TStudyRunResult run =
      RunStudyVariants(plan, base, inputs, threads, first, count, add, cancel, nullptr);
  // Rows already added stay in rows even when the run is reported incomplete.
  if (!run.complete) return {false, Tr("calcul interrompu")};
  return {true, {}};
}

}  // namespace zod9

/*
 * Each override first appends a TShown entry to shown, then takes its answer from a queue of its
 * own through Take. When that queue is empty, the local default (Cancel, 0, nullopt or false) is
 * returned and unanswered grows. Several overrides also keep the request itself in a public vector
 * for later checks. Queues are consumed in call order, and the save and open dialogs share files_,
 * so queued paths must follow the order in which the two kinds of dialog open.
 */
#include "platform/ScriptedUi.h"

namespace zod9 {

namespace {
template <typename Queue, typename Value>
bool Take(Queue& queue, Value& value, int& unanswered) {
  if (queue.empty()) {
    ++unanswered;
    return false;
  }
  value = std::move(queue.front());
  queue.pop_front();
  return true;
}
}  // namespace

std::vector<std::string> ScriptedUi::Boxes(TBoxKind kind) const {
  std::vector<std::string> texts;
  for (const auto& entry : shown) {
    if (entry.kind == "box" && entry.boxKind == kind) texts.push_back(entry.text);
  }
  return texts;
}

std::vector<ScriptedUi::TShown> ScriptedUi::Entries(const std::string& kind) const {
  std::vector<TShown> result;
  for (const auto& entry : shown) {
    if (entry.kind == kind) result.push_back(entry);
  }
  return result;
}

// A test calls this after a run to see that the answers it queued in the listed queues were all
// consumed.
bool ScriptedUi::QueuesEmpty() const {
  return answers_.empty() && choices_.empty() && texts_.empty() && flags_.empty() &&
         detailEdits_.empty() && files_.empty() && prints_.empty() && diagramLimits_.empty() &&
         startResults_.empty() && browses_.empty() && operatingData_.empty() && lists_.empty() &&
         forms_.empty() && grids_.empty() && browseScripts_.empty() && viewAngles_.empty() &&
         plotSettings_.empty() && importPreviews_.empty();
}

void ScriptedUi::ShowBox(TBoxKind kind, const std::string& caption, const std::string& text) {
  shown.push_back({"box", caption, text, kind});
}

TAnswer ScriptedUi::AskYesNoCancel(const std::string& caption, const std::string& question) {
  shown.push_back({"ask", caption, question});
  TAnswer answer = TAnswer::Cancel;
  Take(answers_, answer, unanswered);
  return answer;
}

int ScriptedUi::SelectFromList(const std::string& prompt, const std::vector<std::string>& items,
                               int preselected, bool listBox, int helpNumber) {
  // The caption is recorded as the fixed text "Choisir" and the prompt as the text.
  shown.push_back({"select", "Choisir", prompt});
  lastItems = items;
  lastPreselected = preselected;
  lastListBox = listBox;
  lastHelpNumber = helpNumber;
  int choice = 0;
  Take(choices_, choice, unanswered);
  return choice;
}

std::optional<std::string> ScriptedUi::ReadText(const std::string& prompt, const std::string& text,
                                                int, int helpNumber) {
  // Here the caption slot holds the preset text and the text slot holds the prompt; maxLength is
  // not used.
  shown.push_back({"text", text, prompt});
  lastHelpNumber = helpNumber;
  std::optional<std::string> answer;
  Take(texts_, answer, unanswered);
  return answer;
}

std::optional<bool> ScriptedUi::ReadYesNo(const std::string& prompt, bool, int helpNumber) {
  shown.push_back({"yesno", "", prompt});
  lastHelpNumber = helpNumber;
  std::optional<bool> answer;
  Take(flags_, answer, unanswered);
  return answer;
}

void ScriptedUi::ShowErrorDetail(TErrorDetail& detail) {
  shown.push_back({"detail", detail.message, detail.cause + "\n" + detail.remedy});
  std::function<void(TErrorDetail&)> edit;
  if (Take(detailEdits_, edit, unanswered)) {
    edit(detail);
  } else {
    // Without a queued edit only closedWithOk is cleared; modified keeps whatever the caller set.
    detail.closedWithOk = false;
  }
}

std::optional<std::string> ScriptedUi::SaveFileDialog(const TFileDialogRequest& request) {
  shown.push_back({"save", request.caption, request.directory + "|" + request.filter});
  fileRequests.push_back(request);
  std::optional<std::string> path;
  // Shares files_ with OpenFileDialog; only save requests are kept in fileRequests.
  Take(files_, path, unanswered);
  return path;
}

std::optional<std::string> ScriptedUi::OpenFileDialog(const TFileDialogRequest& request) {
  shown.push_back({"open", request.caption, request.directory + "|" + request.filter});
  std::optional<std::string> path;
  Take(files_, path, unanswered);
  return path;
}

void ScriptedUi::ShowTextWindow(const std::string& caption, const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += line + "\n";
  shown.push_back({"window", caption, all});
}

void ScriptedUi::ShowTextViewer(TTextViewer& viewer) {
  std::string all;
  for (const auto& line : viewer.lines) all += line + "\n";
  shown.push_back({"viewer", viewer.caption, all});
  // The action runs after the entry is recorded, so the recorded text is the lines as they were
  // when the viewer opened.
  if (viewerAction) viewerAction(viewer);
}

bool ScriptedUi::PrintTextPages(const TTextPrintJob& job) {
  shown.push_back({"print", job.documentName, std::to_string(job.pages.size()) + " pages"});
  bool confirmed = false;
  Take(prints_, confirmed, unanswered);
  // Only a confirmed job is kept, matching the returned flag.
  if (confirmed) printJobs.push_back(job);
  return confirmed;
}

std::optional<std::array<long double, 4>> ScriptedUi::EditDiagramLimits(
    const TDiagramLimitsRequest& request) {
  shown.push_back({"limits", request.caption, request.xLabel + "|" + request.yLabel});
  diagramLimitRequests.push_back(request);
  std::optional<std::array<long double, 4>> answer;
  Take(diagramLimits_, answer, unanswered);
  return answer;
}

Ui::TStartResult ScriptedUi::StartProgram(const std::string& program,
                                          const std::vector<std::string>& arguments,
                                          const std::string& workingDirectory) {
  startedPrograms.push_back({program, arguments, workingDirectory});
  // No entry goes into shown here, and an empty queue gives the default result without counting as
  // unanswered.
  if (startResults_.empty()) return {};
  const TStartResult result = startResults_.front();
  startResults_.pop_front();
  return result;
}

std::optional<int> ScriptedUi::BrowseTable(const TTableBrowse& browse) {
  shown.push_back({"browse", browse.title, browse.caption});
  browseRequests.push_back(browse);
  lastHelpNumber = browse.helpNumber;
  // A queued script takes precedence over queued records, and its answer is returned unchanged.
  if (!browseScripts_.empty()) {
    TBrowseScript script = std::move(browseScripts_.front());
    browseScripts_.pop_front();
    return script(browse);
  }
  std::optional<int> record;
  if (!Take(browses_, record, unanswered)) return std::nullopt;
  // 0 means the record the browse was opened on: opened on 7, a queued 0 returns 7; nullopt (Esc)
  // passes through.
  if (record && *record == 0) record = browse.currentRecord;
  return record;
}

bool ScriptedUi::EditOperatingData(TOperatingData& data) {
  shown.push_back({"operating", data.caption, data.frMin + "|" + data.speed});
  std::function<bool(TOperatingData&)> edit;
  if (!Take(operatingData_, edit, unanswered)) return false;
  return edit(data);
}

Ui::TListAnswer ScriptedUi::EditList(const TListEditor& list) {
  shown.push_back({"list", list.title, std::to_string(list.lines.size())});
  listRequests.push_back(list);
  TListAnswer answer;
  if (!Take(lists_, answer, unanswered)) return {};
  return answer;
}

bool ScriptedUi::EditForm(TForm& form) {
  shown.push_back({"form", form.caption, {}});
  formCaptions.push_back(form.caption);
  // The form stays open while onAccept refuses. If the first edit leaves a value onAccept rejects
  // and the second corrects it, both edits are used and true is returned. Running out of edits, or
  // an edit returning false, ends with false.
  for (;;) {
    std::function<bool(TForm&)> edit;
    if (!Take(forms_, edit, unanswered)) return false;
    if (!edit(form)) return false;
    if (!form.onAccept || form.onAccept(form)) return true;
  }
}

bool ScriptedUi::EditGrid(TGrid& grid) {
  shown.push_back({"grid", grid.caption, {}});
  std::function<bool(TGrid&)> edit;
  if (!Take(grids_, edit, unanswered)) return false;
  return edit(grid);
}

bool ScriptedUi::EditViewAngles(TViewAngles& view) {
  shown.push_back({"angles", "Coordinate System", {}});
  for (;;) {
    std::function<bool(TViewAngles&)> edit;
    if (!Take(viewAngles_, edit, unanswered)) return false;
    if (!edit(view)) return false;
    // Without a check, each edit that returns true is accepted; each refusal text is kept, and the
    // next edit acts on the same angles.
    const std::string refusal = view.check ? view.check(view.angles) : std::string();
    if (refusal.empty()) return true;
    viewAngleRefusals.push_back(refusal);
  }
}

bool ScriptedUi::EditPlotSettings(TPlotSettings& settings) {
  shown.push_back({"plot", "LYNTRAX", settings.line});
  plotSettingsRequests.push_back(settings);
  std::function<bool(TPlotSettings&)> edit;
  if (!Take(plotSettings_, edit, unanswered)) return false;
  // Fields are copied before the edit so the line is rebuilt only when they changed or the line is
  // empty, and only if commandLine is set. An edit that writes the line itself without touching
  // the fields keeps its line.
  const TPlotFields before = settings.fields;
  if (!edit(settings)) return false;
  if ((settings.fields != before || settings.line.empty()) && settings.commandLine) {
    settings.line = settings.commandLine(settings.fields);
  }
  return true;
}

bool ScriptedUi::PreviewImport(TImportPreview& preview) {
  shown.push_back({"import", preview.caption, preview.refusal});
  importPreviewRequests.push_back(preview);
  std::function<bool(TImportPreview&)> edit;
  if (!Take(importPreviews_, edit, unanswered)) return false;
  // OK counts only if no refusal remains after the edit.
  return edit(preview) && preview.refusal.empty();
}

bool ScriptedUi::EditParameterStudy(TParameterStudy& study) {
  shown.push_back({"study", study.caption, ""});
  std::function<bool(TParameterStudy&)> edit;
  if (!Take(parameterStudies_, edit, unanswered)) return false;
  return edit(study);
}

}  // namespace zod9

#pragma once
// A Ui for tests: answers come from queues filled beforehand, and every
// box, prompt and window is recorded. A prompt that finds its queue empty
// is answered as cancelled and counted in `unanswered`.

#include <deque>
#include <functional>

#include "platform/Ui.h"

namespace zod9 {

class ScriptedUi : public Ui {
 public:
  struct TShown {
    // "box", "ask", "select", "text", "yesno", "detail", "save", "open",
    // "window", "viewer", "print", "start", "plot" (the plot settings form)
    std::string kind;
    std::string caption;
    std::string text;
    TBoxKind boxKind = TBoxKind::Message;
  };

  void QueueAnswer(TAnswer answer) { answers_.push_back(answer); }
  void QueueChoice(int item) { choices_.push_back(item); }  // 0 = cancel
  void QueueText(std::optional<std::string> text) { texts_.push_back(std::move(text)); }
  void QueueYesNo(std::optional<bool> flag) { flags_.push_back(flag); }
  void QueueDetailEdit(std::function<void(TErrorDetail&)> edit) {
    detailEdits_.push_back(std::move(edit));
  }
  void QueueFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }
  // Whether the print dialog is confirmed (true) or cancelled.
  void QueuePrint(bool confirmed) { prints_.push_back(confirmed); }
  // Drawing core: answers of the diagram limits dialog (nullopt = cancel)
  // and results of started programs (Started when none is queued).
  void QueueDiagramLimits(std::optional<std::array<long double, 4>> limits) {
    diagramLimits_.push_back(limits);
  }
  void QueueStartResult(TStartResult result) { startResults_.push_back(result); }
  // Catalogues: the record a browse leaves on (nullopt = Esc; 0 = the
  // record it was opened on) and the edits of the operating-data dialog
  // (returning false = cancel).
  void QueueBrowse(std::optional<int> record) { browses_.push_back(record); }
  // A browse driven like a user: the script acts on the dialog's request
  // (its callbacks) and returns the record left on, nullopt for Esc.
  using TBrowseScript = std::function<std::optional<int>(const TTableBrowse&)>;
  void QueueBrowseScript(TBrowseScript script) { browseScripts_.push_back(std::move(script)); }
  void QueueOperatingData(std::function<bool(TOperatingData&)> edit) {
    operatingData_.push_back(std::move(edit));
  }
  // Input editors: the answers of the list editor, and the edits of the
  // record dialogs and the geometry table. An edit returns true for "OK"
  // and false for "Annuler"; when the dialog refuses "OK" the next queued
  // edit acts on the same open dialog.
  void QueueList(int action, int selected = 0) { lists_.push_back({action, selected}); }
  void QueueForm(std::function<bool(TForm&)> edit) { forms_.push_back(std::move(edit)); }
  void QueueGrid(std::function<bool(TGrid&)> edit) { grids_.push_back(std::move(edit)); }
  // 3D view: edits of the "Coordinate System" dialog (false = "Annuler");
  // when check refuses the angles the next edit acts on the same dialog.
  void QueueViewAngles(std::function<bool(TViewAngles&)> edit) {
    viewAngles_.push_back(std::move(edit));
  }
  // Plot settings form: an edit changes the fields like a user (false =
  // "Annuler"); changed fields rebuild the line as the form does.
  void QueuePlotSettings(std::function<bool(TPlotSettings&)> edit) {
    plotSettings_.push_back(std::move(edit));
  }
  // DXF import preview: an edit acts like a user (changing the layer marks
  // and calling onLayers, as the dialog does) and returns true for "OK",
  // which counts only while there is no refusal.
  void QueueImportPreview(std::function<bool(TImportPreview&)> edit) {
    importPreviews_.push_back(std::move(edit));
  }
  std::vector<TImportPreview> importPreviewRequests;  // every preview, as it opened
  // A parameter study: the script sets the choice and calls the callbacks
  // as the dialog would (check, run, finished, exportAs, takeOver).
  void QueueParameterStudy(std::function<bool(TParameterStudy&)> edit) {
    parameterStudies_.push_back(std::move(edit));
  }
  std::vector<TPlotSettings> plotSettingsRequests;  // every form opened, as it opened
  std::vector<std::string> viewAngleRefusals;       // texts the dialog showed
  std::vector<TListEditor> listRequests;
  std::vector<std::string> formCaptions;  // every record dialog opened, in order
  std::vector<TTableBrowse> browseRequests;
  struct TStartedProgram {
    std::string program;
    std::vector<std::string> arguments;
    std::string workingDirectory;
  };
  std::vector<TStartedProgram> startedPrograms;
  std::vector<TDiagramLimitsRequest> diagramLimitRequests;

  // Texts of the boxes of one kind, in order.
  std::vector<std::string> Boxes(TBoxKind kind) const;
  // All recorded entries of one kind ("box", "ask", ...).
  std::vector<TShown> Entries(const std::string& kind) const;
  bool QueuesEmpty() const;

  std::vector<TShown> shown;
  int unanswered = 0;
  // What the last choice dialog offered.
  std::vector<std::string> lastItems;
  int lastPreselected = 0;
  bool lastListBox = false;
  int lastHelpNumber = 0;
  std::vector<std::string> statusTexts;
  std::string windowTitle;
  int beeps = 0;
  bool waitCursor = false;  // the hourglass as the engine left it
  TScreenInfo screen;
  // What the user does in the text viewer before closing it (menus, moving).
  std::function<void(TTextViewer&)> viewerAction;
  std::vector<TTextPrintJob> printJobs;          // confirmed print jobs
  std::vector<TFileDialogRequest> fileRequests;  // every save dialog, in order

  void ShowBox(TBoxKind kind, const std::string& caption, const std::string& text) override;
  TAnswer AskYesNoCancel(const std::string& caption, const std::string& question) override;
  int SelectFromList(const std::string& prompt, const std::vector<std::string>& items,
                     int preselected, bool listBox, int helpNumber) override;
  std::optional<std::string> ReadText(const std::string& prompt, const std::string& text,
                                      int maxLength, int helpNumber) override;
  std::optional<bool> ReadYesNo(const std::string& prompt, bool flag, int helpNumber) override;
  void ShowErrorDetail(TErrorDetail& detail) override;
  std::optional<std::string> SaveFileDialog(const TFileDialogRequest& request) override;
  std::optional<std::string> OpenFileDialog(const TFileDialogRequest& request) override;
  void ShowTextWindow(const std::string& caption, const std::vector<std::string>& lines) override;
  void SetWindowTitle(const std::string& title) override { windowTitle = title; }
  void SetStatusText(const std::string& text) override { statusTexts.push_back(text); }
  void SetWaitCursor(bool waiting) override { waitCursor = waiting; }
  void Beep() override { ++beeps; }
  TScreenInfo Screen() const override { return screen; }
  void ShowTextViewer(TTextViewer& viewer) override;
  bool PrintTextPages(const TTextPrintJob& job) override;
  std::optional<std::array<long double, 4>> EditDiagramLimits(
      const TDiagramLimitsRequest& request) override;
  TStartResult StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& workingDirectory) override;
  std::optional<int> BrowseTable(const TTableBrowse& browse) override;
  bool EditOperatingData(TOperatingData& data) override;
  TListAnswer EditList(const TListEditor& list) override;
  bool EditForm(TForm& form) override;
  bool EditGrid(TGrid& grid) override;
  bool EditViewAngles(TViewAngles& view) override;
  bool EditPlotSettings(TPlotSettings& settings) override;
  bool PreviewImport(TImportPreview& preview) override;
  bool EditParameterStudy(TParameterStudy& study) override;

 private:
  std::deque<std::function<bool(TImportPreview&)>> importPreviews_;
  std::deque<std::function<bool(TParameterStudy&)>> parameterStudies_;
  std::deque<std::function<bool(TViewAngles&)>> viewAngles_;
  std::deque<std::function<bool(TPlotSettings&)>> plotSettings_;
  std::deque<TListAnswer> lists_;
  std::deque<std::function<bool(TForm&)>> forms_;
  std::deque<std::function<bool(TGrid&)>> grids_;
  std::deque<std::optional<int>> browses_;
  std::deque<TBrowseScript> browseScripts_;
  std::deque<std::function<bool(TOperatingData&)>> operatingData_;
  std::deque<TAnswer> answers_;
  std::deque<int> choices_;
  std::deque<std::optional<std::string>> texts_;
  std::deque<std::optional<bool>> flags_;
  std::deque<std::function<void(TErrorDetail&)>> detailEdits_;
  std::deque<std::optional<std::string>> files_;
  std::deque<bool> prints_;
  std::deque<std::optional<std::array<long double, 4>>> diagramLimits_;
  std::deque<TStartResult> startResults_;
};

}  // namespace zod9

#pragma once
// Unattended runs: nothing is shown on a screen. Boxes go to standard
// error, text windows and the text viewer to standard output, and every
// prompt or dialog behaves as cancelled. Nothing is printed and no outside
// program is started: there is nobody to see either.

#include <iosfwd>

#include "platform/Ui.h"

namespace zod9 {

class BatchUi : public Ui {
 public:
  BatchUi();
  BatchUi(std::ostream& out, std::ostream& err);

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
  void SetWindowTitle(const std::string& title) override;
  void SetStatusText(const std::string& text) override;
  void SetWaitCursor(bool waiting) override;
  void Beep() override;
  void ShowTextViewer(TTextViewer& viewer) override;
  bool PrintTextPages(const TTextPrintJob& job) override;
  // Drawing core: no limits dialog without a screen; programs do start.
  std::optional<std::array<long double, 4>> EditDiagramLimits(
      const TDiagramLimitsRequest& request) override;
  TStartResult StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& workingDirectory) override;
  // Catalogues: no browse and no dialog without a screen (cancelled).
  std::optional<int> BrowseTable(const TTableBrowse& browse) override;
  bool EditOperatingData(TOperatingData& data) override;
  TListAnswer EditList(const TListEditor& list) override;
  bool EditForm(TForm& form) override;
  bool EditGrid(TGrid& grid) override;

  // How many messages went to standard error so far: a run that fails
  // without one says why before it ends.
  int MessagesWritten() const { return messagesWritten_; }

 private:
  std::ostream& out_;
  std::ostream& err_;
  int messagesWritten_ = 0;
};

}  // namespace zod9

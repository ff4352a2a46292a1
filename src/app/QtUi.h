#pragma once
// The desktop implementation of the platform interface: message boxes,
// prompts and dialogs with Qt Widgets, all modal, over the main window
// once it is set.

#include <QObject>
#include <QPointer>
#include <memory>

#include "platform/Ui.h"

class QMainWindow;
class QWidget;

namespace zod9 {

class QtUi : public Ui {
 public:
  QtUi();
  ~QtUi() override;
  QtUi(const QtUi&) = delete;
  QtUi& operator=(const QtUi&) = delete;

  // Dialogs open over this window; its title and status bar are the ones
  // SetWindowTitle and SetStatusText change. Without it dialogs have no
  // parent.
  void SetMainWindow(QMainWindow* window);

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
  TScreenInfo Screen() const override;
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
  QWidget* Parent() const;
  // A modal dialog waits for the user: the hourglass must not hide that.
  void EndWaiting();
  std::optional<std::string> FileDialog(const TFileDialogRequest& request, bool save);

  QPointer<QMainWindow> mainWindow_;
  std::string title_;
  bool waiting_ = false;
  // Owns the timer that ends a forgotten wait cursor; gone with this object.
  std::unique_ptr<QObject> cursorGuard_;
};

}  // namespace zod9

#include "app/DesktopMain.h"

#include <QApplication>
#include <QSettings>

#include "app/DrawingWindow.h"
#include "app/LiveCalculation.h"
#include "app/MainWindow.h"
#include "app/ModelEditor.h"
#include "app/PdfDocument.h"
#include "app/PrintAllDialog.h"
#include "app/PrintDialog.h"
#include "app/PropertyEditor.h"
#include "app/QtUi.h"
#include "app/ResultsDock.h"
#include "shell/CurrentFile.h"
#include "shell/DocumentFile.h"
#include "shell/MainCommands.h"
#include "shell/StartUp.h"
#include "shell/Workspace.h"

namespace zod9 {

TDesktop::TDesktop(QtUi& ui) : ui_(ui), ws_(std::make_unique<Workspace>(ui)) {
  // File > "Calculation document..." paints its PDF in this application.
  SetPdfDocumentWriter(WritePdfDocument);
  drawing_ = new TFkorvgra(*ws_);
  window_ = std::make_unique<Thh>(*ws_, drawing_, [this]() { drawing_->Replay(); });
  window_->printDrawing = [this]() { RunPrintDialog(*ws_, *drawing_, window_.get()); };
  window_->printAllDiagrams = [this]() {
    RunPrintAll(*ws_, *drawing_, printAllTicks_, window_.get());
  };
  ui_.SetMainWindow(window_.get());
  editor_ = new TModelEditor(*ws_, *window_, *drawing_);
  window_->SetModelEditor(editor_);
  // The results of every change, calculated beside the window.
  results_ = new TResultsDock(window_.get());
  window_->addDockWidget(Qt::RightDockWidgetArea, results_);
  editor_->AttachResults(new TLiveCalculation(window_.get()), results_);
  // The fields of the selected entry under the tree.
  auto* properties = new PropertyEditor(*ws_);
  properties->runEdit = [this](const std::string& name, const std::function<bool()>& change) {
    return editor_->RunEdit(name, change, true);
  };
  editor_->SetPropertyEditor(
      properties, [properties](const TEntryRef& ref) { properties->ShowEntry(ref); },
      [properties] { properties->Refresh(); });
  // Help images are drawn while their dialog stays open.
  ui_.onDrawingChanged = [this]() { drawing_->Replay(); };
  ui_.onPrintDrawing = [this]() { RunPrintDialog(*ws_, *drawing_, window_.get()); };
}

TDesktop::~TDesktop() {
  ui_.onDrawingChanged = nullptr;
  ui_.onPrintDrawing = nullptr;
  ui_.SetMainWindow(nullptr);
}

TStartResult TDesktop::Start(const std::vector<std::string>& params) {
  const TStartResult start = StartProgram(*ws_, params);
  if (start.endProgram) return start;
  // The start chose the language of the texts.
  window_->FollowLanguage();
  // The configured window size, the first result view, then the menu
  // language and states (the first view may have calculated).
  window_->FitToScreen();
  // The docks as wide as their texts need; the drawing takes the rest.
  window_->resizeDocks({editor_->ModelDock(), results_}, {290, 330}, Qt::Horizontal);
  UpdateWindowTitle(*ws_);
  if (DrawResultView(*ws_)) drawing_->Replay();
  // The history of changes starts with the model the start left.
  editor_->StartHistory();
  window_->RefreshMenu();
  drawing_->setFocus();  // zoom and pan keys reach the drawing at once
  return start;
}

int RunDesktop(int& argc, char** argv, const std::vector<std::string>& params) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("AX9");
  QApplication::setOrganizationName("zod9");
  QtUi ui;
  TDesktop desktop(ui);
  const TStartResult start = desktop.Start(params);
  if (start.endProgram) return start.exitCode;
  // The docks where the user left them last time.
  QSettings layout;
  desktop.Window().restoreState(layout.value("window/state").toByteArray());
  desktop.Window().show();
  const int code = QApplication::exec();
  layout.setValue("window/state", desktop.Window().saveState());
  FinishProgram(desktop.Ws());
  return code;
}

}  // namespace zod9

#pragma once
// Everything one running program holds: the shaft model, the settings, the
// message list with its flags, the current file and the recent files. The
// program creates one Workspace and every operation receives it; tests
// create a fresh one each.

#include <array>
#include <string>

#include "cad/CadTarget.h"
#include "calc/ShaftResults.h"
#include "config/Settings.h"
#include "db/TableAccess.h"
#include "exchange/SheetExchange.h"
#include "messages/ErrorTexts.h"
#include "messages/Messages.h"
#include "model/Documentation.h"
#include "model/ShaftModel.h"
#include "platform/Ui.h"
#include "report/ReportOutput.h"

namespace zod9 {

inline constexpr int kRecentFileCount = 4;

// Current file and the shell's own state.
struct TShellState {
  std::string currentFileName;  // without directory; empty = not yet stored
  std::string fileDirectory;    // with a trailing separator
  std::array<std::string, kRecentFileCount + 1> recentFiles;  // 1..4, 1 = most recent
  bool openedFromCommandLine = false;
  bool confirmOverwrite = true;
  bool cadBatchMode = false;
  // The diagram the "Diagramme" result view shows: the one last chosen from
  // the menu, the bending moment of the resultant before any.
  int lastDiagramKind = 2;
  int lastDiagramPlane = 3;
};

struct Workspace {
  explicit Workspace(Ui& ui);
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  Ui& ui;
  TShaftModel model;
  TDocumentation documentation;
  TShaftResults results;
  TSettings settings;
  TMessages messages;
  TShellState shell;
  TOpenTable table;
  TReportOutput report;   // the report output channel
  TCadState cad;          // the drawing state and the screen's display list
  TSheetExchange sheets;  // the workbooks exchanged with the spreadsheet program

  // What the layers below take to talk to the user.
  operator TUserIo() { return {ui, messages, settings}; }
  // What the report writers write through.
  operator TReportChannel() {
    return {report, settings, *this, model.Title, shell.currentFileName, shell.fileDirectory};
  }
  // What the drawings take.
  operator TDrawingJob();
};

// The message list functions on the workspace's own list.
inline void AddError(Workspace& ws, const std::string& text) {
  AddError(ws.messages, text);
}
inline void ClearErrors(Workspace& ws) {
  ClearErrors(ws.messages);
}
inline void SetChoice(Workspace& ws, int i, const std::string& text) {
  SetChoice(ws.messages, i, text);
}
inline bool NoGuiRequested(const Workspace& ws) {
  return NoGuiRequested(ws.messages);
}
inline void ShowErrorList(Workspace& ws) {
  ShowErrorList(ws, ws.settings);
}

}  // namespace zod9

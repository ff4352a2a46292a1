#pragma once
// Everything one running program holds: the shaft model, the settings, the
// message list with its flags, the current file and the recent files. The
// program creates one Workspace and every operation receives it; tests
// create a fresh one each.

#include <array>
#include <functional>
#include <string>

#include "cad/CadState.h"
#include "calc/ShaftResults.h"
#include "config/Settings.h"
#include "db/TableAccess.h"
#include "drawingdoc/Documentation.h"
#include "messages/Messages.h"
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
};

// Producers that land with later parts of the program plug in here; an
// empty hook means the capability is not available in this build.
struct TShellServices {
  std::function<bool(Workspace&, const std::string& path)> readDataFile;
  std::function<bool(Workspace&, const std::string& path)> writeDataFile;
  // False when no report was written (fatal results, a failed write).
  std::function<bool(Workspace&)> writeBatchReport;
  // The result table of kind 1..3 with the given number of points (0 = the
  // segment count) as tab-separated text; false when none was written.
  std::function<bool(Workspace&, int kind, int points)> writeBatchTable;
  // False when a drawing that was asked for could not be made.
  std::function<bool(Workspace&, int device, int index)> produceDrawing;
  std::function<void(Workspace&)> showSchema;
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
  TShellServices services;
  TOpenTable table;
  TReportOutput report;  // the report output channel
  TCadState cad;         // the drawing state and the screen's display list
};

}  // namespace zod9

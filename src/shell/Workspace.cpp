#include "shell/Workspace.h"

#include "cad/ShaftDrawing.h"
#include "model/DataFileReader.h"
#include "model/DataFileWriter.h"
#include "report/CalculationReport.h"
#include "report/ResultTables.h"

namespace zod9 {

Workspace::Workspace(Ui& ui_) : ui(ui_) {
  // The help buttons of every dialog clear the abort state. Until the help
  // texts and images are part of the program, the button says so instead
  // of doing nothing.
  ui.onHelpRequested = [this](int number, bool image) {
    messages.AbortFlag = false;
    this->ui.ShowBox(TBoxKind::Help, {},
                     std::string(image ? "Help image " : "Help text ") + std::to_string(number) +
                         ": not available yet in this version");
  };
  InitDocumentation(documentation, settings);
  services.readDataFile = [](Workspace& ws, const std::string& path) {
    return ReadDataFile(ws, path);
  };
  services.writeDataFile = [](Workspace& ws, const std::string& path) {
    return WriteDataFile(ws, path);
  };
  services.writeBatchReport = [](Workspace& ws) { return WriteBatchReport(ws); };
  services.writeBatchTable = [](Workspace& ws, int kind, int points) {
    return WriteBatchTable(ws, kind, points);
  };
  // Indexes 9..11 arrive with their drawings; ProduceDrawing ignores them.
  services.produceDrawing = [](Workspace& ws, int device, int index) {
    return ProduceDrawing(ws, device, index);
  };
}

}  // namespace zod9

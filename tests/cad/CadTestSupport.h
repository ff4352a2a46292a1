#pragma once
// A workspace whose drawings go to files in a scratch directory.

#include <memory>
#include <string>

#include "cad/CadDimensions.h"
#include "cad/CadDrawing.h"
#include "cad/CadPrimitives.h"
#include "cad/CadState.h"
#include "cad/RecordingDevice.h"
#include "platform/ScriptedUi.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9::test {

struct TCadFixture {
  TCadFixture() {
    ws.settings.TempDir = dir.Dir();
    ws.settings.DrawingAreaWidth = 799;
    ws.settings.DrawingAreaHeight = 599;
  }
  // Opens a drawing on a file device writing to name in the scratch directory.
  void Open(int device, const std::string& name) {
    ui.QueueFile(dir.File(name));
    CadOpen(ws, device);
  }
  // Records every drawing on the given device number.
  std::shared_ptr<TRecording> Record(bool polylines = false) {
    auto log = std::make_shared<TRecording>();
    ws.cad.deviceOverride = [log, polylines](const TCadTarget& w, int) {
      return std::make_unique<TRecordingDevice>(w.cad, log, polylines);
    };
    return log;
  }

  TTempDir dir;
  ScriptedUi ui;
  Workspace ws{ui};
};

// One small drawing that uses every kind of record: the golden files and
// the outside reader's audit are made from it.
inline void DrawSample(Workspace& ws) {
  CadLimits(ws, 0, 0, 160, 120);
  CadTables(ws, 2);
  CadBeginBlocks(ws);
  CadBeginBlock(ws, "MARK");
  CadSetLayer(ws, 5);
  CadLine(ws, -2, 0, 2, 0);
  CadCircle(ws, 0, 0, 1.5L);
  CadEndBlock(ws);
  CadEndBlocks(ws);
  CadBeginEntities(ws);
  CadSetLayer(ws, 1);
  CadLine(ws, 10, 20, 150, 20);
  CadSetLayer(ws, 5);
  CadRectangle(ws, 20, 10, 60, 30);
  CadArc(ws, 80, 20, 0, 90, 10);
  CadArc(ws, 80, 20, 0, 360, 5);
  CadCircle(ws, 100, 20, 7.25L);
  CadSolid(ws, 110, 10, 120, 10, 110, 15, 120, 15);
  CadSetLayer(ws, 19);
  CadSetTextStyle(ws, 2, 0, 3.5L, 2.5L);
  CadText(ws, "Arbre", 10, 100);
  CadSetTextStyle(ws, 2, 90, 2.5L, 0);
  CadText(ws, "x", 12, 90);
  CadInsert(ws, "MARK", 130, 60, 45, 2, 2);
  CadSetLayer(ws, 2);
  CadBeginPolyline(ws, 0);
  CadVertex(ws, 20, 60, 0);
  CadVertex(ws, 40, 60, 3.14159265358979323846L / 2);
  CadVertex(ws, 50, 70, 0);
  CadEndPolyline(ws);
  CadSetLayer(ws, 3);
  CadDimH(ws, "40", "+0.1", "-0.1", 20, 30, 60, 30, 45);
  CadMoveTo3D(ws, 0, 0, 0);
  CadLineTo3D(ws, 10, 10, 10);
  CadEndBlocks(ws);
  CadClose(ws);
}

}  // namespace zod9::test

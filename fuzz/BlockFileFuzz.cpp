// Any bytes as a screen block file, inserted on a screen drawing: read
// back through every nesting level without a crash, a sanitizer report or
// a hang, never touching a file outside the run's block directory, and
// leaving the layer and text style of the drawing as they were.

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "FuzzScratch.h"
#include "cad/BlockReader.h"
#include "cad/CadDrawing.h"
#include "cad/CadPrimitives.h"
#include "cad/CadState.h"
#include "platform/ScriptedUi.h"
#include "shell/Workspace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zod9;
  const std::string dir = zod9::fuzz::ScratchDirectory();
  ScriptedUi ui;
  {
    Workspace ws(ui);
    ws.settings.TempDir = dir;
    ws.settings.DrawingAreaWidth = 640;
    ws.settings.DrawingAreaHeight = 480;
    CadOpen(ws, cdScreen);
    CadLimits(ws, 0, 0, 160, 120);
    CadBeginBlocks(ws);
    CadEndBlocks(ws);
    CadBeginEntities(ws);
    CadSetLayer(ws, 3);
    CadSetTextStyle(ws, 2, 15, 2.5L, 1.8L);
    // The input is the block "F" and also "G", so that it can insert
    // itself and another block.
    for (const char* name : {"F", "G"}) {
      const std::string path = OwnBlockFilePath(ws, name);
      if (path.empty() || !zod9::fuzz::WriteInput(path, data, size)) return 0;
    }
    CadInsert(ws, "F", 10, 20, 30, 2, 0.5L);
    if (ws.cad.CurLayerNo != 3 || ws.cad.TextHeight != 2.5L || ws.cad.TextAngle != 15) {
      std::abort();
    }
    ws.messages.AbortFlag = false;
    CadEndBlocks(ws);
    CadClose(ws);
  }
  // The workspace took its block directory with it; nothing else is left.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    (void)entry;
    std::abort();
  }
  return 0;
}

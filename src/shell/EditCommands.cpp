#include "shell/EditCommands.h"

#include "calc/Calculate.h"
#include "model/GeometryTable.h"
#include "model/LoadEditors.h"
#include "model/MassEditor.h"
#include "model/NotchZoneEditor.h"
#include "model/SectionEditor.h"
#include "shell/MainMenu.h"
#include "shell/Workspace.h"

namespace zod9 {

void RunInputEditor(Workspace& ws, const TMenuItem& item) {
  switch (item.command) {
    case TCommand::EditGeometry:
      EditSections(ws);
      break;
    case TCommand::EditGeometryTable:
      EditGeometryTable(ws);
      if (!ws.messages.AbortFlag) Calculate(ws);
      break;
    case TCommand::EditLoadList:
      EditLoadList(ws, item.arg1);
      break;
    case TCommand::EditMasses:
      EditMasses(ws);
      break;
    case TCommand::EditNotchZones:
      EditNotchZones(ws);
      break;
    default:
      break;
  }
}

}  // namespace zod9

/*
 * Routes the gear-load menu commands to the gear-load definition, the spur and bevel conversions,
 * or a file import. The import checks the model first, then converts it as a spur gear when the
 * item's argument is 1 and as a bevel gear otherwise.
 */
#include "shell/GearCommands.h"

#include "messages/ErrorTexts.h"
#include "shell/Calculation.h"
#include "shell/MainMenu.h"
#include "shell/Workspace.h"
#include "shell/edit/GearLoads.h"

namespace zod9 {

namespace {

// Import EDI: a model the check finds unusable gets its messages first.
void ImportGearFile(Workspace& ws, int program) {
  CheckModel(ws);
  // A fatal check result shows the error list and aborts without converting anything.
  if (ws.messages.FatalFlag) {
    ShowErrorList(ws);
    ws.messages.AbortFlag = true;
    return;
  }
  ws.messages.AbortFlag = false;
  if (program == 1) {
    ConvertSpurGear(ws, kGearFromFile);
  } else {
    ConvertBevelGear(ws);
  }
}

}  // namespace

void RunGearCommand(Workspace& ws, const TMenuItem& item) {
  switch (item.command) {
    case TCommand::EditGearLoads:
      DefineGearLoads(ws);
      break;
    case TCommand::EditSpurGear:
      ConvertSpurGear(ws, 0);
      break;
    case TCommand::EditBevelGear:
      ConvertBevelGear(ws);
      break;
    case TCommand::ImportEdi:
      ImportGearFile(ws, item.arg1);
      break;
    default:
      break;
  }
}

}  // namespace zod9

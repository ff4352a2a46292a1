/*
 * Sends each Edit menu command to its editor. Most editors run inside RunWithInputMessages, so the
 * messages an editor raises are shown when it ends and the message list of the last calculation is
 * put back afterwards. Some commands do more after an accepted edit: the geometry table
 * recalculates and redraws, the supports dialog checks the model again, and an OK in the settings
 * dialog shows the summary sheet.
 */
#include "shell/EditCommands.h"

#include "cad/CadState.h"
#include "cad/SummarySheet.h"
#include "calc/Validation.h"
#include "messages/MessageKinds.h"
#include "messages/Messages.h"
#include "shell/Calculation.h"
#include "shell/MainCommands.h"
#include "shell/MainMenu.h"
#include "shell/Workspace.h"
#include "shell/edit/GearLoads.h"
#include "shell/edit/GeometryTable.h"
#include "shell/edit/LoadEditors.h"
#include "shell/edit/MassEditor.h"
#include "shell/edit/MaterialChoice.h"
#include "shell/edit/NotchZoneEditor.h"
#include "shell/edit/SectionEditor.h"
#include "shell/edit/SettingsDialog.h"
#include "shell/edit/SupportsDialog.h"
#include "shell/edit/TitleDialog.h"

namespace zod9 {

void RunInputEditor(Workspace& ws, const TMenuItem& item) {
  switch (item.command) {
    case TCommand::EditGeometry:
      RunWithInputMessages(ws, [&] { EditSections(ws); });
      break;
    case TCommand::EditGeometryTable:
      RunWithInputMessages(ws, [&] { EditGeometryTable(ws); });
      // Only a table edit that was not cancelled leads to a recalculation and a redraw.
      if (!ws.messages.AbortFlag) {
        Calculate(ws);
        // A drawing made from the table shows the grid before its last
        // edits: the view follows what OK stored.
        DrawResultView(ws);
      }
      break;
    case TCommand::EditLoadList:
      RunWithInputMessages(ws, [&] { EditLoadList(ws, item.arg1); });
      break;
    case TCommand::EditMasses:
      RunWithInputMessages(ws, [&] { EditMasses(ws); });
      break;
    case TCommand::EditNotchZones:
      RunWithInputMessages(ws, [&] { EditNotchZones(ws); });
      break;
    // ---- identification, material, supports, calculation settings ----
    case TCommand::EditText:
      RunWithInputMessages(ws, [&] { EditTitleBlock(ws); });
      break;
    case TCommand::EditMaterial:
      RunWithInputMessages(ws, [&] { ChooseMaterial(ws); });
      break;
    case TCommand::EditSupports:
      RunWithInputMessages(ws, [&] { EditSupports(ws); });
      if (!ws.messages.AbortFlag) CheckModel(ws);
      break;
    case TCommand::EditSettings:
      // The dialog's OK calculates; the overview of the extremes follows.
      if (EditCalcSettings(ws)) ShowSummarySheet(ws, cdScreen);
      break;
    case TCommand::EditGearLoads:
      EditGearLoadsCommand(ws);
      break;
    default:
      break;
  }
}

// Only ErrorCount is reset before the step, so messages 1 to ErrorCount afterwards are the ones
// the step added. All four saved fields are restored before anything is shown.
void RunWithInputMessages(Workspace& ws, const std::function<void()>& step) {
  TMessages& m = ws.messages;
  const int count = m.ErrorCount;
  const bool fatal = m.FatalFlag;
  const auto list = m.ErrorList;
  const auto fullTexts = m.ErrorFullText;
  m.ErrorCount = 0;
  step();
  std::string text;
  for (int i = 1; i <= m.ErrorCount; ++i)
    text += (i > 1 ? "\n" : "") + ShownMessage(m.FullError(i));
  m.ErrorCount = count;
  m.FatalFlag = fatal;
  m.ErrorList = list;
  m.ErrorFullText = fullTexts;
  // When the step added no messages, nothing is shown and AbortFlag stays as the step left it.
  if (text.empty()) return;
  // AbortFlag is saved around the message box so that, whatever showing the text does to it,
  // callers still see whether the step itself was cancelled.
  const bool abort = m.AbortFlag;
  ShowMessageText(ws, text);
  m.AbortFlag = abort;
}

void EditGearLoadsCommand(Workspace& ws) {
  DefineGearLoads(ws);
}

}  // namespace zod9

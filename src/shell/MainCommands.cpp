#include "shell/MainCommands.h"

#include <cmath>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "cad/CadState.h"
#include "cad/FrequencyResponse.h"
#include "cad/ManufacturingDrawing.h"
#include "cad/ResultDiagrams.h"
#include "cad/Schema.h"
#include "cad/ShaftDrawing.h"
#include "cad/SummarySheet.h"
#include "cad/View3D.h"
#include "calc/Validation.h"
#include "config/Configuration.h"
#include "drawingdoc/DocumentationDialogs.h"
#include "messages/ErrorTexts.h"
#include "messages/Messages.h"
#include "model/DataFileReader.h"
#include "report/CalculationReport.h"
#include "report/ErrorReport.h"
#include "report/InputListing.h"
#include "report/ResultTables.h"
#include "report/ValuesAtPosition.h"
#include "shell/Calculation.h"
#include "shell/CatalogueViewers.h"
#include "shell/CurrentFile.h"
#include "shell/DataFiles.h"
#include "shell/EditCommands.h"
#include "shell/GearCommands.h"
#include "shell/GuidedInput.h"
#include "shell/HelpImages.h"
#include "shell/DocumentFile.h"
#include "shell/ImportDxfCommand.h"
#include "shell/ImportSolidCommand.h"
#include "shell/LanguageSwitch.h"
#include "shell/OpenTableCommand.h"
#include "shell/OperatingData.h"
#include "shell/ParameterStudy.h"
#include "shell/edit/DutyCycleEditor.h"
#include "shell/RecentFiles.h"
#include "shell/ReportInputs.h"
#include "shell/SheetCommands.h"
#include "shell/StartUp.h"
#include "shell/Workspace.h"
#include "shell/edit/GeometrySheet.h"

namespace zod9 {

namespace {

using C = TCommand;

// The shaft drawing on the screen carries coordinate and incremental dimensions.
constexpr int kScreenDimensionMode = 3;
// The manufacturing drawing on the screen is dimensioned from x min to x max.
constexpr int kProductionScreenMode = 6;

void StartWithDefaultProgram(Workspace& ws, const std::string& target) {
  const Ui::TStartResult started = ws.ui.StartProgram("xdg-open", {target}, {});
  if (started.status != Ui::TStartStatus::Started)
    ShowError(ws, "xdg-open " + target + Oem(Tr(" not started")));
}

// The program has no web address of its own yet: its page is the README
// shipped beside it.
void ShowProgramPage(Workspace& ws) {
  // Installed, it is shipped with the data.
  std::string path = DirWithSlash(ws.settings.ProgramDir) + "README.md";
  if (!FileExists(path) && FileExists(ShippedDataDir(ws.settings) + "README.md"))
    path = ShippedDataDir(ws.settings) + "README.md";
  if (!FileExists(path)) {
    ShowError(ws, path + Oem(Tr(" introuvable")));
    return;
  }
  StartWithDefaultProgram(ws, path);
}

// Commands after which the model may differ from its file.
bool ChangesModel(C command) {
  switch (command) {
    case C::FileNew:
    case C::FileGuided:
    case C::EditBearings:
    case C::EditDutyCycle:
    case C::EditReset:
    case C::EditGeometry:
    case C::EditGeometryTable:
    case C::EditLoadList:
    case C::EditMasses:
    case C::EditNotchZones:
    case C::EditGearLoads:
    case C::EditSpurGear:
    case C::EditBevelGear:
    case C::ImportEdi:
    case C::ImportDxf:
    case C::ImportSolid:
    case C::EditText:
    case C::EditMaterial:
    case C::EditSupports:
    case C::EditSettings:
    case C::EditGeometrySheet:
    case C::SheetImport:
      return true;
    default:
      return false;
  }
}

}  // namespace

void NewModel(Workspace& ws) {
  SaveQuestion(ws);
  if (ws.messages.AbortFlag) return;
  // Nothing of the previous model, its documentation or its results survives:
  // the template is read over an empty model.
  ws.model = TShaftModel{};
  ws.results = TShaftResults{};
  ClearDocumentation(ws.documentation, ws.settings);
  ClearErrors(ws);
  ReadStartTemplate(ws);
  ws.messages.AbortFlag = false;
  ws.shell.currentFileName.clear();
  ws.shell.openedFromCommandLine = false;
  ws.cad.window.list.Clear();
  ++ws.cad.window.repaintRequests;
  // The screen empties now, not after the guided input that follows.
  if (ws.ui.onDrawingChanged) ws.ui.onDrawingChanged();
  ws.model.ResultsValid = false;
  ws.model.Modified = true;
  UpdateWindowTitle(ws);
}

bool OpenModel(Workspace& ws) {
  SaveQuestion(ws);
  if (ws.messages.AbortFlag) return false;
  TFileDialogRequest request;
  request.directory = ws.shell.fileDirectory;
  request.filter = std::string("*.") + kDataExtension + "|*." + kDataExtension;
  const std::optional<std::string> chosen = ws.ui.OpenFileDialog(request);
  if (!chosen || chosen->empty()) {
    ws.messages.AbortFlag = true;
    return false;
  }
  // The reader keeps the current model when the file cannot be read, so
  // the name changes only after a good read.
  UndoDerivedLoads(ws.model);
  if (!ReadDataFile(ws, *chosen)) {
    ws.messages.AbortFlag = true;
    return false;
  }
  ws.shell.currentFileName = BaseNameOf(*chosen);
  ws.shell.fileDirectory = DirectoryOf(*chosen);
  ws.shell.openedFromCommandLine = false;
  ws.model.Modified = false;
  AddCurrentToRecent(ws);
  UpdateWindowTitle(ws);
  return true;
}

bool SaveModel(Workspace& ws) {
  ws.shell.confirmOverwrite = false;
  const bool stored = StoreUnderName(ws, ws.shell.currentFileName);
  ws.shell.confirmOverwrite = true;
  if (!stored) return false;
  ws.model.Modified = false;
  UpdateWindowTitle(ws);
  return true;
}

bool SaveModelAs(Workspace& ws) {
  if (!StoreUnderName(ws, {})) return false;
  ws.model.Modified = false;
  AddCurrentToRecent(ws);
  UpdateWindowTitle(ws);
  return true;
}

// Every text follows at once: the menus, the title, the status line and
// the views drawn from now on; dialogs at their next opening.
void SwitchMenuLanguage(Workspace& ws, int code) {
  if (!MenuLanguageOffered(code)) return;
  ws.settings.MenuLanguage = code;
  ApplyLanguage(ws);
  UpdateWindowTitle(ws);
}

void StartDocument(Workspace& ws, int n) {
  if (n < 1 || n > kDocumentLinkCount || n > ws.documentation.links.count) return;
  const TDocumentLink& link = ws.documentation.links[n];
  const std::string program = ToDisplayText(ws.settings, TrimBlanks(link.program));
  const std::string file = ToDisplayText(ws.settings, TrimBlanks(link.file));
  if (program.empty()) {
    ShowError(ws, Oem(Tr("Document")) + " " + std::to_string(n) + " ?");
    return;
  }
  ws.ui.SetWaitCursor(true);
  std::vector<std::string> arguments;
  if (!file.empty()) arguments.push_back(file);
  const Ui::TStartResult started = ws.ui.StartProgram(program, arguments, {});
  ws.ui.SetWaitCursor(false);
  // Said aloud: a link that starts nothing would otherwise look like a click that was lost.
  if (started.status != Ui::TStartStatus::Started) ShowError(ws, program + Oem(Tr(" not started")));
}

TResultView ConfiguredResultView(const TSettings& settings) {
  switch (settings.ResultView) {
    case 1:
      return TResultView::Schema;
    case 2:
      return TResultView::Overview;
    case 3:
      return TResultView::Production;
    case 4:
      return TResultView::Diagram;
    case 5:
      return TResultView::Shaft;
    default:
      return TResultView::Default;
  }
}

namespace {

bool HasPicture(const TShaftModel& m) {
  return m.SectionCount > 0 && m.TotalLength > 0 && std::isfinite(m.TotalLength);
}

// Results for a view the user did not ask for by name: a calculation that
// fails or is refused gives no view and no list dialog.
bool ResultsWithoutAsking(Workspace& ws) {
  if (ws.messages.FatalFlag) return false;
  if (!ws.model.ResultsValid) Calculate(ws, false);
  return !ws.messages.FatalFlag && ws.model.ResultsValid;
}

// Draws a view on the screen without boxes; a model without a picture
// empties the screen, so no earlier shaft stays drawn.
template <typename Draw>
bool DrawQuietly(Workspace& ws, Draw draw) {
  const int before = ws.cad.window.repaintRequests;
  const bool showErrors = ws.messages.ShowErrorBoxes;
  const bool abort = ws.messages.AbortFlag;
  ws.messages.ShowErrorBoxes = false;
  if (HasPicture(ws.model)) {
    draw();
  } else {
    ws.cad.window.list.Clear();
    ++ws.cad.window.repaintRequests;
  }
  ws.messages.ShowErrorBoxes = showErrors;
  ws.messages.AbortFlag = abort;
  return ws.cad.window.repaintRequests != before;
}

void DrawConfiguredView(Workspace& ws, TResultView view) {
  const int before = ws.cad.window.repaintRequests;
  switch (view) {
    case TResultView::Schema:
      DrawSchema(ws, cdScreen);
      break;
    case TResultView::Overview:
      if (ResultsWithoutAsking(ws)) ShowSummarySheet(ws, cdScreen);
      break;
    case TResultView::Production:
      if (!ws.messages.FatalFlag) {
        DrawManufacturingDrawing(ws, cdScreen, kProductionScreenMode);
      }
      break;
    case TResultView::Diagram:
      if (ResultsWithoutAsking(ws)) {
        DrawResultDiagramDirect(ws, ws.shell.lastDiagramKind, ws.shell.lastDiagramPlane);
      }
      break;
    case TResultView::Default:
    case TResultView::Shaft:
      break;
  }
  // The shaft drawing is the default view, and stands in for a view that
  // cannot be drawn (no results, a fatal check).
  if (ws.cad.window.repaintRequests == before) {
    ws.messages.AbortFlag = false;
    DrawShaft(ws, cdScreen, kDrawShaftWithBearingsOnScreen, kScreenDimensionMode);
  }
}

// The schema that follows the gear-load commands and the reset.
void ShowSchemaView(Workspace& ws) {
  if (ws.messages.AbortFlag) return;
  DrawQuietly(ws, [&ws] { DrawSchema(ws, cdScreen); });
}

}  // namespace

bool DrawResultView(Workspace& ws) {
  const TResultView view = ConfiguredResultView(ws.settings);
  return DrawQuietly(ws, [&ws, view] { DrawConfiguredView(ws, view); });
}

void RefreshAfterCommand(Workspace& ws, bool commandDrew) {
  const bool abort = ws.messages.AbortFlag;
  if (ws.messages.ErrorCount == 0) CheckModel(ws);
  if (!commandDrew) DrawResultView(ws);
  ws.messages.AbortFlag = abort;
}

TCommandOutcome RunMenuCommand(Workspace& ws, const TMenuItem& item) {
  TCommandOutcome outcome;
  if (!item.available) return outcome;
  outcome.ran = true;
  ws.messages.AbortFlag = false;
  const int repaintsBefore = ws.cad.window.repaintRequests;
  bool viewAfterwards = false;

  switch (item.command) {
    case C::FileNew:
      NewModel(ws);
      viewAfterwards = true;
      break;
    case C::FileGuided:
      NewModel(ws);
      if (!ws.messages.AbortFlag) RunGuidedInput(ws);
      // What the steps drew on the way (the emptied screen, the material's
      // data sheet) gives way to the result view of the new model.
      viewAfterwards = true;
      break;
    case C::FileOpen:
      OpenModel(ws);
      break;
    case C::FileOpenTable:
      OpenModelFromTable(ws);
      break;
    case C::FileSave:
      SaveModel(ws);
      break;
    case C::FileSaveAs:
      SaveModelAs(ws);
      break;
    case C::ImportDxf:
      ImportDxfCommand(ws);
      break;
    case C::ImportSolid:
      ImportSolidCommand(ws);
      break;
    case C::ExportDxf:
      DrawShaft(ws, cdDxf, kDrawShaft, 0);
      break;
    case C::DiagramStudy:
      RunParameterStudyCommand(ws);
      break;
    case C::Document:
      RunDocumentCommand(ws);
      break;
    case C::Recent:
      OpenRecentFile(ws, item.arg1);
      break;
    case C::EditBearings:
      BearingMenu(ws);
      break;
    case C::EditDutyCycle:
      // Cancelled or unchanged: the model is as it was.
      if (!EditDutyCycle(ws)) ws.messages.AbortFlag = true;
      break;
    case C::EditGeometry:
    case C::EditGeometryTable:
    case C::EditLoadList:
    case C::EditMasses:
    case C::EditNotchZones:
    case C::EditText:
    case C::EditMaterial:
    case C::EditSupports:
    case C::EditSettings:
      RunInputEditor(ws, item);
      break;
    case C::EditGearLoads:
      RunGearCommand(ws, item);
      break;
    case C::EditSpurGear:
    case C::EditBevelGear:
    case C::ImportEdi:
      RunGearCommand(ws, item);
      ShowSchemaView(ws);
      break;
    case C::EditInfo:
      WriteInputListing(ws, ws.model);
      break;
    case C::EditReset:
      ResetChoice(ws);
      ShowSchemaView(ws);
      break;
    case C::ViewReport:
      if (ResultsForOutput(ws)) WriteCalculationReport(ws, CalculationReportInput(ws), 0);
      break;
    case C::ViewShaft:
      DrawShaft(ws, cdScreen, kDrawShaftWithBearingsOnScreen, kScreenDimensionMode);
      break;
    case C::ViewPosition:
      if (ResultsForOutput(ws)) WriteValuesAtPosition(ws, ValuesAtPositionInput(ws));
      break;
    case C::ViewErrors:
      WriteErrorReport(ws);
      break;
    case C::DiagramExport:
      if (ResultsForOutput(ws)) WriteResultTables(ws, ws.model, ws.results);
      break;
    case C::Diagram:
      ShowResultDiagram(ws, item.arg1, item.arg2);
      if (!ws.messages.AbortFlag) {
        ws.shell.lastDiagramKind = item.arg1;
        ws.shell.lastDiagramPlane = item.arg2;
      }
      break;
    case C::CadDiagrams:
      ChooseResultDiagrams(ws);
      break;
    case C::ViewQuick:
      ShowSummarySheet(ws, cdScreen);
      break;
    case C::CadQuick:
      ShowSummarySheet(ws, 0);
      break;
    case C::ViewFrequency:
      DrawFrequencyResponse(ws, cdScreen);
      break;
    case C::CadFrequency:
      DrawFrequencyResponse(ws, 0);
      break;
    case C::CadShaft:
    case C::CadBearing:
    case C::CadShaftWithBearings:
      DrawShaft(ws, 0, item.arg1, item.arg2);
      break;
    case C::View3D:
      DrawShaft3D(ws, cdScreen);
      break;
    case C::Cad3D:
      DrawShaft3D(ws, 0);
      break;
    case C::ViewBearingTable:
      ViewBearingTable(ws, item.arg1);
      break;
    case C::ViewGrooveTable:
      ViewGrooveTable(ws);
      break;
    case C::ViewMaterialTable:
      ViewMaterialTable(ws, item.arg1);
      break;
    case C::StartDocument:
      StartDocument(ws, item.arg1);
      break;
    // Schema, manufacturing drawing and documentation.
    case C::ViewSchema:
      DrawSchema(ws, cdScreen);
      break;
    case C::CadSchema:
      DrawSchema(ws, 0);
      break;
    case C::ViewProduction:
      DrawManufacturingDrawing(ws, cdScreen, kProductionScreenMode);
      break;
    case C::CadProduction:
      DrawManufacturingDrawing(ws, 0, kAskDimensionMode);
      break;
    case C::DrawingInformation:
      EditDrawingInformation(ws, ws.settings, ws.documentation, ws.model);
      break;
    case C::ChangeMenu:
      ChangeMenu(ws, ws.documentation, ws.model, item.arg1);
      break;
    case C::DocumentSetup:
      DocumentSetup(ws, ws.documentation, ws.model);
      break;
    case C::HelpErrorTexts:
      ShowErrorList(ws);
      break;
    case C::HelpImages:
      ShowHelpImageCatalogue(ws);
      break;
    case C::Language:
      SwitchMenuLanguage(ws, item.arg1);
      outcome.captionsChanged = true;
      break;
    case C::HelpWeb:
      ShowProgramPage(ws);
      break;
    // The spreadsheet exchange.
    case C::EditGeometrySheet:
      EditGeometrySheet(ws);
      if (!ws.messages.AbortFlag) Calculate(ws);
      break;
    case C::SheetStart:
      StartSheet(ws);
      break;
    case C::SheetExport:
      ExportSheet(ws);
      break;
    case C::SheetImport:
      ImportSheet(ws);
      break;
    case C::SheetPrintout:
      PrintoutSheet(ws);
      break;
    case C::SheetDiagram:
      DiagramSheet(ws);
      break;
    default:
      // Commands the window runs itself (exit, configuration, settings, about).
      outcome.ran = false;
      return outcome;
  }
  if (!ws.messages.AbortFlag && ChangesModel(item.command)) ws.model.Modified = true;
  outcome.drew = ws.cad.window.repaintRequests != repaintsBefore;
  RefreshAfterCommand(ws, outcome.drew && !viewAfterwards);
  outcome.drew = outcome.drew || ws.cad.window.repaintRequests != repaintsBefore;
  return outcome;
}

}  // namespace zod9

#pragma once
// The menu of the main window as data: every item with its name, its
// built-in caption, its shortcut, the command it runs, whether this build
// can run it, and the rules that enable it. The window builds its menu bar
// from this tree and asks the engine for captions and states after every
// command, so the rules are the same with or without a window.

#include <string>
#include <vector>

namespace zod9 {

struct Workspace;

enum class TCommand {
  None,  // submenus and separators
  // File
  FileNew,
  FileGuided,  // a new model through the guided input
  FileOpen,
  FileOpenTable,
  FileSave,
  FileSaveAs,
  ImportEdi,
  ImportDxf,
  ImportSolid,
  ExportDxf,
  Print,
  Document,  // the calculation document, PDF or HTML
  Config,
  Recent,
  Exit,
  // Edit
  EditUndo,  // the window's undo and redo
  EditRedo,
  EditText,
  EditGeometry,
  EditGeometryTable,
  EditGeometrySheet,
  EditMaterial,
  EditSupports,
  EditLoadList,
  EditGearLoads,
  EditMasses,
  EditNotchZones,
  EditSpurGear,
  EditBevelGear,
  EditSettings,
  EditBearings,
  EditDutyCycle,  // the duty cycle's load cases
  EditInfo,
  EditReset,
  // View
  ViewReport,
  View3D,
  ViewSchema,
  ViewShaft,
  ViewProduction,
  ViewQuick,
  ViewPosition,
  ViewFrequency,
  ViewErrors,
  // The window's docks and the loads drawn over the shaft (toggles).
  ViewModelDock,
  ViewResultsDock,
  ViewLoadSymbols,
  // Diagram
  Diagram,
  DiagramExport,
  DiagramPrintAll,
  DiagramStudy,  // the parameter study
  // CAD
  CadShaft,
  CadProduction,
  CadBearing,
  CadShaftWithBearings,
  CadDiagrams,
  CadQuick,
  CadSchema,
  Cad3D,
  CadFrequency,
  CadSettings,
  // Database
  ViewBearingTable,
  ViewGrooveTable,
  ViewMaterialTable,
  // Documentation
  DrawingInformation,
  ChangeMenu,
  StartDocument,
  DocumentSetup,
  // Help
  HelpImages,
  HelpErrorTexts,
  Language,
  HelpWeb,
  HelpMail,
  About,
  // Spreadsheet
  SheetStart,
  SheetExport,
  SheetImport,
  SheetPrintout,
  SheetDiagram,
};

struct TMenuItem {
  std::string name;      // "mi_..."
  std::string caption;   // built-in caption (UTF-8, with "&" mnemonics)
  std::string shortcut;  // "Ctrl+N", "Shift+F1", ...
  TCommand command = TCommand::None;
  int arg1 = 0;  // recent entry, curve code, kind, table code, language code, ...
  int arg2 = 0;  // plane code, dimensioning mode, ...
  bool separator = false;
  bool hidden = false;    // built in but never shown
  bool available = true;  // false: its function is not part of this build yet
  std::vector<TMenuItem> children;

  bool IsSubmenu() const { return !children.empty(); }
};

// The whole menu bar: File, Edit, View, Diagram, CAD, Database,
// Documentation, Help and the spreadsheet menu.
const std::vector<TMenuItem>& MainMenu();
// The item of that name anywhere in the tree, or nullptr.
const TMenuItem* FindMenuItem(const std::string& name);

// Menu languages offered: 0 built-in, 1 German, 2 English, 3 French, 8 Korean.
inline constexpr int kMenuLanguages[] = {1, 2, 3, 8};
bool MenuLanguageOffered(int code);

// The caption of an item in the configured menu language (built-in for 0
// or a language without a table), before the state of the program is
// applied (recent files, message count).
std::string MenuCaption(const TMenuItem& item, int language);

// What the window shows of one item now.
struct TMenuState {
  std::string caption;
  bool visible = true;
  bool enabled = true;
  std::string toolTip;  // why a disabled item cannot be used
};

// Captions, visibility and enable rules from the workspace: the recent
// files and their separator, the message count, the DIN 743 and dynamic
// deflection diagrams, the spreadsheet transfers.
// The caption table the menus are shown in (a code of kMenuLanguages).
int MenuCaptionLanguage(const Workspace& ws);
TMenuState MenuItemState(const Workspace& ws, const TMenuItem& item);

inline constexpr const char* kNotAvailableYet = "Not available yet in this version";

}  // namespace zod9

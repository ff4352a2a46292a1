#include "shell/MainMenu.h"

#include "base/Translation.h"
#include "config/Configuration.h"
#include "messages/Messages.h"
#include "shell/MenuCaptions.h"
#include "shell/RecentFiles.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

using C = TCommand;

TMenuItem Item(std::string name, std::string caption, C command, int arg1 = 0, int arg2 = 0) {
  TMenuItem item;
  item.name = std::move(name);
  item.caption = std::move(caption);
  item.command = command;
  item.arg1 = arg1;
  item.arg2 = arg2;
  return item;
}

TMenuItem Hidden(TMenuItem item) {
  item.hidden = true;
  return item;
}

TMenuItem Keyed(TMenuItem item, std::string shortcut) {
  item.shortcut = std::move(shortcut);
  return item;
}

TMenuItem Separator(std::string name = {}) {
  TMenuItem item;
  item.name = std::move(name);
  item.separator = true;
  return item;
}

TMenuItem Submenu(std::string name, std::string caption, std::vector<TMenuItem> children) {
  TMenuItem item;
  item.name = std::move(name);
  item.caption = std::move(caption);
  item.children = std::move(children);
  return item;
}

TMenuItem FileMenu() {
  std::vector<TMenuItem> items = {
      Keyed(Item("mi_fileNew", "&New", C::FileNew), "Ctrl+N"),
      Item("mi_fileGuided", "New with &guided input...", C::FileGuided),
      Keyed(Item("mi_fileOpen", "&Open...", C::FileOpen), "Ctrl+O"),
      Item("mi_fileOpenTable", "Opentable", C::FileOpenTable),
      Keyed(Item("mi_fileSave", "&Save", C::FileSave), "Ctrl+S"),
      Item("mi_fileSaveAs", "Save &As...", C::FileSaveAs),
      Separator(),
      Item("mi_fileEdi1", "Import EDI PYR1+", C::ImportEdi, 1),
      Item("mi_fileEdi2", "Import EDI PYR2", C::ImportEdi, 2),
      Hidden(Item("mi_fileEdi6", "Import EDI PYR6", C::ImportEdi, 6)),
      Item("mi_fileImportDxf", "Im&port Dxf", C::ImportDxf),
      Item("mi_fileImportSolid", "Import STEP/IGES...", C::ImportSolid),
      Item("mi_fileExportDxf", "E&xport Dxf", C::ExportDxf),
      Separator(),
      Keyed(Item("mi_filePrint", "&Print", C::Print), "Ctrl+P"),
      Item("mi_fileDocument", "Calculation &document...", C::Document),
      Item("mi_fileConfig", "Config", C::Config),
      Separator(),
  };
  for (int k = 1; k <= kRecentFileCount; ++k) {
    items.push_back(
        Keyed(Item("mi_fileRecent" + std::to_string(k), std::to_string(k), C::Recent, k),
              "Shift+F" + std::to_string(k)));
  }
  items.push_back(Separator("mi_fileSepExit"));
  items.push_back(Item("mi_fileExit", "E&xit", C::Exit));
  return Submenu("mi_file", "&File", std::move(items));
}

TMenuItem EditMenu() {
  return Submenu("mi_edit", "&Edit",
                 {Keyed(Item("mi_editUndo", "&Undo", C::EditUndo), "Ctrl+Z"),
                  Keyed(Item("mi_editRedo", "&Redo", C::EditRedo), "Ctrl+Shift+Z"),
                  Separator(),
                  Item("mi_edittext", "text", C::EditText),
                  Submenu("mi_editwelle", "welle",
                          {Item("mi_editwelleStandard", "Standard", C::EditGeometry),
                           Item("mi_editwelleTable", "table", C::EditGeometryTable),
                           Item("mi_editwelleexcel", "excel", C::EditGeometrySheet)}),
                  Item("mi_editwerkstoff", "werkstoff", C::EditMaterial),
                  Item("mi_editlagerung", "lagerung", C::EditSupports),
                  Separator(),
                  Item("mi_editeinzelkraft", "einzelkraft", C::EditLoadList, 1),
                  Item("mi_editstreckenlast", "streckenlast", C::EditLoadList, 2),
                  Item("mi_editbiegemoment", "biegemoment", C::EditLoadList, 3),
                  Item("mi_editdrehmoment", "drehmoment", C::EditLoadList, 4),
                  Item("mi_editaxialkraft", "axialkraft", C::EditLoadList, 5),
                  Item("mi_editkomplex", "komplexe last", C::EditGearLoads),
                  Item("mi_editmasse", "masse", C::EditMasses),
                  Item("mi_editkerbzone", "kerbzone", C::EditNotchZones),
                  Separator(),
                  Item("mi_editstirnrad", "stirnradlast berechnen PYR1+", C::EditSpurGear),
                  Hidden(Item("mi_editkegelrad", "Kegelrad", C::EditBevelGear)),
                  Separator(),
                  Item("mi_editberechnung", "berechnung", C::EditSettings),
                  Item("mi_editwaelzlager", "waelzlager", C::EditBearings),
                  Item("mi_editdutycycle", "Duty cycle...", C::EditDutyCycle),
                  Hidden(Item("mi_editinfo", "info", C::EditInfo)),
                  Item("mi_editruecksetzen", "ruecksetzen", C::EditReset)});
}

TMenuItem ViewMenu() {
  return Submenu(
      "mi_view", "&View",
      {Item("mi_viewStandard", "Standard", C::ViewReport), Item("mi_view3D", "3D", C::View3D),
       Item("mi_viewschema", "schema", C::ViewSchema),
       Item("mi_viewwelle", "wellenzeichnung", C::ViewShaft),
       Item("mi_viewfertigung", "Fertigungsz", C::ViewProduction),
       Item("mi_viewquick", "quick", C::ViewQuick),
       Item("mi_viewposition", "position", C::ViewPosition),
       Item("mi_viewfrequenz", "uebertragungsfunktion", C::ViewFrequency), Separator(),
       Item("mi_viewerrors", "Error Messages", C::ViewErrors), Separator(),
       Item("mi_viewModelDock", "Model", C::ViewModelDock),
       Item("mi_viewResultsDock", "Results", C::ViewResultsDock),
       Item("mi_viewLoadSymbols", "Loads on the drawing", C::ViewLoadSymbols)});
}

// A diagram item: a submenu of planes when the curve has all four,
// otherwise a command in the plane x-y.
// The plane items are named "mi_diag" + the curve's short name + the planes.
TMenuItem DiagramItem(const std::string& name, const std::string& caption, int curve,
                      bool allPlanes, const std::string& leaf = {}, const char* all = "xyxzxyz") {
  if (!allPlanes) return Item(name, caption, C::Diagram, curve, 1);
  const std::string prefix = "mi_diag" + leaf;
  return Submenu(name, caption,
                 {Item(prefix + "xy", "x-y", C::Diagram, curve, 1),
                  Item(prefix + "xz", "x-z", C::Diagram, curve, 2),
                  Item(prefix + "xyz", "x-yz", C::Diagram, curve, 3),
                  Item(prefix + all, "x-y, x-z, x-yz", C::Diagram, curve, 4)});
}

TMenuItem DiagramMenu() {
  return Submenu("mi_diag", "&Diagram",
                 {DiagramItem("mi_diagq", "querkraft", 1, true, "fq", "xyzyz"),
                  DiagramItem("mi_diagmb", "biegemoment", 2, true, "mb"),
                  DiagramItem("mi_diagbl", "biegelinie", 3, true, "w2"),
                  DiagramItem("mi_diagbw", "biegewinkel", 4, true, "w1"),
                  DiagramItem("mi_diagsb", "biegespannung", 5, true, "sigb"),
                  DiagramItem("mi_diagtau", "schubspannung", 6, false),
                  DiagramItem("mi_diagzd", "zug/druck", 7, false),
                  DiagramItem("mi_diagsv", "vergleichsspannung", 8, true, "sigv"),
                  DiagramItem("mi_diagphi", "verdrehung", 9, false),
                  DiagramItem("mi_diagmt", "drehmomentverlauf", 10, false),
                  DiagramItem("mi_diagdyn", "dynamische biegelinie", 11, false),
                  Separator(),
                  DiagramItem("mi_diagzul1", "zul. Zugspannung DIN 743", 12, false),
                  DiagramItem("mi_diagzul2", "zul.Biegesp. DIN 743", 13, false),
                  DiagramItem("mi_diagzul3", "zul. Schubsp. DIN 743", 14, false),
                  DiagramItem("mi_diagsd", "Sicherheit Dauerbruch", 15, false),
                  DiagramItem("mi_diagsf", "Sicherheit Fliessen", 16, false),
                  Separator(),
                  Item("mi_diagexport", "export", C::DiagramExport),
                  Item("mi_diagprintall", "Print All", C::DiagramPrintAll),
                  Item("mi_diagstudy", "Parameter study...", C::DiagramStudy)});
}

TMenuItem CadMenu() {
  return Submenu(
      "mi_cad", "&CAD",
      {Item("mi_cadwelle", "welle", C::CadShaft, 1, 0),
       Item("mi_cadwellebem", "welle,bemaßt", C::CadShaft, 1, -1),
       Item("mi_cadfertigung", "Fertigungsz", C::CadProduction), Separator(),
       Item("mi_cadalager", "a-lager", C::CadBearing, 2),
       Item("mi_cadblager", "b-lager", C::CadBearing, 3),
       Item("mi_cadclager", "c-lager", C::CadBearing, 4),
       Item("mi_caddlager", "d-lager", C::CadBearing, 5),
       Item("mi_cadelager", "e-lager", C::CadBearing, 6),
       Item("mi_cadwellelager", "welle mit lagern", C::CadShaftWithBearings, 10), Separator(),
       Item("mi_caddiagramme", "diagramme...", C::CadDiagrams),
       Item("mi_cadquick", "quick", C::CadQuick), Item("mi_cadschema", "schema", C::CadSchema),
       Item("mi_cad3D", "3D", C::Cad3D), Item("mi_cadfrequenz", "frequenzgang", C::CadFrequency),
       Separator(), Item("mi_cadeinstellung", "einstellung", C::CadSettings)});
}

TMenuItem DatabaseMenu() {
  return Submenu("mi_db", "Data&base",
                 {Item("mi_dbrillenkugel", "rillenkugellager", C::ViewBearingTable, 1),
                  Item("mi_dbpendelkugel", "pendelkugellager", C::ViewBearingTable, 2),
                  Item("mi_dbnadelhuelse", "nadelhuelse", C::ViewBearingTable, 3),
                  Item("mi_dbnadellager", "nadellager", C::ViewBearingTable, 4),
                  Item("mi_dbzyrola", "zyrola", C::ViewBearingTable, 5),
                  Item("mi_dbkerola", "kerola", C::ViewBearingTable, 6),
                  Item("mi_dbperola", "perola", C::ViewBearingTable, 7),
                  Item("mi_dbschraekula", "schraekula", C::ViewBearingTable, 8), Separator(),
                  Item("mi_dbnut", "nut din471", C::ViewGrooveTable), Separator(),
                  Item("mi_dbax9wst", "&AX9WST", C::ViewMaterialTable, 1),
                  Item("mi_dbrux3dyn", "RUX3&DYN", C::ViewMaterialTable, 2),
                  Item("mi_dbrux3base", "RUX3&BASE", C::ViewMaterialTable, 3),
                  Item("mi_dbmat743", "MAT_743", C::ViewMaterialTable, 4)});
}

TMenuItem DocumentationMenu() {
  std::vector<TMenuItem> items = {
      Item("mi_dokuinfo", "Drawing Information", C::DrawingInformation),
      Separator(),
      Item("mi_dokushow", "Show Changes", C::ChangeMenu, 4),
      Item("mi_dokuprint", "Print Changes", C::ChangeMenu, 5),
      Item("mi_dokunew", "New Change", C::ChangeMenu, 1),
      Item("mi_dokumodify", "Modify Changes", C::ChangeMenu, 2),
      Item("mi_dokudelete", "Delete Change", C::ChangeMenu, 3),
      Separator(),
  };
  for (int n = 1; n <= 5; ++n) {
    items.push_back(
        Item("mi_doku" + std::to_string(n), "Document " + std::to_string(n), C::StartDocument, n));
  }
  items.push_back(Separator());
  items.push_back(Item("mi_dokusetup", "Document Setup", C::DocumentSetup));
  return Submenu("mi_doku", "D&ocumentation", std::move(items));
}

TMenuItem HelpMenu() {
  return Submenu("mi_help", "&Help",
                 {Item("mi_helpimages", "Help Images", C::HelpImages),
                  Item("mi_helperrors", "Error Messages", C::HelpErrorTexts),
                  Submenu("mi_helplanguage", "Language",
                          {Item("mi_langde", "Deutsch", C::Language, 1),
                           Item("mi_langen", "English", C::Language, 2),
                           Item("mi_langfr", "Francais", C::Language, 3),
                           Item("mi_langko", "Korea", C::Language, 8)}),
                  Separator(), Item("mi_helpweb", "Web page", C::HelpWeb),
                  // No address to write to yet.
                  Hidden(Item("mi_helpmail", "E-Mail", C::HelpMail)), Separator(),
                  Item("mi_helpabout", "About...", C::About)});
}

TMenuItem SheetMenu() {
  return Submenu("mi_ole", "&OLE",
                 {Item("mi_olestartexcel", "Start Excel", C::SheetStart),
                  Item("mi_oleexporttoexcel", "Export AX9 -> Excel", C::SheetExport),
                  Item("mi_oleimportfromexcel", "Import Excel -> AX9", C::SheetImport),
                  Item("mi_oleprintoutexcel", "Printout -> Excel", C::SheetPrintout),
                  Item("mi_olediagramexcel", "Diagram -> Excel", C::SheetDiagram)});
}

const TMenuItem* Find(const std::vector<TMenuItem>& items, const std::string& name) {
  for (const TMenuItem& item : items) {
    if (item.name == name) return &item;
    if (const TMenuItem* found = Find(item.children, name)) return found;
  }
  return nullptr;
}

std::string Text(int language, std::string_view key, std::string_view builtIn) {
  // An item the tables leave out keeps its built-in caption, in the
  // language of the texts.
  const std::string_view text = CaptionText(language, key);
  return text.empty() ? Tr("menu", builtIn) : std::string(text);
}

// "Edit > masse" in the menu's language, without the mnemonics.
std::string MenuPath(int language, const char* menu, const char* item) {
  std::string path = MenuCaption(*FindMenuItem(menu), language) + " > " +
                     MenuCaption(*FindMenuItem(item), language);
  std::erase(path, '&');
  return path;
}

// Why the frequency response has no resonance frequency to draw around:
// the calculation gives one only for attached masses with the bending
// vibrations switched on; with Dunkerley's method the user may type one.
// Empty when it can be drawn.
std::string FrequencyResponseMissing(const TShaftModel& m, int language) {
  const TCalcSettings& c = m.Settings;
  if (c.BendingVibrations && (m.AddedMasses.count > 0 || c.Dunkerley)) return {};
  std::string what;
  if (m.AddedMasses.count <= 0) {
    what = Placed(Tr("menu", "entrer des masses (%1)"),
                  {MenuPath(language, "mi_edit", "mi_editmasse")});
  }
  if (!c.BendingVibrations) {
    if (!what.empty()) what += Tr("menu", " et ");
    what += Placed(Tr("menu", "cocher les vibrations de flexion (%1)"),
                   {MenuPath(language, "mi_edit", "mi_editberechnung")});
  }
  return Placed(Tr("menu", "Pas de fréquence de résonance : %1"), {what});
}

}  // namespace

const std::vector<TMenuItem>& MainMenu() {
  static const std::vector<TMenuItem> menu = {FileMenu(),          EditMenu(), ViewMenu(),
                                              DiagramMenu(),       CadMenu(),  DatabaseMenu(),
                                              DocumentationMenu(), HelpMenu(), SheetMenu()};
  return menu;
}

const TMenuItem* FindMenuItem(const std::string& name) {
  return Find(MainMenu(), name);
}

bool MenuLanguageOffered(int code) {
  for (int offered : kMenuLanguages) {
    if (offered == code) return true;
  }
  return false;
}

std::string MenuCaption(const TMenuItem& item, int language) {
  if (!MenuLanguageOffered(language)) return item.caption;
  const std::string& n = item.name;
  if (n == "mi_fileOpenTable") {
    return Text(language, "mi_fileOpen", "&Open...") + " (" + Text(language, "w_table", "table") +
           ")";
  }
  if (n == "mi_editstirnrad") return Text(language, n, item.caption) + " PYR1+";
  if (n == "mi_diagzul1") return Text(language, "w_tension", "zul. Zugspannung") + " lim DIN 743";
  if (n == "mi_diagzul2") return Text(language, "w_bendstress", "zul.Biegesp.") + " lim DIN 743";
  if (n == "mi_diagzul3") return Text(language, "w_shearstress", "zul. Schubsp.") + " lim DIN 743";
  if (n == "mi_diagsd") {
    return Text(language, "w_safety", "Sicherheit") + " " + Tr("menu", "endurance failure") +
           " DIN 743";
  }
  if (n == "mi_diagsf") {
    return Text(language, "w_safety", "Sicherheit") + " " + Tr("menu", "yield point") + " DIN 743";
  }
  if (n == "mi_helplanguage") {
    return Text(language, "w_language", "Language") + " " + Text(language, "w_menu", "menu");
  }
  return Text(language, n, item.caption);
}

// The caption table of the configured language; for the session's
// language, the built-in texts and an unknown one, that of the language the
// texts are in.
int MenuCaptionLanguage(const Workspace& ws) {
  const int configured = ws.settings.MenuLanguage;
  return MenuLanguageOffered(configured) ? configured : LanguageSettingCode(TextLanguage());
}

TMenuState MenuItemState(const Workspace& ws, const TMenuItem& item) {
  TMenuState state;
  const int language = MenuCaptionLanguage(ws);
  state.caption = MenuCaption(item, language);
  state.visible = !item.hidden;
  state.enabled = item.available;
  if (!item.available) state.toolTip = Tr("menu", kNotAvailableYet);

  switch (item.command) {
    case C::Recent: {
      const TRecentMenu recent = RecentMenu(ws);
      state.caption = recent.captions[item.arg1];
      state.visible = recent.visible[item.arg1];
      break;
    }
    case C::ViewErrors: {
      const TErrorMenuEntry entry = ErrorMenuEntry(ws.messages, state.caption);
      state.caption = entry.caption;
      state.enabled = entry.enabled;
      break;
    }
    case C::Diagram:
      if (item.arg1 == 11 && !ws.model.Settings.DynamicDeflection) state.enabled = false;
      if (item.arg1 >= 12 && ws.model.Settings.StressMode != 4) state.enabled = false;
      break;
    case C::ViewFrequency:
    case C::CadFrequency:
      if (item.available) {
        const std::string missing = FrequencyResponseMissing(ws.model, language);
        if (!missing.empty()) {
          state.enabled = false;
          state.toolTip = missing;
        }
      }
      break;
    case C::SheetExport:
    case C::SheetImport:
      // Both work on the workbook "Start Excel" wrote.
      state.enabled = item.available && ws.sheets.menu.Linked();
      break;
    default:
      break;
  }
  if (item.name == "mi_fileSepExit") state.visible = RecentMenu(ws).separatorVisible;
  return state;
}

}  // namespace zod9

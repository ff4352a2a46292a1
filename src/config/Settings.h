#pragma once
// Process-wide settings, each known by the key text of its line in the
// configuration file. They live for the whole run and are read by every
// operation at the moment it works. Texts are code page 850 except the
// directories and program paths, which are held as the file system names them.

#include <array>
#include <string>

#include "base/FormatSettings.h"
#include "base/MathConstants.h"

namespace zod9 {

inline constexpr int kLayerCount = 32;    // layers 0..31
inline constexpr int kPlotLineCount = 5;  // plot command lines 1..5

struct TTextWindowRect {
  int left = 10;
  int top = 40;
  int width = 620;
  int height = 600;
};

// The number, unit and date formats are the base part.
// The configured language that follows the desktop session's.
inline constexpr int kSystemLanguage = -1;

struct TSettings : TFormatSettings {
  // Where the configuration file lives, and its name (also names the recent-files list).
  std::string ConfigDir;
  std::string ConfigName = "ax9";

  std::string CadDir;      // "CAD Annuaire"
  std::string DbfDir;      // "DBF Annuaire"
  std::string TempDir;     // "Annuaire provisoire"
  std::string EdiDir;      // "EDI Annuaire"
  std::string PltDir;      // "PLT Annuaire": help images, help texts, error texts
  std::string DataDir;     // "Default Data Directory"
  std::string ProgramDir;  // "Annuaire KORVANT "
  std::string StartDir;    // current directory at program start, not stored
  // Not stored either: the folder of the shipped data (empty: "data/" in
  // ProgramDir). An installed program never writes there: the user's
  // configuration folder and the folder of the catalogue copies the user
  // edited are the user's own (each empty when the user has none).
  std::string ShippedDir;
  bool Installed = false;
  std::string UserConfigDir;
  std::string UserDataDir;

  // CAD layers: names of 1..5 (layer 0 is always "0"), colours of 0..5 and
  // 16..31, screen line widths of 0..5 and 16..31.
  std::array<std::string, 6> LayerNames{"0", "1", "2", "3", "4", "5"};
  std::array<int, kLayerCount> LayerColours{1, 2, 2, 2, 3, 1, 0, 0, 0, 0,  0,  0,  0,  0,  0,  0,
                                            1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  std::array<int, kLayerCount> LineWidths{3, 1, 1, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                          1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  bool LayerMonochrome = false;        // "Layer Monochrome"
  std::string CadTextStyle = "TXT8";   // "Style de texte CAD"
  long double CadTextWidthFactor = 1;  // "Largeur/hauteur du texte CAD"
  long double CadTextAngle = 0;        // "Angle du texte"
  int CadDecimals = 6;                 // "Decimals DXF,TXT"
  int CadTextMode = 1;                 // "CAD Text Mode"
  long double DimensionSizeFactor = 1;
  // Plot program command lines 1..PlotLineCount ("LYNTRAX commande" and following).
  std::array<std::string, kPlotLineCount + 1> PlotLines{"", "wlyntrax LYNTRAX.DXF /M1.0"};
  int PlotLineCount = 1;

  int HelpLevel = 1;           // "Niveau d'aide"
  bool EnterPassword = false;  // "Enter Password ?": ask for the user directory at start
  bool ArchiveMode = false;    // "Archive Flag ?"
  // The language of every text: kSystemLanguage (the desktop session's),
  // 0 the built-in French, 1 German, 2 English, 3 French, 8 Korean.
  int MenuLanguage = 0;
  int ResultView = 0;

  // Printing and reports.
  int PrinterPort = 1;                    // "Interface-imprimante": LPT1..LPT4
  int PrinterType = 3;                    // "Type d'imprimante", carried
  int PrintDensity = 1;                   // "Densité d'impression", carried
  char ScreenRotation = 'J';              // "Rotation de l'image écran?", carried
  int VerticalPrintDensity = 1;           // "Densité d'impression verticale", carried
  int ScreenPrinterPort = 1;              // "Interface-imprimante de l'image écran", carried
  int ReportLayout = 2;                   // "Mise en page 1:* 2:-"
  int LinesPerPage = 66;                  // "Nombres de lignes par page"
  int HeaderSpaceLines = 0;               // "Header Space Lines"
  int TextDevice = 1;                     // "Text Device"
  bool AskTextDevice = false;             // "Text Device Window ?"
  int HeaderMode = 1;                     // "printout with header=1, header page 1 only=2"
  std::string PrintFont = "Courier New";  // "Text Font Printout"
  int PrintFontSize = 10;                 // "Text Size Printout"
  int PrintFontStyle = 0;                 // "Text Style Printout"
  int PrintColourMode = 1;                // "Mode d'impression Windows (1=mono 2=couleur)"
  int PrintOriginX = 0;                   // "Windows Screendump Origin X"
  int PrintOriginY = 0;                   // "Windows Screendump Origin Y"
  long double PrintScaleX = 1;            // "Windows Screendump Scale"
  long double PrintScaleY = 1;            // "Print Scale Vertical"
  bool PrintBorder = false;               // "Windows Screendump Border ?", also the screen frame
  int PrintOrientation = 1;               // "Printer: Portrait=1, Landscape=2"
  bool GraphicPrintoutDialog = false;     // "Graphic Printout Dialog Box ?", carried
  int PrintSelectionOption = 0;           // carried
  TTextWindowRect TextWindow;             // "Text window left/top/width/height"

  // Screen graphics.
  bool ColourGraphics = true;                  // "Couleur des graphiques"
  long double HorizontalScaleCorrection = 1;   // "Correcteur d'agrandissement horizontal"
  int GraphicsMode = 0;                        // "Mode Graphique", carried
  int GraphicsDriver = 0;                      // "Lecteur de Graphique", carried
  int DrawingAreaWidth = 0;                    // "Grains horizontals de l'écran" (pixels - 1)
  int DrawingAreaHeight = 0;                   // "Grains verticals de l'écran" (pixels - 1)
  long double Zoom = 1.02L;                    // "Zoom"
  long double Pan = 0.02L;                     // "Panorama"
  int BackgroundColour = 1;                    // "Couleur de l'arrière plan"
  long double GraphicsTextWidthFactor = 0.8L;  // "Largeur/hauteur du texte Graphique"
  std::string GraphicsFont = "Arial";          // "Style de texte Graphique"
  int GraphicsFontStyle = 0;                   // "Text Style Graphics"
  long double TextHeightFactor = 1;            // "Text Height Factor"
  bool SmallOnlineWindow = false;              // "Small Online Window ?", carried
  bool EnterDiagramLimits = false;             // "Enter Diagram Limits ?"
  int DialogScale = 102;                       // "Input Window Scale %"
  int DialogElementScale = 100;
  bool Edit3D = true;  // "Edit 3D x,y,z ?"
  // "3D - Default x,y,z": view angles in radians.
  std::array<long double, 3> View3D{-15 * kPi / 180, 90 * kPi / 180, 210 * kPi / 180};

  // External programs (started with an argument list).
  std::string WordProcessor = "xdg-open";        // "traitement de texte"
  std::string HtmlBrowser = "xdg-open";          // "HTML Browser"
  std::string ExternalTableEditor = "xdg-open";  // "Base de données externe", carried
  int DatabaseMode = 1;                          // "Base de données mode"

  // Production drawing.
  int DrawingIndexStyle = 0;
  std::string ApprovalText;
  bool OmitMakerTitle = false;
  bool OmitFileName = false;
  bool OmitDate = false;
  bool OmitLogo = false;
};

}  // namespace zod9

/*
 * Reads and writes the positional configuration file through one static table of rows built by
 * BuildRows. Each row has an optional key line, a value kind and a function that points at the
 * TSettings member it fills. ReadConfiguration skips the two header lines and walks the table,
 * taking one key line per keyed row and the value lines through ReadValue, which then applies the
 * row's rule. WriteAll walks the same table, writing each key and WriteValue's lines. The row
 * order is therefore the file format: a row inserted anywhere but at the end moves every later
 * value, and a file that ends early keeps the settings it does not reach.
 */
#include "config/ConfigFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <type_traits>
#include <variant>
#include <vector>

#include "base/CodePage.h"
#include "base/FileLines.h"
#include "base/NumberFormat.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/TextFields.h"
#include "base/Translation.h"
#include "config/Configuration.h"
#include "config/Settings.h"
#include "messages/FileChecks.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {

// Chooses how a row's value lines are parsed and written; PlotLines, TextWindow and Reserved rows
// have no field, and the first two read and write their own lines.
enum class TKind {
  Text,
  Integer,
  Boolean,
  BooleanUnlessFalse,  // anything but "FALSE" reads as true
  NumberS,             // written with FormatSig
  NumberF,             // written in the file-number format
  Character,
  PlotLines,   // n, then the lines 2..n
  TextWindow,  // "left|top|width|height|"
  Reserved,    // a boolean nobody reads
  Language,    // a setting code, "system", or a language's name
};

using TField = std::variant<std::monostate, std::string*, int*, bool*, long double*, char*>;

// One entry of the file; the kind must match the pointer that field returns, or std::get throws
// std::bad_variant_access while reading or writing.
struct TRow {
  std::optional<std::string> key;  // none: the entry has no key line
  TKind kind = TKind::Text;
  // Returns std::string* for texts, int* for integers and languages, bool* for both boolean kinds,
  // long double* for both number kinds and char* for characters; it is empty for the three kinds
  // without a field and is never called for them.
  std::function<TField(TSettings&)> field;
  std::function<void(TSettings&)> rule;  // applied after the value was read
  bool stopAtEnd = false;                // reading stops here when the file has ended
  int maxLength = 0;                     // texts; 0 = any length
  bool fileName = false;                 // held in the file system's encoding
  bool directory = false;                // relative names are taken from the file's folder
  // Only Text rows honour it: an empty line then keeps the current value instead of clearing it.
  bool keepIfEmpty = false;
  std::function<void(TSettings&)> onStop;  // extra work when reading stops here
};

// C is TSettings or the base part that holds the member.
template <typename T, typename C>
requires std::is_base_of_v<C, TSettings> std::function<TField(TSettings&)> At(T C::*member) {
  // The member pointer is captured rather than a settings object, so one row addresses whatever
  // TSettings is passed in: the live settings while reading, the copy while writing.
  return [member](TSettings& s) -> TField { return &(s.*member); };
}

// Addresses element i of an array member; i is fixed when the table is built and is used with
// operator[], so it must lie below N.
template <typename T, size_t N>
std::function<TField(TSettings&)> At(std::array<T, N> TSettings::*member, size_t i) {
  return [member, i](TSettings& s) -> TField { return &(s.*member)[i]; };
}

using TKey = std::optional<std::string>;
// A row with kNoKey has no key line, so its value lines follow directly after the previous row's.
constexpr std::nullopt_t kNoKey = std::nullopt;

TRow Row(TKey key, TKind kind, std::function<TField(TSettings&)> field,
         std::function<void(TSettings&)> rule = {}) {
  TRow row;
  row.key = std::move(key);
  row.kind = kind;
  row.field = std::move(field);
  row.rule = std::move(rule);
  return row;
}

// Marks a row after which ReadConfiguration stops when the file has no lines left, running the
// row's onStop if it has one.
TRow Stop(TRow row) {
  row.stopAtEnd = true;
  return row;
}

TRow Text(TKey key, std::string TSettings::*member, int maxLength = 0) {
  TRow row = Row(std::move(key), TKind::Text, At(member));
  row.maxLength = maxLength;
  return row;
}

// Directory names are converted from code page 850 and resolved against the configuration file's
// folder while reading.
TRow Directory(TKey key, std::string TSettings::*member) {
  TRow row = Text(std::move(key), member);
  row.fileName = true;
  row.directory = true;
  return row;
}

// Program names get the code-page conversion but, unlike directories, are kept as written,
// relative ones included.
TRow Program(TKey key, std::string TSettings::*member) {
  TRow row = Text(std::move(key), member);
  row.fileName = true;
  return row;
}

// Rules of the reader.
std::function<void(TSettings&)> ZeroTo(int TSettings::*m, int value) {
  // Replaces only an exact zero; any other value, negative ones included, is kept.
  return [m, value](TSettings& s) {
    if (s.*m == 0) s.*m = value;
  };
}
std::function<void(TSettings&)> ZeroTo(long double TSettings::*m, long double value) {
  return [m, value](TSettings& s) {
    if (s.*m == 0) s.*m = value;
  };
}
// Both low and high count as valid; for example, OutsideTo(DecimalsSetting, 1, 9, 3) turns 0 or 12
// into 3 and keeps 9.
std::function<void(TSettings&)> OutsideTo(int TSettings::*m, int low, int high, int value) {
  return [m, low, high, value](TSettings& s) {
    if (s.*m < low || s.*m > high) s.*m = value;
  };
}

// Rows are pushed in file order. The first loop yields five key/value pairs, a "Layer" name and a
// "Couleur" colour for each of layers 1 to 5, so element 0 of both arrays is never read or written
// here.
std::vector<TRow> BuildRows() {
  using S = TSettings;
  std::vector<TRow> rows;
  for (size_t i = 1; i <= 5; ++i) {
    TRow name = Row("Layer", TKind::Text, At(&S::LayerNames, i));
    name.maxLength = 32;
    rows.push_back(name);
    rows.push_back(Row("Couleur", TKind::Integer, At(&S::LayerColours, i)));
  }
  rows.push_back(Text("Style de texte CAD", &S::CadTextStyle, 32));
  rows.push_back(Row("Largeur/hauteur du texte CAD", TKind::NumberS, At(&S::CadTextWidthFactor),
                     ZeroTo(&S::CadTextWidthFactor, 1)));
  rows.push_back(Row("Angle du texte", TKind::NumberS, At(&S::CadTextAngle)));
  rows.push_back(Directory("CAD Annuaire", &S::CadDir));
  rows.push_back(Directory("DBF Annuaire", &S::DbfDir));
  rows.push_back(Row("Niveau d'aide", TKind::Integer, At(&S::HelpLevel)));
  rows.push_back(Stop(Row("Interface-imprimante", TKind::Integer, At(&S::PrinterPort),
                          ZeroTo(&S::PrinterPort, 1))));
  rows.push_back(Stop(Row("Type d'imprimante", TKind::Integer, At(&S::PrinterType))));
  // Key texts are never compared when reading, so their text, Oem-converted or not, only affects
  // what is written.
  rows.push_back(Row(Oem("Densité d'impression"), TKind::Integer, At(&S::PrintDensity)));
  rows.push_back(Row(Oem("Rotation de l'image écran?"), TKind::Character, At(&S::ScreenRotation)));
  rows.push_back(Row(Oem("Nombre de décimales"), TKind::Integer, At(&S::DecimalsSetting),
                     OutsideTo(&S::DecimalsSetting, 1, 9, 3)));
  rows.push_back(
      Stop(Row(Oem("Densité d'impression verticale"), TKind::Integer, At(&S::VerticalPrintDensity),
               OutsideTo(&S::VerticalPrintDensity, 1, 4, 1))));
  rows.push_back(Row("Couleur des graphiques", TKind::Boolean, At(&S::ColourGraphics)));
  rows.push_back(Row("Correcteur d'agrandissement horizontal", TKind::NumberS,
                     At(&S::HorizontalScaleCorrection), ZeroTo(&S::HorizontalScaleCorrection, 1)));
  rows.push_back(Row("Mode Graphique", TKind::Integer, At(&S::GraphicsMode)));
  rows.push_back(Row("Lecteur de Graphique", TKind::Integer, At(&S::GraphicsDriver)));
  rows.push_back(
      Row(Oem("Grains horizontals de l'écran"), TKind::Integer, At(&S::DrawingAreaWidth)));
  rows.push_back(
      Row(Oem("Grains verticals de l'écran"), TKind::Integer, At(&S::DrawingAreaHeight)));
  rows.push_back(Directory("Annuaire provisoire", &S::TempDir));
  rows.push_back(Stop(Row(Oem("Interface-imprimante de l'image écran"), TKind::Integer,
                          At(&S::ScreenPrinterPort), ZeroTo(&S::ScreenPrinterPort, 1))));
  rows.push_back(Directory("EDI Annuaire", &S::EdiDir));
  rows.push_back(Directory("PLT Annuaire", &S::PltDir));
  rows.push_back(Row("Mise en page 1:* 2:-", TKind::Integer, At(&S::ReportLayout),
                     ZeroTo(&S::ReportLayout, 1)));
  rows.push_back(Row("Nombres de lignes par page", TKind::Integer, At(&S::LinesPerPage), [](S& s) {
    if (s.LinesPerPage < 5) s.LinesPerPage = 66;
  }));
  rows.push_back(Row("Zoom", TKind::NumberF, At(&S::Zoom), ZeroTo(&S::Zoom, 1.02L)));
  rows.push_back(Row("Panorama", TKind::NumberF, At(&S::Pan), ZeroTo(&S::Pan, 0.01L)));
  rows.push_back(Stop(Directory("Annuaire KORVANT ", &S::ProgramDir)));
  TRow plotLine = Stop(Row("LYNTRAX commande", TKind::Text, At(&S::PlotLines, 1)));
  plotLine.keepIfEmpty = true;
  rows.push_back(plotLine);
  rows.push_back(
      Stop(Row(Oem("Couleur de l'arrière plan"), TKind::Integer, At(&S::BackgroundColour))));
  rows.push_back(Stop(Row("Mode d'impression Windows (1=mono 2=couleur)", TKind::Integer,
                          At(&S::PrintColourMode), ZeroTo(&S::PrintColourMode, 1))));
  TRow monochrome = Stop(Row("Layer Monochrome", TKind::Boolean, At(&S::LayerMonochrome)));
  // Runs only when the file has no lines left after this row, since every earlier Stop row would
  // have ended reading first; the two graphics text rows that follow are then not read, so their
  // values are derived here.
  monochrome.onStop = [](S& s) {
    s.GraphicsTextWidthFactor = s.CadTextWidthFactor;
    s.GraphicsFont = "Arial";
  };
  rows.push_back(monochrome);
  rows.push_back(Row("Largeur/hauteur du texte Graphique", TKind::NumberF,
                     At(&S::GraphicsTextWidthFactor), ZeroTo(&S::GraphicsTextWidthFactor, 0.8L)));
  rows.push_back(Stop(Text("Style de texte Graphique", &S::GraphicsFont, 60)));
  // Each of layers 16 to 31 gets its own key line "Couleur Layer n"; a colour read as 0 becomes 1.
  for (size_t layer = 16; layer <= 31; ++layer) {
    rows.push_back(Stop(Row("Couleur Layer " + IntText(static_cast<long long>(layer)),
                            TKind::Integer, At(&S::LayerColours, layer), [layer](S& s) {
                              if (s.LayerColours[layer] == 0) s.LayerColours[layer] = 1;
                            })));
  }
  rows.push_back(Program("traitement de texte", &S::WordProcessor));
  rows.push_back(Row(Oem("Base de données mode"), TKind::Integer, At(&S::DatabaseMode)));
  rows.push_back(Stop(Program(Oem("Base de données externe"), &S::ExternalTableEditor)));
  rows.push_back(Row("Windows Screendump Origin X", TKind::Integer, At(&S::PrintOriginX)));
  rows.push_back(Row("Windows Screendump Origin Y", TKind::Integer, At(&S::PrintOriginY)));
  // A single value goes into PrintScaleX; a 0 sets both axes to 1, and the vertical value can
  // still be replaced by the later "Print Scale Vertical" row.
  rows.push_back(Row("Windows Screendump Scale", TKind::NumberF, At(&S::PrintScaleX), [](S& s) {
    if (s.PrintScaleX == 0) {
      s.PrintScaleX = 1;
      s.PrintScaleY = 1;
    }
  }));
  rows.push_back(Stop(Row("Windows Screendump Border ?", TKind::Boolean, At(&S::PrintBorder))));
  // Reserved rows consume one line whose content is ignored, and are written as false.
  rows.push_back(Row("Reserve A", TKind::Reserved, {}));
  rows.push_back(Stop(Row("Enter Password ?", TKind::Boolean, At(&S::EnterPassword))));
  rows.push_back(Row("LYNTRAX Command lines (n, line 2 .. line n)", TKind::PlotLines, {}));
  rows.push_back(Row("Archive Flag ?", TKind::Boolean, At(&S::ArchiveMode)));
  rows.push_back(Row("Reserve B", TKind::Reserved, {}));
  rows.push_back(
      Row("Date Code", TKind::Integer, At(&S::DateCode), OutsideTo(&S::DateCode, 1, 4, 1)));
  rows.push_back(Row("Header Space Lines", TKind::Integer, At(&S::HeaderSpaceLines),
                     OutsideTo(&S::HeaderSpaceLines, 0, 30, 0)));
  rows.push_back(
      Row("Text Device", TKind::Integer, At(&S::TextDevice), OutsideTo(&S::TextDevice, 1, 9, 1)));
  rows.push_back(Row("Text Device Window ?", TKind::Boolean, At(&S::AskTextDevice)));
  rows.push_back(Row("Small Online Window ?", TKind::Boolean, At(&S::SmallOnlineWindow)));
  rows.push_back(Row("Enter Diagram Limits ?", TKind::Boolean, At(&S::EnterDiagramLimits)));
  rows.push_back(Row("Dot=1 Komma=2", TKind::Integer, At(&S::DecimalSeparator),
                     OutsideTo(&S::DecimalSeparator, 1, 2, 1)));
  // An empty data directory becomes the start directory as soon as it is read;
  // WriteConfigurationCopy clears it again when it still equals that directory.
  TRow dataDir = Directory("Default Data Directory", &S::DataDir);
  dataDir.rule = [](S& s) {
    if (TrimBlanks(s.DataDir).empty()) s.DataDir = DirWithSlash(s.StartDir);
  };
  rows.push_back(dataDir);
  rows.push_back(Row("Text Height Factor", TKind::NumberF, At(&S::TextHeightFactor), [](S& s) {
    if (s.TextHeightFactor < 0.1L) s.TextHeightFactor = 1;
  }));
  rows.push_back(Row("Input Window Scale %", TKind::Integer, At(&S::DialogScale),
                     OutsideTo(&S::DialogScale, 10, 1000, 100)));
  rows.push_back(Stop(Program("HTML Browser", &S::HtmlBrowser)));
  // A vertical scale below 0.0001, zero included, copies the horizontal scale read earlier.
  rows.push_back(Row("Print Scale Vertical", TKind::NumberF, At(&S::PrintScaleY), [](S& s) {
    if (s.PrintScaleY < 0.0001L) s.PrintScaleY = s.PrintScaleX;
  }));
  // Line widths 0 to 5 share one key line: only the first of these rows has a key, so the file
  // holds the key and then six values. Widths outside 1..255 become 1.
  for (size_t layer = 0; layer <= 5; ++layer) {
    rows.push_back(Row(layer == 0 ? TKey("Line thickness Layer 0..5") : kNoKey, TKind::Integer,
                       At(&S::LineWidths, layer), [layer](S& s) {
                         int& width = s.LineWidths[layer];
                         if (width < 1 || width > 255) width = 1;
                       }));
  }
  rows.push_back(
      Row("Graphic Printout Dialog Box ?", TKind::Boolean, At(&S::GraphicPrintoutDialog)));
  rows.push_back(Row("Text window left/top/width/height", TKind::TextWindow, {}));
  rows.push_back(Row("Metric Units=0,  English units=1", TKind::Integer, At(&S::UnitSystem)));
  rows.push_back(Row("printout with header=1, header page 1 only=2", TKind::Integer,
                     At(&S::HeaderMode), OutsideTo(&S::HeaderMode, 1, 2, 1)));
  TRow font = Text("Text Font Printout", &S::PrintFont, 60);
  font.rule = [](S& s) {
    if (TrimBlanks(s.PrintFont).empty()) s.PrintFont = "Courier New";
  };
  rows.push_back(font);
  rows.push_back(Row("Text Size Printout", TKind::Integer, At(&S::PrintFontSize),
                     ZeroTo(&S::PrintFontSize, 10)));
  rows.push_back(Row("Text Style Printout", TKind::Integer, At(&S::PrintFontStyle)));
  rows.push_back(Row("Text Style Graphics", TKind::Integer, At(&S::GraphicsFontStyle)));
  rows.push_back(Row("Printer: Portrait=1, Landscape=2", TKind::Integer, At(&S::PrintOrientation)));
  // Any text but FALSE, in any letter case, reads as true, so an empty line gives true.
  rows.push_back(Row("Edit 3D x,y,z ?", TKind::BooleanUnlessFalse, At(&S::Edit3D)));
  for (size_t axis = 0; axis < 3; ++axis) {
    rows.push_back(
        Row(axis == 0 ? TKey("3D - Default x,y,z") : kNoKey, TKind::NumberF, At(&S::View3D, axis)));
  }
  // This row, the next one and ApprovalText have no key line; their values follow the last 3D axis
  // directly.
  rows.push_back(Row(kNoKey, TKind::Integer, At(&S::DrawingIndexStyle)));
  rows.push_back(
      Row(kNoKey, TKind::Integer, At(&S::TabTextSeparator), ZeroTo(&S::TabTextSeparator, 2)));
  rows.push_back(Text(kNoKey, &S::ApprovalText));
  rows.push_back(Row("Decimals DXF,TXT", TKind::Integer, At(&S::CadDecimals),
                     OutsideTo(&S::CadDecimals, 1, 32, 6)));
  rows.push_back(
      Row("CAD Text Mode", TKind::Integer, At(&S::CadTextMode), ZeroTo(&S::CadTextMode, 1)));
  // The widths of layers 16 to 31 share one key line and, unlike layers 0 to 5, get no range rule.
  for (size_t layer = 16; layer <= 31; ++layer) {
    rows.push_back(Row(layer == 16 ? TKey("Epaisseur du trait Layer 16..31") : kNoKey,
                       TKind::Integer, At(&S::LineWidths, layer)));
  }
  // None of the remaining rows has a key line or a Stop mark, so a file ending among them just
  // leaves the rest unchanged.
  rows.push_back(Row(kNoKey, TKind::Integer, At(&S::AsciiTexts)));
  rows.push_back(Row(kNoKey, TKind::Integer, At(&S::DialogElementScale),
                     OutsideTo(&S::DialogElementScale, 10, 1000, 100)));
  rows.push_back(
      Row(kNoKey, TKind::Integer, At(&S::AngleFormat), OutsideTo(&S::AngleFormat, 1, 2, 2)));
  rows.push_back(
      Row(kNoKey, TKind::NumberF, At(&S::DimensionSizeFactor), ZeroTo(&S::DimensionSizeFactor, 1)));
  rows.push_back(Row(kNoKey, TKind::Integer, At(&S::PrintSelectionOption)));
  rows.push_back(Row(kNoKey, TKind::Language, At(&S::MenuLanguage)));
  rows.push_back(Row(kNoKey, TKind::Integer, At(&S::ResultView)));
  rows.push_back(Row(kNoKey, TKind::Boolean, At(&S::OmitMakerTitle)));
  rows.push_back(Row(kNoKey, TKind::Boolean, At(&S::OmitFileName)));
  rows.push_back(Row(kNoKey, TKind::Boolean, At(&S::OmitDate)));
  rows.push_back(Row(kNoKey, TKind::Boolean, At(&S::OmitLogo)));
  return rows;
}

const std::vector<TRow>& Rows() {
  // Built once, on the first call, and shared by the reader and the writer.
  static const std::vector<TRow> rows = BuildRows();
  return rows;
}

// ---- reading ----

class TLineCursor {
 public:
  // lines_ is a reference, so the vector must outlive the cursor; ReadConfiguration passes first =
  // 2 to skip the two header lines.
  TLineCursor(const std::vector<std::string>& lines, size_t first) : lines_(lines), next_(first) {}
  bool AtEnd() const { return next_ >= lines_.size(); }
  // False at the end of the file; the value then keeps what it held.
  bool Next(std::string& line) {
    if (AtEnd()) return false;
    line = lines_[next_++];
    return true;
  }

 private:
  const std::vector<std::string>& lines_;
  size_t next_;
};

// Treats a leading slash or backslash, or a second character ':' as in "C:", as absolute.
bool IsAbsolute(const std::string& name) {
  if (!name.empty() && (name.front() == '/' || name.front() == '\\')) return true;
  return name.size() >= 2 && name[1] == ':';
}

// Relative directories (the shipped configuration uses them) are taken
// from the folder of the configuration file, wherever the program started.
std::string ResolveDirectory(const std::string& name, const std::string& configDir) {
  const std::string trimmed = TrimBlanks(name);
  // Empty and absolute names are returned as given, without trimming.
  if (trimmed.empty() || IsAbsolute(trimmed)) return name;
  // Example: configDir "/home/u/cfg/" and the name "../data" normalise lexically to
  // "/home/u/data", which is then passed through DirWithSlash.
  std::filesystem::path full = std::filesystem::path(configDir) / NormaliseSlashes(trimmed);
  return DirWithSlash(full.lexically_normal().string());
}

void ReadPlotLines(TSettings& s, TLineCursor& cursor) {
  std::string line;
  if (!cursor.Next(line)) return;
  // Example: a count of 3 reads the next two lines into PlotLines[2] and [3]. A count of 1 or less
  // reads no further line but is stored as 1. A count above kPlotLineCount is stored as
  // kPlotLineCount, while all n-1 lines are still consumed.
  const int n = ReadFileInt(line);
  s.PlotLineCount = std::clamp(n, 1, kPlotLineCount);
  // Lines beyond our capacity are read past, so the entries after them stay in place.
  for (long long i = 2; i <= n && cursor.Next(line); ++i) {
    if (i <= kPlotLineCount) s.PlotLines[static_cast<size_t>(i)] = line;
  }
}

void ReadTextWindow(TSettings& s, TLineCursor& cursor) {
  std::string line;
  if (!cursor.Next(line)) return;
  std::array<long long, 4> values{};
  std::array<bool, 4> converts{};
  size_t start = 0;
  for (size_t i = 0; i < 4; ++i) {
    // Splits on '|' into four parts, and a missing part is the empty string. For example,
    // "10|20|640|480|" gives left 10, top 20, width 640 and height 480, and "x|20|640|480|" gives
    // left 0.
    const size_t bar = line.find('|', start);
    const std::string part =
        line.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    converts[i] = TryParseInt(part, values[i]) && values[i] >= INT32_MIN && values[i] <= INT32_MAX;
    if (bar == std::string::npos) {
      start = line.size();
    } else {
      start = bar + 1;
    }
  }
  // A width or height that is missing, unparsable, outside the 32-bit range or zero leaves the
  // whole TextWindow unchanged.
  if (!converts[2] || !converts[3] || values[2] == 0 || values[3] == 0) return;
  s.TextWindow = {converts[0] ? static_cast<int>(values[0]) : 0,
                  converts[1] ? static_cast<int>(values[1]) : 0, static_cast<int>(values[2]),
                  static_cast<int>(values[3])};
}

void ReadValue(TSettings& s, const TRow& row, TLineCursor& cursor, const std::string& configDir) {
  // These two kinds consume their own lines and apply no rule.
  if (row.kind == TKind::PlotLines) return ReadPlotLines(s, cursor);
  if (row.kind == TKind::TextWindow) return ReadTextWindow(s, cursor);
  std::string line;
  // At the end of the file the field keeps its value and the rule is not applied either, so
  // defaults such as ZeroTo act only on values actually read.
  if (!cursor.Next(line)) return;
  // The line is consumed so that later rows stay in position.
  if (row.kind == TKind::Reserved) return;
  const TField field = row.field(s);
  switch (row.kind) {
    case TKind::Text: {
      if (row.keepIfEmpty && line.empty()) break;
      // The limit applies to the line as read, before any conversion.
      if (row.maxLength > 0 && line.size() > static_cast<size_t>(row.maxLength)) {
        line.resize(static_cast<size_t>(row.maxLength));
      }
      if (row.fileName) line = Cp850ToUtf8(line);
      if (row.directory) line = ResolveDirectory(line, configDir);
      *std::get<std::string*>(field) = line;
      break;
    }
    case TKind::Integer:
      *std::get<int*>(field) = ReadFileInt(line);
      break;
    case TKind::Language:
      *std::get<int*>(field) = LanguageSettingOfText(line);
      break;
    case TKind::Boolean:
      *std::get<bool*>(field) = ReadFileBool(line);
      break;
    case TKind::BooleanUnlessFalse:
      *std::get<bool*>(field) = UpperCase(line) != "FALSE";
      break;
    case TKind::NumberS:
    case TKind::NumberF:
      *std::get<long double*>(field) = ReadFileReal(line);
      break;
    case TKind::Character:
      *std::get<char*>(field) = line.empty() ? 'N' : line.front();
      break;
    default:
      break;
  }
  // The rule runs after the value is stored, so it sees that value; a rule may also use settings
  // read earlier, as PrintScaleY's does with PrintScaleX.
  if (row.rule) row.rule(s);
}

void CompleteScreenValues(TSettings& s, const TScreenInfo& screen) {
  // A value of 0 or -1 means fit the screen; on a 1920 by 1080 screen, for example, the drawing
  // area becomes 1911 by 989.
  if (s.DrawingAreaWidth == 0 || s.DrawingAreaWidth == -1) s.DrawingAreaWidth = screen.width - 9;
  if (s.DrawingAreaHeight == 0 || s.DrawingAreaHeight == -1)
    s.DrawingAreaHeight = screen.height - 91;
}

// ---- writing ----

void WriteValue(std::ostream& out, TSettings& s, const TSettings& numbers, const TRow& row) {
  // Every line ends in CR LF, whatever the platform.
  const auto line = [&out](const std::string& text) { out << text << "\r\n"; };
  switch (row.kind) {
    case TKind::PlotLines:
      line(IntText(s.PlotLineCount));
      for (int i = 2; i <= s.PlotLineCount; ++i) line(s.PlotLines[static_cast<size_t>(i)]);
      return;
    case TKind::TextWindow:
      line(IntText(s.TextWindow.left) + "|" + IntText(s.TextWindow.top) + "|" +
           IntText(s.TextWindow.width) + "|" + IntText(s.TextWindow.height) + "|");
      return;
    case TKind::Reserved:
      line(FileBoolText(false));
      return;
    default:
      break;
  }
  const TField field = row.field(s);
  switch (row.kind) {
    case TKind::Text: {
      const std::string& text = *std::get<std::string*>(field);
      // File names go back to code page 850, mirroring the conversion in ReadValue.
      line(row.fileName ? Utf8ToCp850(text) : text);
      break;
    }
    case TKind::Integer:
      line(IntText(*std::get<int*>(field)));
      break;
    case TKind::Language: {
      // A language the program does not know is saved as the session's.
      const int code = *std::get<int*>(field);
      // Every other code is written as its number, whether or not LanguageOfSettings has a case
      // for it.
      line(code == kSystemLanguage || code == kUnknownLanguage ? std::string("system")
                                                               : IntText(code));
      break;
    }
    case TKind::Boolean:
    case TKind::BooleanUnlessFalse:
      line(FileBoolText(*std::get<bool*>(field)));
      break;
    case TKind::NumberS:
      // The formatters take numbers, not s, so they use the fixed separator and decimals set in
      // WriteAll.
      line(FormatSig(numbers, *std::get<long double*>(field)));
      break;
    case TKind::NumberF:
      line(FileNumberText(numbers, *std::get<long double*>(field)));
      break;
    case TKind::Character: {
      const char c = *std::get<char*>(field);
      // A character never set is written as 'N', the same default the reader gives an empty line.
      line(std::string(1, c == '\0' ? 'N' : c));
      break;
    }
    default:
      break;
  }
}

// Works on a copy: the table hands out fields to read or to write.
bool WriteAll(std::ostream& out, TSettings s) {
  // The file never depends on the display settings: a point and the
  // neutral number of decimals, so that no stored value is rounded away.
  TSettings numbers = s;
  numbers.DecimalSeparator = 1;
  numbers.DecimalsSetting = 3;
  out << s.ConfigName << " Configuration\r\n";
  out << "Version " << std::string(kProgramVersion).substr(0, 13) << "\r\n";
  for (const TRow& row : Rows()) {
    if (row.key) out << *row.key << "\r\n";
    WriteValue(out, s, numbers, row);
    // Stops at the first failed write and reports false to the caller.
    if (!out) return false;
  }
  return static_cast<bool>(out);
}

}  // namespace

std::string ConfigFilePath(const TSettings& s) {
  return DirWithSlash(s.ConfigDir) + s.ConfigName + ".cfg";
}

// Example: dpiY 96, windowHeight 1040 and clientHeight 994 give a ratio of 1040/1040 + 0.009 =
// 1.009 and a scale of round(100.9) = 101 percent; at dpiY 144 the same window gives 151.
int ProposedDialogScale(const TScreenInfo& screen) {
  const long double ratio =
      static_cast<long double>(screen.windowHeight) / (screen.clientHeight + 46) + 0.009L;
  return static_cast<int>(std::lround(screen.dpiY / 96.0L * ratio * 100));
}

bool ReadConfiguration(TSettings& s, const TUserIo& io) {
  const TScreenInfo screen = io.ui.Screen();
  std::vector<std::string> lines;
  // Searches ConfigDir first, then the same name in the program directory, then in ShippedDataDir.
  // The folder where the file is found becomes ConfigDir, so a later WriteConfiguration targets
  // that folder.
  bool found = ReadTextLines(ConfigFilePath(s), lines);
  if (!found) {
    const std::string programDir = DirWithSlash(s.ProgramDir);
    for (const std::string& dir : {programDir, ShippedDataDir(s)}) {
      if (ReadTextLines(dir + s.ConfigName + ".cfg", lines)) {
        s.ConfigDir = dir;
        found = true;
        break;
      }
    }
  }
  if (!found) {
    // Even without a file, the screen-dependent values and the dialog scale are proposed, and the
    // text window height becomes the screen height less 80. The AbortFlag set here blocks
    // WriteConfiguration while it stays set.
    CompleteScreenValues(s, screen);
    s.TextWindow.height = screen.height - 80;
    s.DialogScale = ProposedDialogScale(screen);
    io.messages.AbortFlag = true;
    return false;
  }
  const std::string configDir = DirWithSlash(s.ConfigDir);
  // Set before reading, so a file that ends before this setting's row leaves 1 rather than a
  // previous value.
  s.HorizontalScaleCorrection = 1;
  TLineCursor cursor(lines, 2);
  std::string key;
  for (const TRow& row : Rows()) {
    // The key line is read and discarded; values are matched only by position, never by key text.
    if (row.key) cursor.Next(key);
    ReadValue(s, row, cursor, configDir);
    // Only Stop rows end the loop; past the end, other rows find no line and keep their values, so
    // onStop runs only for the first Stop row that finds the file ended.
    if (row.stopAtEnd && cursor.AtEnd()) {
      if (row.onStop) row.onStop(s);
      break;
    }
  }
  // Completed after reading, so 0 or -1 from the file also become the screen's sizes.
  CompleteScreenValues(s, screen);
  return true;
}

TSaveResult WriteConfigurationCopy(const TSettings& s, const TScreenInfo& screen,
                                   const std::string& path) {
  TSettings copy = s;
  // What the reader took from this start (the sizes of this screen, the
  // start directory for an empty data directory) stays open in the copy.
  if (copy.DrawingAreaWidth == screen.width - 9) copy.DrawingAreaWidth = 0;
  if (copy.DrawingAreaHeight == screen.height - 91) copy.DrawingAreaHeight = 0;
  if (DirWithSlash(copy.DataDir) == DirWithSlash(copy.StartDir)) copy.DataDir.clear();
  return WriteFileReplacing(path, [&copy](std::ostream& out) { return WriteAll(out, copy); });
}

bool WriteConfiguration(const TSettings& s, const TUserIo& io) {
  // A set AbortFlag, as left by a failed ReadConfiguration or a cancelled ImportConfiguration,
  // means nothing is written.
  if (io.messages.AbortFlag) return false;
  // An installed run points ConfigDir at the shipped folder when InitialiseLocations finds no user
  // configuration folder; writing is refused there and AbortFlag is set.
  if (s.Installed && DirWithSlash(s.ConfigDir) == ShippedDataDir(s)) {
    // Even a user who may write there (root) keeps the shipped file intact.
    ShowError(io, Oem(Placed(Tr("La configuration livrée n'est pas modifiée : %1"),
                             {ConfigFilePath(s)})));
    io.messages.AbortFlag = true;
    return false;
  }
  return RewriteWithRetry(io, ConfigFilePath(s),
                          [&s](std::ostream& out) { return WriteAll(out, s); });
}

}  // namespace zod9

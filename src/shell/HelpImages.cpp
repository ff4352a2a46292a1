/*
 * Draws plot files into the drawing window and keeps a catalogue of help images, a text file of
 * quoted name and information pairs. A plot file is read as raw bytes up to a size cap and
 * replayed through a canvas onto the window's display list. ClearHelpImageWindow prepares the
 * window before drawing and DrawingChanged requests a repaint afterwards. The viewer lists the
 * entries followed by five action lines. Each action edits a copy of the list, and the copy is
 * adopted only when it was written successfully.
 */
#include "shell/HelpImages.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "messages/HelpNumbers.h"
#include "messages/HelpTexts.h"
#include "messages/Messages.h"
#include "messages/PlotFile.h"
#include "platform/ValuePrompts.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {
// Larger files are no help images; what lies beyond is not read.
constexpr std::streamsize kMaxPlotBytes = 8 * 1024 * 1024;

// A text of the viewer (written here in UTF-8) in the language of the texts,
// in code page 850 as the prompts and message boxes take it.
std::string ViewerText(std::string_view french) {
  // Translated under the "help" domain and then converted to code page 850.
  return Oem(Tr("help", french));
}

std::string NameTooLong(const std::string& name) {
  return Placed(ViewerText("Nom d'image trop long (8 caractères au plus) : %1"), {name});
}

// Forwards each plot primitive unchanged to the window's display list. Only text is converted for
// display through the workspace settings, which is why the workspace is kept as well as the list.
class TWindowCanvas : public TPlotCanvas {
 public:
  explicit TWindowCanvas(Workspace& ws) : ws_(ws), list_(ws.cad.window.list) {}
  void SetColor(int palette) override { list_.SetColor(palette); }
  void Line(Real x1, Real y1, Real x2, Real y2) override { list_.Line(x1, y1, x2, y2); }
  void Circle(Real cx, Real cy, Real r) override { list_.Circle(cx, cy, r); }
  void Arc(Real cx, Real cy, Real r, Real a, Real b) override { list_.Arc(cx, cy, r, a, b); }
  void SetTextStyle(int font, Real w, Real h, Real angle) override {
    list_.SetTextStyle(font, w, h, angle);
  }
  void Text(Real x, Real y, const std::string& text) override {
    list_.OutTextXY(x, y, ToDisplayText(ws_.settings, text));
  }

 private:
  Workspace& ws_;
  TDisplayList& list_;
};

// Reads at most kMaxPlotBytes of a regular file; false when it cannot be read.
bool ReadPlotBytes(const std::string& file, std::string& data) {
  if (!IsRegularFile(file)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  // The buffer is sized to the cap and then shrunk to gcount. A short file sets eof and fail but
  // not bad, so it still returns true.
  data.resize(static_cast<size_t>(kMaxPlotBytes));
  in.read(data.data(), kMaxPlotBytes);
  data.resize(static_cast<size_t>(in.gcount()));
  return !in.bad();
}

// Cuts or pads a name with spaces to exactly kImageNameLength characters so the information texts
// line up in the list: "GEAR" becomes "GEAR    ".
std::string Padded(const std::string& name) {
  std::string text = name.substr(0, kImageNameLength);
  text.resize(kImageNameLength, ' ');
  return text;
}

// Strips the directory at either kind of slash, then the last extension: "C:\plt\shaft.v2.plt"
// gives "shaft.v2". A name without a dot is kept whole.
std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The name is resolved against the help directory. A missing file is reported by DrawPlotFile, and
// the window is told to repaint either way.
void ShowImage(Workspace& ws, const std::string& name) {
  ClearHelpImageWindow(ws);
  DrawPlotFile(ws, DirWithSlash(ws.settings.PltDir) + name + ".plt");
  DrawingChanged(ws);
}

// A ".plt" file of the help directory chosen by the user; empty when cancelled.
std::string ChoosePlotFile(Workspace& ws) {
  TFileDialogRequest request;
  request.directory = ws.settings.PltDir;
  request.filter = "*.plt|*.plt";
  const std::optional<std::string> chosen = ws.ui.OpenFileDialog(request);
  // A cancelled dialog and an empty choice both set AbortFlag, which is what callers test rather
  // than the empty result.
  if (!chosen || chosen->empty()) {
    ws.messages.AbortFlag = true;
    return {};
  }
  return *chosen;
}

// The entry for a plot file and a typed information text; false when cancelled or refused.
bool NewEntry(Workspace& ws, TCatalogueEntry& entry) {
  const std::string file = ChoosePlotFile(ws);
  if (ws.messages.AbortFlag) return false;
  entry.name = BaseName(file);
  // The name is checked against the same limits WriteCatalogue enforces, before any information
  // text is asked for.
  if (entry.name.empty() || entry.name.size() > static_cast<size_t>(kImageNameLength)) {
    ShowError(ws, NameTooLong(entry.name));
    ws.messages.AbortFlag = true;
    return false;
  }
  ws.messages.HelpNumber = help::ImageInformation;
  entry.info.clear();
  ReadText(ws, ViewerText("Information de l'Aide-Image"), entry.info, kImageInfoLength);
  return !ws.messages.AbortFlag;
}

// The catalogue line the user picks for an action; 0 when cancelled.
int PickLine(Workspace& ws, const std::vector<TCatalogueEntry>& entries, const std::string& prompt,
             int helpNumber, int preselected) {
  // 0 means that nothing was chosen. An empty catalogue returns it without showing the list, and
  // so does a cancel; otherwise lines count from 1.
  const int count = static_cast<int>(entries.size());
  if (count == 0) return 0;
  for (int i = 1; i <= count; ++i) SetChoice(ws, i, entries[static_cast<size_t>(i - 1)].name);
  ws.messages.HelpNumber = helpNumber;
  int line = preselected;
  SelectFromList(ws, prompt, count, line);
  return ws.messages.AbortFlag ? 0 : line;
}

enum TViewerAction { vaNew = 1, vaDelete, vaChange, vaInsert, vaPrint };

// Runs one action of the viewer; the catalogue is written when it changed.
void RunAction(Workspace& ws, std::vector<TCatalogueEntry>& entries, int action, int& current) {
  // Every action works on a copy, and entries is replaced only when WriteCatalogue succeeds. A
  // refused or failed write therefore leaves the shown list matching the file.
  std::vector<TCatalogueEntry> changed = entries;
  if (action == vaNew || action == vaInsert) {
    // Capacity is checked before any prompt, so a full catalogue refuses New and Insert at once.
    if (static_cast<int>(entries.size()) >= kCatalogueCapacity) {
      ShowError(ws, ViewerText("Le catalogue est plein (130 images au plus)."));
      return;
    }
    int before = static_cast<int>(entries.size()) + 1;
    if (action == vaInsert) {
      before = PickLine(ws, entries, ViewerText("Insérer avant chaque ligne ?"), help::ImageInsert,
                        current);
      if (before == 0) return;
    }
    TCatalogueEntry entry;
    if (!NewEntry(ws, entry)) return;
    changed.insert(changed.begin() + (before - 1), entry);
    current = before;
  } else if (action == vaDelete) {
    const int line = PickLine(ws, entries, ViewerText("Sélectionner la ligne à suppr...."),
                              help::ImageDelete, current);
    if (line == 0) return;
    ws.messages.HelpNumber = help::ImageDelete;
    if (!AskYesNoCancel(ws, ViewerText("Eteindre ?"))) return;
    changed.erase(changed.begin() + (line - 1));
    current = std::min(line, static_cast<int>(changed.size()));
  } else if (action == vaChange) {
    const int line = PickLine(ws, entries, ViewerText("Sélectionner la ligne à modifier..."),
                              help::ImageChangeName, current);
    if (line == 0) return;
    // Both texts are edited in the copy. An empty name typed here is refused by WriteCatalogue,
    // which leaves the old entries in place.
    TCatalogueEntry& entry = changed[static_cast<size_t>(line - 1)];
    ws.messages.HelpNumber = help::ImageChangeName;
    ReadText(ws, ViewerText("Nom du fichier (Sans terminaison .plt)"), entry.name,
             kImageNameLength);
    if (ws.messages.AbortFlag) return;
    ws.messages.HelpNumber = help::ImageChangeInformation;
    ReadText(ws, ViewerText("Information de l'Aide-Image"), entry.info, kImageInfoLength);
    if (ws.messages.AbortFlag) return;
    current = line;
  } else if (action == vaPrint) {
    // Print draws the picked image and passes it to the print callback if one is set. It returns
    // before the write because the catalogue did not change.
    const int line =
        PickLine(ws, entries, ViewerText("Imprimer quelles images ?"), help::ImagePrint, current);
    if (line == 0) return;
    current = line;
    ShowImage(ws, entries[static_cast<size_t>(line - 1)].name);
    // The image goes through the program's printing, which also makes a PDF.
    if (!ws.messages.AbortFlag && ws.ui.onPrintDrawing) ws.ui.onPrintDrawing();
    return;
  }
  if (WriteCatalogue(ws, changed)) entries = std::move(changed);
}

// Without a catalogue the user picks plot files until he cancels.
void BrowsePlotFiles(Workspace& ws) {
  // Each chosen file's directory becomes the help directory, so the next dialog opens there.
  // AbortFlag is cleared after each draw, so only a cancel of the dialog ends the loop, not a
  // missing file.
  for (;;) {
    const std::string file = ChoosePlotFile(ws);
    if (ws.messages.AbortFlag) return;
    ws.settings.PltDir = DirectoryOf(file);
    ClearHelpImageWindow(ws);
    DrawPlotFile(ws, file);
    DrawingChanged(ws);
    ws.messages.AbortFlag = false;
  }
}
}  // namespace

// The display list is emptied before the screen and header are set, so no earlier drawing shows
// under the new image.
void ClearHelpImageWindow(Workspace& ws) {
  TDrawingWindow& window = ws.cad.window;
  window.list.Clear();
  window.SetScreen(ws.settings.DrawingAreaWidth, ws.settings.DrawingAreaHeight);
  window.Header(0, 0, 160, 120);
  window.ResetZoom();
}

void DrawPlotFile(Workspace& ws, const std::string& file) {
  ws.ui.SetWaitCursor(true);
  std::string data;
  if (!ReadPlotBytes(file, data)) {
    // The hourglass goes before the message: nothing is being drawn any more.
    ws.ui.SetWaitCursor(false);
    ShowMessageText(ws, Placed(ViewerText("%1 pas trouver !"), {file}));
    ws.messages.AbortFlag = true;
    return;
  }
  // The canvas is built only after the read succeeded, and ReadPlotFile replays the bytes onto it.
  TWindowCanvas canvas(ws);
  ReadPlotFile(data, canvas);
  ws.messages.AbortFlag = false;
  ws.ui.SetWaitCursor(false);
}

void DrawingChanged(Workspace& ws) {
  ++ws.cad.window.repaintRequests;
  if (ws.ui.onDrawingChanged) ws.ui.onDrawingChanged();
}

std::string CatalogueFileName(const Workspace& ws) {
  return DirWithSlash(ws.settings.PltDir) + kShortName + ".dbh";
}

std::string CatalogueLine(const TCatalogueEntry& entry) {
  return "\"" + entry.name + "\",\"" + entry.info + "\"";
}

// The name runs from after the opening quote to the first "," separator. The info runs from after
// that separator to the last quote, so "A1","Shaft" gives A1 and Shaft. When the closing quote is
// missing, the last quote lies inside the separator and the info is empty.
bool ParseCatalogueLine(const std::string& line, TCatalogueEntry& entry) {
  if (line.size() < 2 || line.front() != '"') return false;
  const size_t separator = line.find("\",\"", 1);
  if (separator == std::string::npos) return false;
  entry.name = line.substr(1, separator - 1);
  const size_t infoStart = separator + 3;
  const size_t close = line.rfind('"');
  entry.info = close > infoStart ? line.substr(infoStart, close - infoStart) : std::string();
  return true;
}

bool ReadCatalogue(Workspace& ws, std::vector<TCatalogueEntry>& entries) {
  entries.clear();
  std::vector<std::string> lines;
  if (!ReadTextLines(CatalogueFileName(ws), lines)) return false;
  bool reported = false;
  for (const std::string& line : lines) {
    // Lines beyond the capacity are dropped without a report.
    if (static_cast<int>(entries.size()) >= kCatalogueCapacity) break;
    TCatalogueEntry entry;
    if (ParseCatalogueLine(line, entry)) {
      entries.push_back(entry);
    } else if (!line.empty() && line.front() != ',' && !reported) {
      ShowError(ws, ViewerText("Fichier DBH erreur"));
      reported = true;
    }
  }
  return true;
}

bool WriteCatalogue(Workspace& ws, const std::vector<TCatalogueEntry>& entries) {
  // All checks run before the file is touched, so a refused list never replaces the old catalogue.
  if (static_cast<int>(entries.size()) > kCatalogueCapacity) {
    ShowError(ws, ViewerText("Le catalogue est plein (130 images au plus)."));
    ws.messages.AbortFlag = true;
    return false;
  }
  for (const TCatalogueEntry& e : entries) {
    if (e.name.empty() || e.name.size() > static_cast<size_t>(kImageNameLength)) {
      ShowError(ws, NameTooLong(e.name));
      ws.messages.AbortFlag = true;
      return false;
    }
  }
  const std::string file = CatalogueFileName(ws);
  const TSaveResult saved = WriteFileReplacing(file, [&](std::ostream& out) {
    for (const TCatalogueEntry& e : entries)
      out << CatalogueLine({e.name, e.info.substr(0, kImageInfoLength)}) << "\r\n";
    return static_cast<bool>(out);
  });
  if (!saved.ok) {
    ShowError(ws, Placed(ViewerText("erreur d'écriture %1 (%2)"), {file, saved.error}));
    ws.messages.AbortFlag = true;
    return false;
  }
  return true;
}

void ShowHelpImageCatalogue(Workspace& ws) {
  std::vector<TCatalogueEntry> entries;
  // An unreadable catalogue falls back to browsing, and the cancel that ends browsing is not
  // passed on to the caller.
  if (!ReadCatalogue(ws, entries)) {
    BrowsePlotFiles(ws);
    ws.messages.AbortFlag = false;
    return;
  }
  static const char* const kActions[] = {"-----  Elargir  -----", "-----  Eteindre  -----",
                                         "-----  Modifier  ------", "-----  Insérer ------",
                                         "-----  imprime/tracer HP-GL/2  ------"};
  const std::string title = Placed(ViewerText("%1 Aide-Image"), {kShortName});
  int current = 1;
  for (;;) {
    const int count = static_cast<int>(entries.size());
    for (int i = 1; i <= count; ++i) {
      const TCatalogueEntry& e = entries[static_cast<size_t>(i - 1)];
      // The information of a shipped image in the language of the texts; the
      // catalogue itself keeps what was written into it.
      SetChoice(ws, i, Padded(e.name) + ": " + TrCp850("help", e.info));
    }
    // The five action lines follow the entries, so chosen - count maps them to 1 to 5 in
    // TViewerAction order.
    for (int a = 0; a < 5; ++a) SetChoice(ws, count + 1 + a, ViewerText(kActions[a]));
    ws.messages.HelpNumber = help::ImageCatalogue;
    int chosen = std::clamp(current, 1, count + 5);
    // AbortFlag is cleared before each list, so an earlier draw or action cannot end the viewer;
    // only a cancel of the list itself does.
    ws.messages.AbortFlag = false;
    SelectFromList(ws, title, count + 5, chosen);
    if (ws.messages.AbortFlag) break;
    if (chosen <= count) {
      current = chosen;
      ShowImage(ws, entries[static_cast<size_t>(chosen - 1)].name);
    } else {
      ws.messages.AbortFlag = false;
      RunAction(ws, entries, chosen - count, current);
    }
  }
  // The viewer never leaves AbortFlag set, even though it is left by a cancel.
  ws.messages.AbortFlag = false;
}

void ShowHelp(Workspace& ws, int n, int kind) {
  // An n of 0 takes the help number that the current prompt has set.
  if (n == 0) n = ws.messages.HelpNumber;
  const THelpEntry entry = LookUpHelp(ws.settings, ws.messages, n);
  if (kind == hkTextAndImage || kind == hkText) {
    std::string text;
    for (const std::string& line : entry.lines) text += ToDisplayText(ws.settings, line) + " ";
    ws.ui.ShowBox(TBoxKind::Captioned,
                  Placed(Tr("help", "TEXTE D'AIDE No.%1"), {std::to_string(n)}), text);
  }
  if (kind == hkTextAndImage || kind == hkImage) {
    ClearHelpImageWindow(ws);
    // An entry without an image still clears the window and repaints it, which leaves the window
    // empty.
    if (NamesImage(entry.image))
      DrawPlotFile(ws, DirWithSlash(ws.settings.PltDir) + entry.image + ".plt");
    DrawingChanged(ws);
  }
  ws.messages.AbortFlag = false;
}

// With image true only the picture is drawn; with false only the text is shown.
void HelpRequested(Workspace& ws, int n, bool image) {
  ShowHelp(ws, n, image ? hkImage : hkText);
}

}  // namespace zod9

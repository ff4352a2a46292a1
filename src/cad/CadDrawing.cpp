#include "cad/CadDrawing.h"

#include <cmath>
#include <filesystem>

#include "base/CodePage.h"
#include "base/DateTimeText.h"
#include "base/Paths.h"
#include "cad/CadOutputFile.h"
#include "cad/CadPrimitives.h"
#include "cad/CadState.h"
#include "cad/DxfDevice.h"
#include "cad/IgesDevice.h"
#include "cad/LogoBlocks.h"
#include "cad/PlotCommandSequence.h"
#include "cad/PlotSettingsForm.h"
#include "cad/ScreenDevice.h"
#include "cad/TxtDrawingWriter.h"
#include "config/ConfigFile.h"
#include "messages/FileChecks.h"
#include "messages/Messages.h"
#include "shell/CurrentFile.h"
#include "platform/ValuePrompts.h"
#include "shell/Workspace.h"
#include "messages/HelpNumbers.h"

namespace zod9 {

namespace {

constexpr const char* kProgramShortName = "AX9+";
constexpr size_t kFooterPathLength = 120;

const char* Extension(int device) {
  switch (device) {
    case cdDxf:
      return "dxf";
    case cdIges:
      return "igs";
    default:
      return "txt";
  }
}

bool Finite(std::initializer_list<Real> values) {
  for (Real v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// The output name of a file device; empty when cancelled.
std::string ChooseOutputName(Workspace& ws, const char* extension) {
  const std::string current = CurrentFilePath(ws);
  if (ws.shell.cadBatchMode) {
    return DirectoryOf(current) + BaseNameOf(current) + "." + extension;
  }
  const std::string& suffix = ws.cad.OutFileSuffix;
  TFileDialogRequest request;
  request.directory = ws.settings.CadDir;
  request.fileName = BaseNameOf(current) + suffix;
  request.filter = std::string("*.") + extension + "|*." + extension + "|*.*|*.*";
  const std::optional<std::string> answer = ws.ui.SaveFileDialog(request);
  if (!answer || TrimBlanks(*answer).empty()) return {};
  std::string name = *answer;
  // Only the file's own name decides: directories may hold dots here.
  if (FileNameOf(name).find('.') == std::string::npos) name += std::string(".") + extension;
  if (!suffix.empty() && !CheckNewFileName(ws, name)) return {};
  return name;
}

void RunPlotCommand(Workspace& ws) {
  const TSettings& s = ws.settings;
  const int line = std::clamp(ws.cad.SelectedPlotLine, 1, std::max(1, s.PlotLineCount));
  const std::vector<std::string> words =
      SplitCommandWords(s.PlotLines[static_cast<size_t>(std::min(line, kPlotLineCount))]);
  if (words.empty()) {
    ShowError(ws, "file not found");
    return;
  }
  const std::vector<std::string> arguments(words.begin() + 1, words.end());
  const Ui::TStartResult result = ws.ui.StartProgram(words.front(), arguments, CadTempDirectory(s));
  switch (result.status) {
    case Ui::TStartStatus::Started:
      break;
    case Ui::TStartStatus::OutOfMemory:
      ShowError(ws, "out of memory !");
      break;
    case Ui::TStartStatus::NotFound:
      ShowError(ws, "file not found");
      break;
    case Ui::TStartStatus::Failed:
      ShowError(ws, "Exec error " + std::to_string(result.code));
      break;
  }
}

void Border(Workspace& ws) {
  const TCadLimits& l = ws.cad.Limits;
  CadSetLayer(ws, 19);
  CadRectangle(ws, l.xmin, l.ymin, l.xmax, l.ymax);
}

std::string ShortenedPath(const std::string& path) {
  if (path.size() <= kFooterPathLength) return path;
  const std::string joint = " ... ";
  const size_t head = (kFooterPathLength - joint.size()) / 2;
  const size_t tail = kFooterPathLength - joint.size() - head;
  return path.substr(0, head) + joint + path.substr(path.size() - tail);
}

}  // namespace

std::string CadTempDirectory(const TSettings& s) {
  const std::string dir = TrimBlanks(s.TempDir);
  return dir.empty() ? TemporaryDirectory() : DirWithSlash(dir);
}

std::string BlockFilePath(const TSettings& s, const std::string& blockName) {
  return CadTempDirectory(s) + "$" + blockName + ".dx$";
}

std::vector<std::string> SplitCommandWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

void CadSelectDevice(Workspace& ws) {
  TCadState& cad = ws.cad;
  SetChoice(ws, 1, "DXF");
  SetChoice(ws, 2, "IGES");
  SetChoice(ws, 3, Oem("Sortie de contrôle sur écran"));
  SetChoice(ws, 4, "LYNTRAX - envoi sur imprimante laser/traceur avec LYNTRAX");
  SetChoice(ws, 5, "TXT");
  int index = cad.Device;
  ws.messages.HelpNumber = help::CadDevice;
  SelectFromList(ws, "code CAD", 5, index);
  if (ws.messages.AbortFlag) return;
  cad.Device = index;
  if (index != cdPlot) return;

  TSettings& s = ws.settings;
  const int count = std::clamp(s.PlotLineCount, 1, kPlotLineCount);
  int selected = 1;
  if (count > 1) {
    for (int i = 1; i <= count; ++i) SetChoice(ws, i, s.PlotLines[static_cast<size_t>(i)]);
    selected = std::clamp(cad.SelectedPlotLine, 1, count);
    ws.messages.HelpNumber = help::PlotCommandLine;
    SelectFromList(ws, "LYNTRAX Command Line", count, selected);
    if (ws.messages.AbortFlag) return;
  }
  cad.SelectedPlotLine = selected;
  std::string& stored = s.PlotLines[static_cast<size_t>(selected)];
  // The settings form opens with the chosen line; its "OK" stores the line.
  ws.messages.HelpNumber = help::PlotCommandLine;
  if (!EditPlotSettings(ws, stored, help::PlotCommandLine)) {
    ws.messages.AbortFlag = true;
    return;
  }
  std::string line = stored;
  ws.messages.HelpNumber = help::PlotCommandText;
  // A line built by the parameter dialogs may be longer than the field's
  // 60 characters; it must not be cut when confirmed unchanged.
  ReadText(ws, "LYNTRAX commande (0=Parameter)", line,
           std::max(60, static_cast<int>(line.size())));
  if (ws.messages.AbortFlag) return;
  if (line.empty() || line.front() == '0') {
    line = stored;
    if (!BuildPlotCommand(ws, 0, line)) return;
  }
  stored = line;
}

void CadOpen(Workspace& ws, int kind, const std::string&) {
  TCadState& cad = ws.cad;
  // A drawing left open (stopped by its generator) is abandoned, not written.
  cad.device.reset();
  cad.file.reset();
  cad.InBlocks = false;
  cad.skippingBlock = false;
  cad.logoBlocks.clear();
  cad.logoBlocksDefined = false;

  cad.DrawingKind = kind;
  cad.OffsetX = cad.OffsetY = 0;
  cad.SheetKind = 0;
  if (kind == 0) {
    CadSelectDevice(ws);
  } else {
    cad.Device = kind;
  }
  if (ws.messages.AbortFlag) return;
  if (cad.Device < cdDxf || cad.Device > cdTxt) {
    ws.messages.AbortFlag = true;
    return;
  }

  std::unique_ptr<TDrawingDevice> device;
  if (cad.Device == cdDxf || cad.Device == cdIges || cad.Device == cdTxt) {
    cad.OutFileName = ChooseOutputName(ws, Extension(cad.Device));
    if (cad.OutFileName.empty()) {
      ws.messages.AbortFlag = true;
      return;
    }
  } else if (cad.Device == cdPlot) {
    cad.OutFileName = CadTempDirectory(ws.settings) + "lyntrax.dxf";
    ws.ui.SetStatusText(cad.OutFileName + " ..");
  } else {
    cad.window.list.Clear();
    ws.ui.SetWaitCursor(true);
  }

  if (cad.deviceOverride) {
    device = cad.deviceOverride(ws, cad.Device);
  } else if (cad.Device == cdScreen) {
    device = std::make_unique<TScreenDevice>(ws);
  } else {
    if (!OpenCadOutput(ws, cad.OutFileName)) return;
    std::ostream& out = cad.file->Stream();
    if (cad.Device == cdTxt) {
      device = std::make_unique<TTxtDrawingWriter>(out, ws.settings);
    } else if (cad.Device == cdIges) {
      device = std::make_unique<TIgesDevice>(ws, out);
    } else {
      device = std::make_unique<TDxfDevice>(out, cad, ws.settings);
    }
  }
  cad.device = std::move(device);
  if (!cad.device) {
    cad.file.reset();
    ws.messages.AbortFlag = true;
    return;
  }

  CadSetTextAlign(ws, 0, 0);
  CadSetLineSpacing(ws, 1);
  CadSetScreenLineStyle(ws, 0);
  cad.DimScale = ws.settings.DimensionSizeFactor;
}

void CadTables(Workspace& ws, int layerSet) {
  if (ws.cad.device) ws.cad.device->Tables(layerSet);
}

std::string ScreenFooterText(Workspace& ws) {
  return DateText(ws.settings) + " " + TimeText() + " - " + "KORVANT " + kProgramShortName + " V" +
         kProgramVersion + " - " + Utf8ToCp850(ShortenedPath(CurrentFilePath(ws)));
}

void CadLimits(Workspace& ws, Real xmin, Real ymin, Real xmax, Real ymax) {
  TCadState& cad = ws.cad;
  if (!Finite({xmin, ymin, xmax, ymax})) {
    // The sheet keeps its previous limits; the file still gets its header.
    ++cad.skippedPrimitives;
  } else {
    cad.Limits = {xmin, ymin, xmax, ymax, xmax - xmin, ymax - ymin};
  }
  if (!cad.device) return;
  cad.device->Limits(cad.Limits);
  if (cad.Device != cdScreen) return;
  const TCadLimits& l = cad.Limits;
  if (ws.settings.PrintBorder) Border(ws);
  CadSetLayer(ws, 30);
  CadSetTextStyle(ws, 2, 0, 0.006L * l.height, 0.0045L * l.width);
  CadText(ws, ScreenFooterText(ws), l.xmin + 0.005L * l.width, l.ymin + 0.002L * l.height);
}

void CadLimitsFit(Workspace& ws, Real xmin, Real ymin, Real xmax, Real ymax) {
  const Real width = xmax - xmin;
  if (width > 0.75L * (ymax - ymin)) {
    CadLimits(ws, xmin, -0.375L * width, xmax, 0.375L * width);
  } else {
    CadLimits(ws, xmin, ymin, xmax, ymax);
  }
}

namespace {
// The plot file defines the logos it inserts, first thing in its blocks.
void DefinePlotLogos(Workspace& ws) {
  TCadState& cad = ws.cad;
  if (cad.Device != cdPlot || cad.logoBlocksDefined) return;
  if (auto* dxf = dynamic_cast<TDxfDevice*>(cad.device.get())) dxf->DefineLogos(ws);
}
}  // namespace

void CadBeginBlocks(Workspace& ws) {
  ws.cad.InBlocks = true;
  if (!ws.cad.device) return;
  ws.cad.device->BeginBlocks();
  DefinePlotLogos(ws);
}

void CadEndBlocks(Workspace& ws) {
  ws.cad.InBlocks = false;
  if (ws.cad.device) ws.cad.device->EndSection();
}

void CadBeginBlock(Workspace& ws, const std::string& name) {
  if (ws.messages.AbortFlag || !ws.cad.device) return;
  if (!ws.cad.device->BeginBlock(name)) {
    ws.messages.AbortFlag = true;
    ws.cad.skippingBlock = true;
  }
}

void CadEndBlock(Workspace& ws) {
  TCadState& cad = ws.cad;
  if (cad.skippingBlock) {
    // The block's file could not be created: its entities were skipped and
    // the rest of the drawing goes on.
    cad.skippingBlock = false;
    ws.messages.AbortFlag = false;
    return;
  }
  if (ws.messages.AbortFlag || !cad.device) return;
  cad.device->EndBlock();
}

void CadBeginEntities(Workspace& ws) {
  TCadState& cad = ws.cad;
  if (!cad.device) return;
  if (cad.Device == cdPlot && !cad.logoBlocksDefined) {
    // A drawing without blocks of its own still needs the logos defined.
    cad.device->BeginBlocks();
    DefinePlotLogos(ws);
    cad.device->EndSection();
  }
  cad.device->BeginEntities();
  // The plot file's frame belongs in its entity section.
  if (cad.Device == cdPlot && ws.settings.PrintBorder) Border(ws);
  if (cad.SheetKind == 2 || (cad.Device != cdScreen && cad.Device != cdPlot)) return;
  const TCadLimits& l = cad.Limits;
  for (const auto& [block, y] :
       {std::pair{"LOGO_2", l.ymin + 0.01L * l.height}, {"LOGO_3", l.ymin + 0.96L * l.height}}) {
    if (!LogoAvailable(ws, block)) continue;
    CadInsert(ws, block, l.xmin + 0.91L * l.width, y, 0, l.width / 480, l.height / 360);
  }
}

int DeleteTemporaryDrawingFiles(Workspace& ws) {
  // Only the block files this run wrote: the user's logo blocks stay, and
  // so do the files of another running copy.
  const std::string dir = ws.cad.blockDirectory;
  if (dir.empty()) return 0;
  std::error_code ec;
  int deleted = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() < 5 || name.front() != '$' || name.substr(name.size() - 4) != ".dx$") continue;
    std::error_code removeError;
    if (!std::filesystem::remove(entry.path(), removeError)) break;
    ++deleted;
  }
  return deleted;
}

void CadClose(Workspace& ws) {
  TCadState& cad = ws.cad;
  if (!cad.device) return;
  cad.device->Close();
  const bool refused = cad.device->Refused();
  cad.device.reset();
  if (refused && cad.file) {
    // The device said why; the previous file stays as it was.
    cad.file.reset();
    ws.messages.AbortFlag = true;
  }
  cad.InBlocks = false;
  cad.skippingBlock = false;
  const bool hadFile = static_cast<bool>(cad.file);
  const bool written = CloseCadOutput(ws);
  if (cad.Device == cdScreen) {
    ws.ui.SetWaitCursor(false);
    DeleteTemporaryDrawingFiles(ws);
  } else if (cad.Device == cdPlot) {
    if (hadFile && written) RunPlotCommand(ws);
    ws.ui.SetWaitCursor(false);
  }
}

}  // namespace zod9

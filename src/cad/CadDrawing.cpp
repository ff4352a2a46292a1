/*
 * Runs a drawing from opening to closing. CadOpen resets the shared drawing state in tg.cad, takes
 * or asks for the device, chooses the output name and creates the device writer. The limit, table,
 * block and entity calls forward to that writer and add the screen footer, the border and the logo
 * inserts. CadClose closes the writer and commits the output file. It then deletes this run's
 * block files after a screen drawing, or starts the selected plot command after a plot file. A
 * cancel or failure sets AbortFlag, which callers and the block calls test.
 */
#include "cad/CadDrawing.h"

#include <cmath>
#include <filesystem>

#include "base/CodePage.h"
#include "base/DateTimeText.h"
#include "base/LocalNames.h"
#include "base/Paths.h"
#include "base/Translation.h"
#include "cad/CadOutputFile.h"
#include "cad/CadPrimitives.h"
#include "cad/CadState.h"
#include "cad/CadTarget.h"
#include "cad/DxfDevice.h"
#include "cad/IgesDevice.h"
#include "cad/LogoBlocks.h"
#include "cad/PlotCommandSequence.h"
#include "cad/PlotSettingsForm.h"
#include "cad/ScreenDevice.h"
#include "cad/SvgDevice.h"
#include "cad/TxtDrawingWriter.h"
#include "config/ConfigFile.h"
#include "messages/FileChecks.h"
#include "messages/HelpNumbers.h"
#include "messages/Messages.h"
#include "platform/ValuePrompts.h"

namespace zod9 {

namespace {

constexpr const char* kProgramShortName = "AX9+";
constexpr size_t kFooterPathLength = 120;

// Only file devices ask for a name; every other device number falls to "txt".
const char* Extension(int device) {
  switch (device) {
    case cdDxf:
      return "dxf";
    case cdIges:
      return "igs";
    case cdSvg:
      return "svg";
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
std::string ChooseOutputName(const TCadTarget& tg, const char* extension) {
  const std::string current = tg.currentFile;
  if (tg.batchMode) {
    // In the data file's directory (the current one for the command line),
    // named after it as the file system has it (a "\" is part of its name):
    // only its last extension is replaced.
    const std::string bare = LocalBaseName(current);
    // Without a '/', rfind gives npos and npos + 1 wraps to 0. The directory part is then empty,
    // so the file goes to the current directory.
    const std::string dir = current.substr(0, current.rfind('/') + 1);
    return dir + (bare.empty() ? std::string(kShortName) : bare) + "." + extension;
  }
  const std::string& suffix = tg.cad.OutFileSuffix;
  TFileDialogRequest request;
  request.directory = tg.settings.CadDir;
  request.fileName = BaseNameOf(current) + suffix;
  request.filter = std::string("*.") + extension + "|*." + extension + "|*.*|*.*";
  const std::optional<std::string> answer = tg.io.ui.SaveFileDialog(request);
  // A cancelled dialog or a blank answer yields the empty name, which CadOpen takes as a cancel.
  if (!answer || TrimBlanks(*answer).empty()) return {};
  std::string name = *answer;
  // Only the file's own name decides: directories may hold dots here.
  if (FileNameOf(name).find('.') == std::string::npos) name += std::string(".") + extension;
  if (!suffix.empty() && !CheckNewFileName(tg.io, name)) return {};
  return name;
}

void RunPlotCommand(const TCadTarget& tg) {
  const TSettings& s = tg.settings;
  const int line = std::clamp(tg.cad.SelectedPlotLine, 1, std::max(1, s.PlotLineCount));
  const std::vector<std::string> words =
      SplitCommandWords(s.PlotLines[static_cast<size_t>(std::min(line, kPlotLineCount))]);
  if (words.empty()) {
    ShowError(tg.io, Oem(Tr("file not found")));
    return;
  }
  const std::vector<std::string> arguments(words.begin() + 1, words.end());
  const Ui::TStartResult result =
      tg.io.ui.StartProgram(words.front(), arguments, CadTempDirectory(s));
  switch (result.status) {
    case Ui::TStartStatus::Started:
      break;
    case Ui::TStartStatus::OutOfMemory:
      ShowError(tg.io, Oem(Tr("out of memory !")));
      break;
    case Ui::TStartStatus::NotFound:
      ShowError(tg.io, Oem(Tr("file not found")));
      break;
    case Ui::TStartStatus::Failed:
      ShowError(tg.io, Oem(Placed(Tr("Exec error %1"), {std::to_string(result.code)})));
      break;
  }
}

void Border(const TCadTarget& tg) {
  const TCadLimits& l = tg.cad.Limits;
  CadSetLayer(tg, 19);
  CadRectangle(tg, l.xmin, l.ymin, l.xmax, l.ymax);
}

// Example: a longer path keeps its first 57 and last 58 bytes around " ... ", exactly 120 in all.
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

// No name check is made here; the name goes into the file name as given.
std::string BlockFilePath(const TSettings& s, const std::string& blockName) {
  return CadTempDirectory(s) + "$" + blockName + ".dx$";
}

// Quotes switch blank splitting off and on and are dropped; a pair of quotes alone yields an empty
// word. Example: plot "My Files/a.dxf" -x gives plot, My Files/a.dxf and -x. An unclosed quote
// keeps the rest of the line in one word.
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

void CadSelectDevice(const TCadTarget& tg) {
  TCadState& cad = tg.cad;
  SetChoice(tg.io.messages, 1, "DXF");
  SetChoice(tg.io.messages, 2, "IGES");
  SetChoice(tg.io.messages, 3, Oem(Tr("Sortie de contrôle sur écran")));
  SetChoice(tg.io.messages, 4,
            Oem(Tr("LYNTRAX - envoi sur imprimante laser/traceur avec LYNTRAX")));
  SetChoice(tg.io.messages, 5, "TXT");
  SetChoice(tg.io.messages, 6, "SVG");
  int index = cad.Device;
  tg.io.messages.HelpNumber = help::CadDevice;
  SelectFromList(tg.io, Oem(Tr("code CAD")), 6, index);
  if (tg.io.messages.AbortFlag) return;
  // The chosen list position is stored as the device number, so the six choices must stay in
  // device-number order.
  cad.Device = index;
  if (index != cdPlot) return;

  TSettings& s = tg.settings;
  const int count = std::clamp(s.PlotLineCount, 1, kPlotLineCount);
  int selected = 1;
  if (count > 1) {
    for (int i = 1; i <= count; ++i)
      SetChoice(tg.io.messages, i, s.PlotLines[static_cast<size_t>(i)]);
    selected = std::clamp(cad.SelectedPlotLine, 1, count);
    tg.io.messages.HelpNumber = help::PlotCommandLine;
    SelectFromList(tg.io, Oem(Tr("LYNTRAX Command Line")), count, selected);
    if (tg.io.messages.AbortFlag) return;
  }
  cad.SelectedPlotLine = selected;
  // This is a reference into the settings: whatever is confirmed below is stored back as that plot
  // line.
  std::string& stored = s.PlotLines[static_cast<size_t>(selected)];
  // The settings form opens with the chosen line; its "OK" stores the line.
  tg.io.messages.HelpNumber = help::PlotCommandLine;
  if (!EditPlotSettings(tg, stored, help::PlotCommandLine)) {
    tg.io.messages.AbortFlag = true;
    return;
  }
  std::string line = stored;
  tg.io.messages.HelpNumber = help::PlotCommandText;
  // A line built by the parameter dialogs may be longer than the field's
  // 60 characters; it must not be cut when confirmed unchanged.
  ReadText(tg.io, Oem(Tr("LYNTRAX commande (0=Parameter)")), line,
           std::max(60, static_cast<int>(line.size())));
  if (tg.io.messages.AbortFlag) return;
  // An empty answer, or one starting with '0', rebuilds the command from the stored line through
  // BuildPlotCommand. When that returns false, the stored line stays unchanged.
  if (line.empty() || line.front() == '0') {
    line = stored;
    if (!BuildPlotCommand(tg, 0, line)) return;
  }
  stored = line;
}

void CadOpen(const TCadTarget& tg, int kind, const std::string&) {
  TCadState& cad = tg.cad;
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
    CadSelectDevice(tg);
  } else {
    cad.Device = kind;
  }
  if (tg.io.messages.AbortFlag) return;
  // Device numbers outside cdDxf..cdSvg, whether chosen or passed as kind, abort the opening.
  if (cad.Device < cdDxf || cad.Device > cdSvg) {
    tg.io.messages.AbortFlag = true;
    return;
  }

  std::unique_ptr<TDrawingDevice> device;
  if (DrawingFileDevice(cad.Device)) {
    cad.OutFileName = ChooseOutputName(tg, Extension(cad.Device));
    if (cad.OutFileName.empty()) {
      tg.io.messages.AbortFlag = true;
      return;
    }
  } else if (cad.Device == cdPlot) {
    // The plot file has a fixed name in the temporary directory, so each plot replaces the
    // previous one.
    cad.OutFileName = CadTempDirectory(tg.settings) + "lyntrax.dxf";
    tg.io.ui.SetStatusText(cad.OutFileName + " ..");
  } else {
    cad.window.list.Clear();
    tg.io.ui.SetWaitCursor(true);
  }

  if (cad.deviceOverride) {
    // A device override replaces the built-in writers and gets no output file opened here.
    device = cad.deviceOverride(tg, cad.Device);
  } else if (cad.Device == cdScreen) {
    device = std::make_unique<TScreenDevice>(tg);
  } else {
    if (!OpenCadOutput(tg, cad.OutFileName)) return;
    std::ostream& out = cad.file->Stream();
    if (cad.Device == cdTxt) {
      device = std::make_unique<TTxtDrawingWriter>(out, tg.settings);
    } else if (cad.Device == cdIges) {
      device = std::make_unique<TIgesDevice>(tg, out);
    } else if (cad.Device == cdSvg) {
      device = std::make_unique<TSvgDevice>(tg, out);
    } else {
      // The remaining devices, the plot file among them, get the DXF writer.
      device = std::make_unique<TDxfDevice>(out, cad, tg.settings);
    }
  }
  cad.device = std::move(device);
  // An override may return no device; any opened file is then discarded.
  if (!cad.device) {
    cad.file.reset();
    tg.io.messages.AbortFlag = true;
    return;
  }

  CadSetTextAlign(tg, 0, 0);
  CadSetLineSpacing(tg, 1);
  CadSetScreenLineStyle(tg, 0);
  // Dimensions start at the configured size factor, as CadSetDimScale with factor 1 would give.
  cad.DimScale = tg.settings.DimensionSizeFactor;
}

void CadTables(const TCadTarget& tg, int layerSet) {
  if (tg.cad.device) tg.cad.device->Tables(layerSet);
}

std::string ScreenFooterText(const TCadTarget& tg) {
  return DateText(tg.settings) + " " + TimeText() + " - " + "KORVANT " + kProgramShortName + " V" +
         kProgramVersion + " - " + Utf8ToCp850(ShortenedPath(tg.currentFile));
}

void CadLimits(const TCadTarget& tg, Real xmin, Real ymin, Real xmax, Real ymax) {
  TCadState& cad = tg.cad;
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
  if (tg.settings.PrintBorder) Border(tg);
  CadSetLayer(tg, 30);
  // The footer's height is 0.6% of the sheet height and its width 0.45% of the sheet width. It is
  // inset by 0.5% and 0.2% from the lower left corner.
  CadSetTextStyle(tg, 2, 0, 0.006L * l.height, 0.0045L * l.width);
  CadText(tg, ScreenFooterText(tg), l.xmin + 0.005L * l.width, l.ymin + 0.002L * l.height);
}

void CadLimitsFit(const TCadTarget& tg, Real xmin, Real ymin, Real xmax, Real ymax) {
  const Real width = xmax - xmin;
  // Example: x 0..400 with y 0..100 gives 400 > 75, so y becomes -150..150 and the sheet is 400 by
  // 300, which is 4:3. A drawing no wider than 0.75 times its height keeps its own limits.
  if (width > 0.75L * (ymax - ymin)) {
    CadLimits(tg, xmin, -0.375L * width, xmax, 0.375L * width);
  } else {
    CadLimits(tg, xmin, ymin, xmax, ymax);
  }
}

namespace {
// The plot file defines the logos it inserts, first thing in its blocks.
void DefinePlotLogos(const TCadTarget& tg) {
  TCadState& cad = tg.cad;
  if (cad.Device != cdPlot || cad.logoBlocksDefined) return;
  if (auto* dxf = dynamic_cast<TDxfDevice*>(cad.device.get())) dxf->DefineLogos(tg);
}
}  // namespace

void CadBeginBlocks(const TCadTarget& tg) {
  tg.cad.InBlocks = true;
  if (!tg.cad.device) return;
  tg.cad.device->BeginBlocks();
  DefinePlotLogos(tg);
}

void CadEndBlocks(const TCadTarget& tg) {
  tg.cad.InBlocks = false;
  if (tg.cad.device) tg.cad.device->EndSection();
}

void CadBeginBlock(const TCadTarget& tg, const std::string& name) {
  if (tg.io.messages.AbortFlag || !tg.cad.device) return;
  // A refused block sets AbortFlag and skippingBlock. Target then drops the block's entities and
  // the calls that check the abort flag skip, until CadEndBlock clears both.
  if (!tg.cad.device->BeginBlock(name)) {
    tg.io.messages.AbortFlag = true;
    tg.cad.skippingBlock = true;
  }
}

void CadEndBlock(const TCadTarget& tg) {
  TCadState& cad = tg.cad;
  if (cad.skippingBlock) {
    // The block's file could not be created: its entities were skipped and
    // the rest of the drawing goes on.
    cad.skippingBlock = false;
    tg.io.messages.AbortFlag = false;
    return;
  }
  if (tg.io.messages.AbortFlag || !cad.device) return;
  cad.device->EndBlock();
}

void CadBeginEntities(const TCadTarget& tg) {
  TCadState& cad = tg.cad;
  if (!cad.device) return;
  if (cad.Device == cdPlot && !cad.logoBlocksDefined) {
    // A drawing without blocks of its own still needs the logos defined.
    cad.device->BeginBlocks();
    DefinePlotLogos(tg);
    cad.device->EndSection();
  }
  cad.device->BeginEntities();
  // The plot file's frame belongs in its entity section.
  if (cad.Device == cdPlot && tg.settings.PrintBorder) Border(tg);
  // Logos only go on screen and plot drawings, and never on sheet kind 2.
  if (cad.SheetKind == 2 || (cad.Device != cdScreen && cad.Device != cdPlot)) return;
  const TCadLimits& l = cad.Limits;
  for (const auto& [block, y] :
       {std::pair{"LOGO_2", l.ymin + 0.01L * l.height}, {"LOGO_3", l.ymin + 0.96L * l.height}}) {
    if (!LogoAvailable(tg, block)) continue;
    CadInsert(tg, block, l.xmin + 0.91L * l.width, y, 0, l.width / 480, l.height / 360);
  }
}

int DeleteTemporaryDrawingFiles(const TCadTarget& tg) {
  // Only the block files this run wrote: the user's logo blocks stay, and
  // so do the files of another running copy.
  const std::string dir = tg.cad.blockDirectory;
  if (dir.empty()) return 0;
  std::error_code ec;
  int deleted = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    // Only names of at least five characters of the form "$" + name + ".dx$" qualify.
    if (name.size() < 5 || name.front() != '$' || name.substr(name.size() - 4) != ".dx$") continue;
    std::error_code removeError;
    // The first file that cannot be removed ends the pass; the count covers those removed before
    // it. An unreadable directory yields no entries and returns 0.
    if (!std::filesystem::remove(entry.path(), removeError)) break;
    ++deleted;
  }
  return deleted;
}

void CadClose(const TCadTarget& tg) {
  TCadState& cad = tg.cad;
  if (!cad.device) return;
  cad.device->Close();
  // Refused is asked after Close, so the device can still refuse at its end. The output file is
  // then dropped, and its destructor discards the scratch.
  const bool refused = cad.device->Refused();
  cad.device.reset();
  if (refused && cad.file) {
    // The device said why; the previous file stays as it was.
    cad.file.reset();
    tg.io.messages.AbortFlag = true;
  }
  cad.InBlocks = false;
  cad.skippingBlock = false;
  // This is recorded before CloseCadOutput, which resets the file in every case.
  const bool hadFile = static_cast<bool>(cad.file);
  const bool written = CloseCadOutput(tg);
  if (cad.Device == cdScreen) {
    tg.io.ui.SetWaitCursor(false);
    DeleteTemporaryDrawingFiles(tg);
  } else if (cad.Device == cdPlot) {
    // The plot command runs only on a plot file that was both created and committed.
    if (hadFile && written) RunPlotCommand(tg);
    tg.io.ui.SetWaitCursor(false);
  }
}

}  // namespace zod9

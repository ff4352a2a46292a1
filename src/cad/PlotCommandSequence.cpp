/*
 * Asks the user, prompt by prompt, for the plot program and its options, and assembles the command
 * line. Each prompt first sets its help number. Any cancelled prompt ends the sequence with false
 * and leaves the line unchanged. The program's directory is proposed from the first word of the
 * existing line and asked again until the program file is found.
 */
#include "cad/PlotCommandSequence.h"

#include <filesystem>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/TextFields.h"
#include "base/Translation.h"
#include "cad/CadDrawing.h"
#include "cad/CadTarget.h"
#include "cad/PlotCommand.h"
#include "messages/FileChecks.h"
#include "messages/HelpNumbers.h"
#include "messages/Messages.h"
#include "platform/ValuePrompts.h"

namespace zod9 {

namespace {

bool Stopped(const TCadTarget& tg) {
  return tg.io.messages.AbortFlag;
}

// Fills the list choices from 1 in the order given, translated and converted. index holds the
// preselection on entry and the choice on return; false when the user cancelled.
bool Choose(const TCadTarget& tg, int help, const std::string& prompt,
            std::initializer_list<const char*> items, int& index) {
  int i = 1;
  for (const char* item : items) SetChoice(tg.io.messages, i++, Oem(Tr(item)));
  tg.io.messages.HelpNumber = help;
  SelectFromList(tg.io, prompt, static_cast<int>(items.size()), index);
  return !Stopped(tg);
}

// The program file in the directory: its own name, or the same without
// ".exe" as programs are named here.
std::string FindProgram(const std::string& dir, const std::string& exeName) {
  std::error_code ec;
  // The one caller passes a name ending in ".exe", so dropping four characters gives the bare
  // name. The first file found wins, and only its name is returned.
  for (const std::string& name : {exeName, exeName.substr(0, exeName.size() - 4)}) {
    const std::string path = DirWithSlash(dir) + name;
    if (std::filesystem::is_regular_file(path, ec)) return name;
  }
  return {};
}

// Switch values get a point and three significant digits, whatever the configured decimal
// separator.
std::string Number(const TCadTarget& tg, Real value) {
  TFormatSettings s = tg.settings;
  s.DecimalSeparator = 1;
  s.DecimalsSetting = 3;
  return TrimBlanks(FormatSig(s, value));
}

}  // namespace

bool BuildPlotCommand(const TCadTarget& tg, int mode, std::string& line) {
  // The program's input file, unless mode 1 asks for a name or wildcard below.
  std::string file = CadTempDirectory(tg.settings) + "lyntrax";

  int variant = 2;
  if (!Choose(tg, 2080, "LYNTRAX/WLYNTRAX", {"WLYNTRAX.EXE (Windows)", "LYNTRAX.EXE (MS-DOS)"},
              variant)) {
    return false;
  }
  const std::string exeName = variant == 1 ? "wlyntrax.exe" : "lyntrax.exe";

  // The directory of the previous command's first word is the default; without one, a fixed
  // directory is proposed.
  const std::vector<std::string> words = SplitCommandWords(line);
  std::string dir = words.empty() ? std::string() : DirectoryOf(NormaliseSlashes(words.front()));
  if (dir.empty()) dir = "c:\\lyntrax";
  std::string program;
  for (;;) {
    tg.io.messages.HelpNumber = help::PlotProgramDir;
    ReadText(tg.io, Oem(Placed(Tr("répertoire du programme de %1"), {exeName})), dir, 40);
    if (Stopped(tg)) return false;
    program = FindProgram(NormaliseSlashes(dir), exeName);
    if (!program.empty()) break;
    // The standard message of a file that cannot be read, then the question again.
    CheckFileReadable(tg.io, DirWithSlash(NormaliseSlashes(dir)) + exeName);
    // The flag is cleared after the file check so that the directory is asked for again instead of
    // the loop ending.
    tg.io.messages.AbortFlag = false;
  }

  if (mode == 1) {
    file = "*.dxf";
    tg.io.messages.HelpNumber = help::PlotFilePattern;
    ReadText(tg.io, Oem(Tr("nom du fichier ou wildcard")), file, 40);
    if (Stopped(tg)) return false;
  }

  int code = 1;
  if (!Choose(tg, 2090, Oem(Tr("code de destination")),
              {"HP-GL Laserjet (HPL)", "Postscript  (PS)", "HP-GL (PLT)", "HP-GL/2  (PL2)",
               "Aristo  (ART)"},
              code)) {
    return false;
  }
  int interface = 2;
  if (!Choose(tg, 2110, Oem(Tr("Interface de production")), {"en série", "parallèle", "fichier"},
              interface)) {
    return false;
  }
  // One variable serves both port prompts, limited to 1..4; it stays 1 for file output.
  std::int32_t port = 1;
  std::string outputName;
  tg.io.messages.HelpNumber = interface == 3 ? 2130 : 2120;
  if (interface == 1) ReadInteger(tg.io, "COM-Port", port, 1, 4);
  if (interface == 2) ReadInteger(tg.io, "LPT-Port", port, 1, 4);
  if (interface == 3) ReadText(tg.io, Oem(Tr("nom du fichier d'édition")), outputName, 30);
  if (Stopped(tg)) return false;

  Real scale = 1;
  tg.io.messages.HelpNumber = help::PlotScale;
  // 0 asks the program to fit the drawing to the sheet.
  ReadReal(tg.io, Oem(Tr("échelle (0=ajuster)")), scale, 0, 1000);
  if (Stopped(tg)) return false;
  bool rotate = false;
  tg.io.messages.HelpNumber = help::PlotRotate;
  ReadYesNo(tg.io, Oem(Tr("rotation de 90 degrés ?")), rotate);
  if (Stopped(tg)) return false;
  Real xOffset = 0;
  Real yOffset = 0;
  tg.io.messages.HelpNumber = help::PlotOffset;
  ReadReal(tg.io, Oem(Tr("déplacement: point de référence en abscisse")), xOffset, -1e8L, 1e8L);
  if (Stopped(tg)) return false;
  ReadReal(tg.io, Oem(Tr("déplacement: point de référence en ordonnée")), yOffset, -1e8L, 1e8L);
  if (Stopped(tg)) return false;
  Real textWidth = 1;
  tg.io.messages.HelpNumber = help::PlotTextWidth;
  ReadReal(tg.io, Oem(Tr("Largeur/hauteur du texte")), textWidth, 0.1L, 10);
  if (Stopped(tg)) return false;
  std::string font;
  if (code == 2) {
    tg.io.messages.HelpNumber = help::PlotPostscriptFont;
    ReadText(tg.io, Oem(Tr("Postscript font")), font, 28);
    if (Stopped(tg)) return false;
  }

  // The program is started with an argument list, so a long line needs no
  // batch file.
  std::string result = DirWithSlash(NormaliseSlashes(dir)) + program + " " + file;
  result += " /C" + PlotOutputCodes()[static_cast<size_t>(code - 1)];
  // /D marks serial or file output, /P a port other than 1, and /F a non-blank file name, which
  // only file output asks for.
  if (interface != 2) result += " /D" + IntText(interface);
  if (interface != 3 && port != 1) result += " /P" + IntText(port);
  if (!TrimBlanks(outputName).empty()) result += " /F" + outputName;
  if (scale == 0) {
    result += " /M*";
  } else if (scale != 1) {
    result += " /M" + Number(tg, scale);
  }
  if (xOffset != 0) result += " /X" + Number(tg, xOffset);
  if (rotate) result += " /R";
  if (yOffset != 0) result += " /Y" + Number(tg, yOffset);
  if (textWidth != 1) result += " /B" + Number(tg, textWidth);
  if (code == 2) result += " /T" + font;
  // line is replaced only here, after every prompt has succeeded.
  line = result;
  return true;
}

}  // namespace zod9

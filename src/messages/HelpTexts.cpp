#include "messages/HelpTexts.h"

#include <algorithm>

#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/TextConversion.h"
#include "messages/HelpImages.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {
constexpr int kFirstProgramNumber = 4000;

// "null" in any letter case names no image.
bool NamesImage(const std::string& name) {
  if (name.empty()) return false;
  std::string upper = name;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); });
  return upper != "NULL";
}

}  // namespace

std::string HelpFileName(const TSettings& settings, int n) {
  const char* name = n < kFirstProgramNumber ? "korvant" : kShortName;
  return DirWithSlash(settings.PltDir) + name + ".hlp";
}

THelpEntry LookUpHelp(const TSettings& settings, const TMessages& messages, int n) {
  if (n == 0) n = messages.HelpNumber;
  const std::string file = HelpFileName(settings, n);
  std::vector<std::string> lines;
  THelpEntry entry;
  if (!ReadTextLines(file, lines)) {
    entry.lines = {"Fichier " + file + " pas trouvers !"};
    return entry;
  }
  entry = FindHelpEntry(lines, n);
  if (!entry.found)
    entry.lines = {"Texte d'aide No " + std::to_string(n) + ": Aucune Aide est disponible."};
  return entry;
}

void ShowHelp(Workspace& ws, int n, int kind) {
  if (n == 0) n = ws.messages.HelpNumber;
  const THelpEntry entry = LookUpHelp(ws.settings, ws.messages, n);
  if (kind == hkTextAndImage || kind == hkText) {
    std::string text;
    for (const std::string& line : entry.lines) text += ToDisplayText(ws.settings, line) + " ";
    ws.ui.ShowBox(TBoxKind::Captioned, "TEXTE D'AIDE No." + std::to_string(n), text);
  }
  if (kind == hkTextAndImage || kind == hkImage) {
    ClearHelpImageWindow(ws);
    if (NamesImage(entry.image)) DrawPlotFile(ws, DirWithSlash(ws.settings.PltDir) + entry.image + ".plt");
    DrawingChanged(ws);
  }
  ws.messages.AbortFlag = false;
}

std::string HelpText(const TSettings& settings, const TMessages& messages, int n) {
  std::string text;
  for (const std::string& line : LookUpHelp(settings, messages, n).lines) {
    if (!text.empty()) text += ' ';
    text += ToDisplayText(settings, line);
  }
  return text;
}

void HelpRequested(Workspace& ws, int n, bool image) {
  ShowHelp(ws, n, image ? hkImage : hkText);
}

}  // namespace zod9

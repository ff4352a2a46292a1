#include "messages/HelpTexts.h"

#include <algorithm>

#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/TextConversion.h"
#include "config/Settings.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {
constexpr int kFirstProgramNumber = 4000;

}  // namespace

bool NamesImage(const std::string& name) {
  if (name.empty()) return false;
  std::string upper = name;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); });
  return upper != "NULL";
}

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

std::string HelpText(const TSettings& settings, const TMessages& messages, int n) {
  std::string text;
  for (const std::string& line : LookUpHelp(settings, messages, n).lines) {
    if (!text.empty()) text += ' ';
    text += ToDisplayText(settings, line);
  }
  return text;
}

}  // namespace zod9

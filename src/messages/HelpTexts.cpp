#include "messages/HelpTexts.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "config/Settings.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {
constexpr int kFirstProgramNumber = 4000;

// The entry's lines in the language of the texts. The catalogue holds each
// entry of the shipped help as one text, its lines joined by line ends, so
// that a translator sees whole sentences; an entry it does not know (a help
// file of the user's own) stays as it is written.
void Translate(THelpEntry& entry) {
  std::string french;
  for (const std::string& line : entry.lines) {
    if (!french.empty()) french += '\n';
    french += line;
  }
  const std::string shown = TrCp850("help", french);
  if (shown == french) return;
  std::vector<std::string> lines;
  for (size_t start = 0;;) {
    const size_t end = shown.find('\n', start);
    lines.push_back(shown.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // A translation of more lines than an entry holds keeps the rest on its last line.
  while (lines.size() > static_cast<size_t>(kHelpEntryLines)) {
    lines[lines.size() - 2] += ' ' + lines.back();
    lines.pop_back();
  }
  entry.lines = std::move(lines);
}

}  // namespace

bool NamesImage(const std::string& name) {
  if (name.empty()) return false;
  std::string upper = name;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  });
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
    entry.lines = {Placed(TrCp850("help", "Fichier %1 pas trouvers !"), {file})};
    return entry;
  }
  entry = FindHelpEntry(lines, n);
  if (!entry.found) {
    entry.lines = {Placed(TrCp850("help", "Texte d'aide No %1: Aucune Aide est disponible."),
                          {std::to_string(n)})};
    return entry;
  }
  Translate(entry);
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

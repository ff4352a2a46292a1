/*
 * Sets up and clears the documentation record, and renders its change history as report lines.
 * InitDocumentation fills every slot of the fixed lists, used or not, and then runs the same
 * clearing step that ClearDocumentation uses. That step empties the change history and the
 * title-block rows but leaves drawing texts and document links. ChangeProtocolLines only reads the
 * record: it emits a date and name heading, optional replacement lines, a column header, and one
 * block per change entry between the given rule lines.
 */
#include "model/Documentation.h"

#include "base/CodePage.h"
#include "base/DateTimeText.h"
#include "base/TextFields.h"
#include "config/Settings.h"

namespace zod9 {

namespace {
void ClearHistoryAndInformation(TDocumentation& doc, const TSettings& settings) {
  // The entries themselves are emptied too: a later new change starts blank.
  for (int k = 1; k <= kMaxChanges; ++k) doc.changes[k] = AendRecord{};
  doc.changes.count = 0;
  TDrawingInformation& info = doc.info;
  info.replaces.clear();
  info.replacedBy.clear();
  // Only the responsible row starts filled: today's date from the settings and an empty name.
  info.responsible = {DateText(settings), ""};
  info.verification = {};
  info.standards = {};
  info.approval = {};
}

// Index of entry k: the number with index style 1, else the letters a, b, ...
std::string ChangeIndex(const TSettings& settings, int k) {
  if (settings.DrawingIndexStyle == 1) return std::to_string(k);
  // Letters count from 'a', so entry 3 becomes 'a' + 2, which is 'c'.
  return std::string(1, static_cast<char>('a' + (k - 1)));
}
}  // namespace

void InitDocumentation(TDocumentation& doc, const TSettings& settings) {
  // FillAll also reaches the slots beyond the count, so no unused slot keeps earlier content.
  doc.changes.FillAll(AendRecord{});
  doc.info.texts.FillAll(TDrawingText{});
  doc.info.texts.count = 0;
  ClearHistoryAndInformation(doc, settings);
  // Every link gets the default program and an empty file, and all of them count as used.
  doc.links.FillAll(TDocumentLink{kDefaultDocumentProgram, ""});
  doc.links.count = kDocumentLinkCount;
}

void ClearDocumentation(TDocumentation& doc, const TSettings& settings) {
  ClearHistoryAndInformation(doc, settings);
}

std::vector<std::string> ChangeProtocolLines(const TDocumentation& doc, const TSettings& settings,
                                             const std::string& thickRule,
                                             const std::string& thinRule) {
  const TDrawingInformation& info = doc.info;
  std::vector<std::string> lines;
  lines.push_back("");
  lines.push_back(Oem("Date faît: ") + info.responsible.date + "     " + Oem("Faît par") + ": " +
                  info.responsible.name);
  if (!info.replaces.empty()) {
    lines.push_back("");
    lines.push_back("Remplace: " + PadRight(info.replaces, 15));
  }
  if (!info.replacedBy.empty()) {
    lines.push_back("");
    lines.push_back("Remplace par: " + PadRight(info.replacedBy, 15));
  }
  lines.push_back("");
  lines.push_back(PadRight("Index", 6) + "  " + PadRight("Date", 10) + "   " +
                  PadRight("Resp.", 6) + "   " + PadRight("Modification", 20));
  lines.push_back(thickRule);
  for (int k = 1; k <= doc.changes.count; ++k) {
    const AendRecord& change = doc.changes[k];
    lines.push_back("  " + ChangeIndex(settings, k) + "     " + PadRight(change.date, 10) + "   " +
                    PadRight(change.responsible, 6) + "   " + PadRight(change.modification, 20));
    // Each line of a multi-line description gets the indent of the first.
    size_t start = 0;
    // A do-while always emits at least one line, so an empty description gives a single blank. For
    // "a\nb", the first pass takes "a" and moves start to 2; the second finds no break and takes
    // "b".
    do {
      const size_t end = change.description.find('\n', start);
      lines.push_back(" " + change.description.substr(start, end - start));
      // When no break is left, end is npos, so the substr above took the rest and the loop ends.
      start = end == std::string::npos ? end : end + 1;
    } while (start != std::string::npos);
    lines.push_back(thinRule);
  }
  return lines;
}

}  // namespace zod9

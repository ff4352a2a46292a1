#pragma once
// The documentation carried with the model: the change history of the
// drawing, the drawing information of the title block with its free
// drawing texts, and the links to external documents. Texts are held in
// code page 850.

#include <string>
#include <vector>

#include "model/FixedList.h"

namespace zod9 {

using Real = long double;
struct TSettings;

inline constexpr int kMaxChanges = 25;
inline constexpr int kMaxDrawingTexts = 8;
inline constexpr int kDocumentLinkCount = 5;

// Text limits in characters.
inline constexpr size_t kChangeTextLength = 20;
inline constexpr size_t kChangeDateLength = 10;
inline constexpr size_t kChangeResponsibleLength = 5;
inline constexpr size_t kSignatureLength = 10;
inline constexpr size_t kReplaceTextLength = 15;
inline constexpr size_t kDrawingTextLength = 80;
inline constexpr size_t kDocumentPathLength = 50;

// Program a document link starts when none was configured; it opens the
// file with the desktop's default application.
inline constexpr const char* kDefaultDocumentProgram = "xdg-open";

// One change entry.
struct AendRecord {
  std::string modification;  // 20
  std::string date;          // 10
  std::string responsible;   // 5, initials
  std::string description;   // any length; lines separated by "\n"
};

// A date and a name in one row of the title block.
struct TSignature {
  std::string date;  // 10
  std::string name;  // 10
};

struct TDrawingText {
  Real x = 0;
  Real y = 0;
  Real h = 0;
  Real phi = 0;
  std::string text;  // 80
};

struct TDrawingInformation {
  TSignature responsible;   // row "Resp."
  TSignature verification;  // row "Verif."
  TSignature standards;     // row "Norme"
  TSignature approval;      // row captioned with the configured approval text
  std::string replaces;     // 15, "Remplace"
  std::string replacedBy;   // 15, "Remplace par"
  TFixedList<TDrawingText, kMaxDrawingTexts> texts;
};

struct TDocumentLink {
  std::string program;  // 50
  std::string file;     // 50
};

struct TDocumentation {
  TFixedList<AendRecord, kMaxChanges> changes;
  TDrawingInformation info;
  TFixedList<TDocumentLink, kDocumentLinkCount> links;
};

// Program start: everything empty, today's date as the date of "Resp.",
// five links to the default program.
void InitDocumentation(TDocumentation& doc, const TSettings& settings);
// File New: the change history and the drawing information are cleared
// (today's date for "Resp."); drawing texts and document links stay.
void ClearDocumentation(TDocumentation& doc, const TSettings& settings);

// The lines of the change protocol below its page header, for the report
// output channel; the channel supplies its current rule lines.
std::vector<std::string> ChangeProtocolLines(const TDocumentation& doc, const TSettings& settings,
                                             const std::string& thickRule,
                                             const std::string& thinRule);

}  // namespace zod9

#pragma once
// Help texts: entries of at most five lines with an optional help image,
// read from "korvant.hlp" (numbers below 4000) or "ax9.hlp" in the help
// directory. They serve the help buttons of every dialog and the hints of
// input fields. Texts are code page 850. The files are French; an entry is
// shown in the language of the texts when the message catalogue holds it.

#include <string>

#include "messages/HelpFile.h"

namespace zod9 {

struct TSettings;
struct TMessages;

// What ShowHelp shows.
enum THelpKind : int { hkTextAndImage = 0, hkText = 1, hkImage = 2 };

// Whether an entry's image field names an image: "null" in any letter
// case names none.
bool NamesImage(const std::string& name);

// Full name of the help file that holds number n.

std::string HelpFileName(const TSettings& settings, int n);

// The entry of number n (0: the current HelpNumber) in the language of the
// texts, with the program's texts for a missing file or a missing entry.
THelpEntry LookUpHelp(const TSettings& settings, const TMessages& messages, int n);

// The entry's lines for the screen, joined with one blank: the hint of an
// input field.
std::string HelpText(const TSettings& settings, const TMessages& messages, int n);

}  // namespace zod9

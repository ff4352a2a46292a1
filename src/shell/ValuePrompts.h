#pragma once
// The "Donnée" value prompts. On cancel the value keeps what it held and
// AbortFlag is set.

#include <string>

namespace zod9 {

struct Workspace;

// Text prompt; text is code page 850 in and out, at most maxLength characters.
void ReadText(Workspace& ws, const std::string& prompt, std::string& text, int maxLength);
// "&Oui" / "&Non" choice.
void ReadYesNo(Workspace& ws, const std::string& prompt, bool& flag);

}  // namespace zod9

#pragma once
// Message boxes, the abort discipline and the calculation's error list.
// Texts passed in are in code page 850; they are converted for display here.

#include <string>
#include <string_view>

#include "platform/UserIo.h"

namespace zod9 {

void ShowError(const TUserIo& io, const std::string& text);
void ShowMessageText(const TUserIo& io, const std::string& text);
void ShowHelpMessage(const TUserIo& io, const std::string& text);
void ShowCaptionedMessage(const TUserIo& io, const std::string& caption, const std::string& text);
// Yes -> true; No -> false; Cancel -> false and AbortFlag.
bool AskYesNoCancel(const TUserIo& io, const std::string& question);

// Fills ChoiceList item i (1..135), cut to 65 characters.
void SetChoice(TMessages& messages, int i, const std::string& text);
// Modal choice among ChoiceList items 1..count; index is 1-based in and out.
void SelectFromList(const TUserIo& io, const std::string& prompt, int count, int& index);

// Appends a message to the list: the first 36 characters are its entry, a
// repeated entry and a twelfth message are dropped.
void AddError(TMessages& messages, const std::string& text);
void ClearErrors(TMessages& messages);

// True when "/NOGUI" is among the command-line parameters (any letter case).
bool NoGuiRequested(const TMessages& messages);

// The menu entry that views the error messages: its caption carries the
// number of messages, and it is enabled only when there are some.
struct TErrorMenuEntry {
  std::string caption;
  bool enabled = false;
};
TErrorMenuEntry ErrorMenuEntry(const TMessages& messages, const std::string& translatedCaption);

// What a message is, by its first word: "fatal", "error", "warning" or "note".
const char* MessageSeverity(std::string_view text);

}  // namespace zod9

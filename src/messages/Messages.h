#pragma once
// Message boxes, the abort discipline and the calculation's error list.
// Texts passed in are in code page 850; they are converted for display here.

#include <array>
#include <string>
#include <vector>

namespace zod9 {

struct Workspace;

inline constexpr int kErrorListCapacity = 11;
inline constexpr int kErrorTextLength = 36;
inline constexpr int kChoiceListCapacity = 135;
inline constexpr int kChoiceTextLength = 65;
inline constexpr const char* kProgramTitle = "AX9+     calcul d'arbre";

struct TMessages {
  bool AbortFlag = false;
  bool FatalFlag = false;
  bool ShowErrorBoxes = true;
  int ErrorCount = 0;
  std::array<std::string, kErrorListCapacity + 1> ErrorList;    // 1..11
  // Each entry's whole text, for standard error: the list keeps its short
  // entries for the window.
  std::array<std::string, kErrorListCapacity + 1> ErrorFullText;  // 1..11
  std::array<std::string, kChoiceListCapacity + 1> ChoiceList;  // 1..135
  int HelpNumber = 0;
  // Why a catalogue the calculation needs could not be read ("" when it
  // could); the model check lists it as fatal.
  std::string CatalogueFault;
  // The command-line parameters, for the "/NOGUI" rule.
  std::vector<std::string> commandLine;

  const std::string& Error(int i) const { return ErrorList[static_cast<size_t>(i)]; }
  const std::string& FullError(int i) const { return ErrorFullText[static_cast<size_t>(i)]; }
};

void ShowError(Workspace& ws, const std::string& text);
void ShowMessageText(Workspace& ws, const std::string& text);
void ShowHelpMessage(Workspace& ws, const std::string& text);
void ShowCaptionedMessage(Workspace& ws, const std::string& caption, const std::string& text);
// Yes -> true; No -> false; Cancel -> false and AbortFlag.
bool AskYesNoCancel(Workspace& ws, const std::string& question);

// Fills ChoiceList item i (1..135), cut to 65 characters.
void SetChoice(Workspace& ws, int i, const std::string& text);
// Modal choice among ChoiceList items 1..count; index is 1-based in and out.
void SelectFromList(Workspace& ws, const std::string& prompt, int count, int& index);

void AddError(Workspace& ws, const std::string& text);
void ClearErrors(Workspace& ws);

// True when "/NOGUI" is among the command-line parameters (any letter case).
bool NoGuiRequested(const Workspace& ws);

// The menu entry that views the error messages: its caption carries the
// number of messages, and it is enabled only when there are some.
struct TErrorMenuEntry {
  std::string caption;
  bool enabled = false;
};
TErrorMenuEntry ErrorMenuEntry(const Workspace& ws, const std::string& translatedCaption);

}  // namespace zod9

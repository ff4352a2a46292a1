#pragma once
// What a run says to and asks of its user: the message and abort state of
// the session and the screen it talks through. Layers that ask take a
// TUserIo; the calculation takes only the message state.

#include <array>
#include <string>
#include <vector>

#include "base/FormatSettings.h"
#include "platform/Ui.h"

namespace zod9 {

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
  std::array<std::string, kErrorListCapacity + 1> ErrorList;  // 1..11
  // Each entry's whole text, for standard error: the list keeps its short
  // entries for the window.
  std::array<std::string, kErrorListCapacity + 1> ErrorFullText;  // 1..11
  std::array<std::string, kChoiceListCapacity + 1> ChoiceList;    // 1..135
  int HelpNumber = 0;
  // Why a catalogue the calculation needs could not be read ("" when it
  // could); the model check lists it as fatal.
  std::string CatalogueFault;
  // The command-line parameters, for the "/NOGUI" rule.
  std::vector<std::string> commandLine;

  const std::string& Error(int i) const { return ErrorList[static_cast<size_t>(i)]; }
  const std::string& FullError(int i) const { return ErrorFullText[static_cast<size_t>(i)]; }
};

// The screen, the message state and the number format of the texts shown.
struct TUserIo {
  Ui& ui;
  TMessages& messages;
  const TFormatSettings& format;
};

}  // namespace zod9

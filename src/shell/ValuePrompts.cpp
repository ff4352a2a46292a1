#include "shell/ValuePrompts.h"

#include "shell/TextConversion.h"
#include "shell/Workspace.h"

namespace zod9 {

void ReadText(Workspace& ws, const std::string& prompt, std::string& text, int maxLength) {
  const auto answer =
      ws.ui.ReadText(ToDisplayText(ws.settings, prompt), ToDisplayText(ws.settings, text),
                     maxLength, ws.messages.HelpNumber);
  if (!answer) {
    ws.messages.AbortFlag = true;
    return;
  }
  if (ws.messages.AbortFlag) return;
  std::string stored = ToStoredText(*answer);
  if (maxLength >= 0 && static_cast<int>(stored.size()) > maxLength) stored.resize(maxLength);
  text = stored;
}

void ReadYesNo(Workspace& ws, const std::string& prompt, bool& flag) {
  const auto answer =
      ws.ui.ReadYesNo(ToDisplayText(ws.settings, prompt), flag, ws.messages.HelpNumber);
  if (!answer) {
    ws.messages.AbortFlag = true;
    return;
  }
  if (!ws.messages.AbortFlag) flag = *answer;
}

}  // namespace zod9

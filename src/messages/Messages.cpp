#include "messages/Messages.h"

#include <algorithm>
#include <cctype>

#include "base/TextConversion.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {
std::string Display(const Workspace& ws, const std::string& text) {
  return ToDisplayText(ws.settings, text);
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}
}  // namespace

void ShowError(Workspace& ws, const std::string& text) {
  if (!ws.messages.ShowErrorBoxes) return;
  ws.ui.ShowBox(TBoxKind::Error, "Erreur : ", Display(ws, text));
}

void ShowMessageText(Workspace& ws, const std::string& text) {
  ws.ui.ShowBox(TBoxKind::Message, "Message:", Display(ws, text));
}

void ShowHelpMessage(Workspace& ws, const std::string& text) {
  ws.ui.ShowBox(TBoxKind::Help, "Aide", Display(ws, text));
}

void ShowCaptionedMessage(Workspace& ws, const std::string& caption, const std::string& text) {
  ws.ui.ShowBox(TBoxKind::Captioned, Display(ws, caption), Display(ws, text));
}

bool AskYesNoCancel(Workspace& ws, const std::string& question) {
  switch (ws.ui.AskYesNoCancel(kProgramTitle, Display(ws, question))) {
    case TAnswer::Yes:
      return true;
    case TAnswer::No:
      return false;
    case TAnswer::Cancel:
      break;
  }
  ws.messages.AbortFlag = true;
  return false;
}

void SetChoice(Workspace& ws, int i, const std::string& text) {
  if (i < 1 || i > kChoiceListCapacity) return;
  ws.messages.ChoiceList[static_cast<size_t>(i)] = text.substr(0, kChoiceTextLength);
}

void SelectFromList(Workspace& ws, const std::string& prompt, int count, int& index) {
  count = std::clamp(count, 0, kChoiceListCapacity);
  if (index < 1 || index > count) index = 1;
  std::vector<std::string> items;
  items.reserve(static_cast<size_t>(count));
  for (int i = 1; i <= count; ++i) {
    items.push_back(Display(ws, ws.messages.ChoiceList[static_cast<size_t>(i)]));
  }
  const bool listBox = count > 7;
  const int chosen =
      ws.ui.SelectFromList(Display(ws, prompt), items, index, listBox, ws.messages.HelpNumber);
  if (chosen < 1 || chosen > count) {
    ws.messages.AbortFlag = true;
    return;
  }
  // Enter in the list box also clears an abort state left by a help button.
  if (listBox) ws.messages.AbortFlag = false;
  if (!ws.messages.AbortFlag) index = chosen;
}

void AddError(Workspace& ws, const std::string& text) {
  TMessages& m = ws.messages;
  const std::string entry = text.substr(0, kErrorTextLength);
  for (int i = 1; i <= m.ErrorCount; ++i) {
    if (m.ErrorList[static_cast<size_t>(i)] == entry) return;
  }
  if (m.ErrorCount >= kErrorListCapacity) return;  // a twelfth message is dropped
  ++m.ErrorCount;
  m.ErrorList[static_cast<size_t>(m.ErrorCount)] = entry;
  m.ErrorFullText[static_cast<size_t>(m.ErrorCount)] = text;
}

void ClearErrors(Workspace& ws) {
  ws.messages.ErrorCount = 0;
  ws.messages.FatalFlag = false;
}

bool NoGuiRequested(const Workspace& ws) {
  const auto& params = ws.messages.commandLine;
  return std::any_of(params.begin(), params.end(),
                     [](const std::string& p) { return Upper(p) == "/NOGUI"; });
}

TErrorMenuEntry ErrorMenuEntry(const Workspace& ws, const std::string& translatedCaption) {
  const int count = ws.messages.ErrorCount;
  return {translatedCaption + " (" + std::to_string(count) + ")", count > 0};
}

}  // namespace zod9

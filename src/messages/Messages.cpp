#include "messages/Messages.h"

#include <algorithm>
#include <cctype>

#include "base/TextConversion.h"
#include "base/Translation.h"
#include "messages/MessageKinds.h"

namespace zod9 {

namespace {
// The whole text, however long: a message naming a long path is read to its
// end. Code page 850 has one byte a character, so pieces convert alike.
std::string Display(const TUserIo& io, const std::string& text) {
  constexpr size_t kPiece = 128;
  std::string shown;
  for (size_t at = 0; at < text.size(); at += kPiece) {
    shown += ToDisplayText(io.format, std::string_view(text).substr(at, kPiece));
  }
  return shown;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}
}  // namespace

void ShowError(const TUserIo& io, const std::string& text) {
  if (!io.messages.ShowErrorBoxes) return;
  // A message of the list shown in a box is translated like the list.
  io.ui.ShowBox(TBoxKind::Error, Display(io, TrCp850("Erreur : ")),
                Display(io, ShownMessage(text)));
}

void ShowMessageText(const TUserIo& io, const std::string& text) {
  io.ui.ShowBox(TBoxKind::Message, Display(io, TrCp850("Message:")), Display(io, text));
}

void ShowHelpMessage(const TUserIo& io, const std::string& text) {
  io.ui.ShowBox(TBoxKind::Help, Display(io, TrCp850("Aide")), Display(io, text));
}

void ShowCaptionedMessage(const TUserIo& io, const std::string& caption, const std::string& text) {
  io.ui.ShowBox(TBoxKind::Captioned, Display(io, caption), Display(io, text));
}

bool AskYesNoCancel(const TUserIo& io, const std::string& question) {
  switch (io.ui.AskYesNoCancel(kProgramTitle, Display(io, question))) {
    case TAnswer::Yes:
      return true;
    case TAnswer::No:
      return false;
    case TAnswer::Cancel:
      break;
  }
  io.messages.AbortFlag = true;
  return false;
}

void SetChoice(TMessages& messages, int i, const std::string& text) {
  if (i < 1 || i > kChoiceListCapacity) return;
  messages.ChoiceList[static_cast<size_t>(i)] = text.substr(0, kChoiceTextLength);
}

void SelectFromList(const TUserIo& io, const std::string& prompt, int count, int& index) {
  count = std::clamp(count, 0, kChoiceListCapacity);
  if (index < 1 || index > count) index = 1;
  std::vector<std::string> items;
  items.reserve(static_cast<size_t>(count));
  for (int i = 1; i <= count; ++i) {
    items.push_back(Display(io, io.messages.ChoiceList[static_cast<size_t>(i)]));
  }
  const bool listBox = count > 7;
  const int chosen =
      io.ui.SelectFromList(Display(io, prompt), items, index, listBox, io.messages.HelpNumber);
  if (chosen < 1 || chosen > count) {
    io.messages.AbortFlag = true;
    return;
  }
  // Enter in the list box also clears an abort state left by a help button.
  if (listBox) io.messages.AbortFlag = false;
  if (!io.messages.AbortFlag) index = chosen;
}

void AddError(TMessages& messages, const std::string& text) {
  TMessages& m = messages;
  const std::string entry = text.substr(0, kErrorTextLength);
  for (int i = 1; i <= m.ErrorCount; ++i) {
    if (m.ErrorList[static_cast<size_t>(i)] == entry) return;
  }
  if (m.ErrorCount >= kErrorListCapacity) return;  // a twelfth message is dropped
  ++m.ErrorCount;
  m.ErrorList[static_cast<size_t>(m.ErrorCount)] = entry;
  m.ErrorFullText[static_cast<size_t>(m.ErrorCount)] = text;
}

void ClearErrors(TMessages& messages) {
  messages.ErrorCount = 0;
  messages.FatalFlag = false;
}

bool NoGuiRequested(const TMessages& messages) {
  const auto& params = messages.commandLine;
  return std::any_of(params.begin(), params.end(),
                     [](const std::string& p) { return Upper(p) == "/NOGUI"; });
}

TErrorMenuEntry ErrorMenuEntry(const TMessages& messages, const std::string& translatedCaption) {
  const int count = messages.ErrorCount;
  return {translatedCaption + " (" + std::to_string(count) + ")", count > 0};
}

}  // namespace zod9

namespace zod9 {

const char* MessageSeverity(std::string_view text) {
  if (text.starts_with("Fatal")) return "fatal";
  if (text.starts_with("Erreur") || text.starts_with("Error") || text.starts_with("Fehler")) {
    return "error";
  }
  if (text.starts_with("Averti")) return "warning";
  return "note";
}

}  // namespace zod9

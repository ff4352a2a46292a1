/*
 * Finds the cause and remedy lines that follow a message's key line in the error text file, shows
 * them from the error list dialog and writes edited ones back. ShowErrorList builds the list and
 * hands a chosen entry to ShowErrorDetail, which may call SaveErrorTexts. ErrorCause and
 * ErrorRemedy reach the same lines through LookUp for the report. Failures show a message and set
 * AbortFlag, which the list loop checks after each dialog.
 */
#include "messages/ErrorTexts.h"

#include <algorithm>
#include <ostream>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "config/Settings.h"
#include "messages/FileChecks.h"
#include "messages/HelpNumbers.h"
#include "messages/MessageKinds.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {
std::string NoDescription() {
  return TrCp850("Aucune description de l'aide n'est disponible pour ce message d'erreur.");
}

// Compares the first 14 characters. A line or message shorter than that must match in full, since
// substr stops at the end of the string.
bool KeyMatches(const std::string& line, const std::string& message) {
  return line.substr(0, kErrorKeyLength) == message.substr(0, kErrorKeyLength);
}

// The whole text for the dialog, however long (a translated explanation may
// be longer than one conversion takes); one byte a character converts alike
// in pieces.
std::string Displayed(const TSettings& settings, const std::string& text) {
  // For a 300-byte text the pieces start at 0, 128 and 256, and the last one is 44 bytes long.
  constexpr size_t kPiece = 128;
  std::string shown;
  for (size_t at = 0; at < text.size(); at += kPiece) {
    shown += ToDisplayText(settings, std::string_view(text).substr(at, kPiece));
  }
  return shown;
}

// A number outside 1..ErrorCount gives a reference to a static empty string, so callers can keep
// holding the reference.
const std::string& EntryText(const TMessages& messages, int entry) {
  static const std::string kEmpty;
  if (entry < 1 || entry > messages.ErrorCount) return kEmpty;
  return messages.Error(entry);
}

// Cause and remedy of a message; false when the file cannot be read.
bool LookUp(const TSettings& settings, const std::string& message, std::string& cause,
            std::string& remedy) {
  std::vector<std::string> lines;
  if (!ReadTextLines(ErrorTextFileName(settings), lines)) return false;
  const int key = FindErrorRecord(lines, message);
  // A missing record still counts as success: the cause becomes the no-description text and the
  // remedy is empty. Only an unreadable file makes the callers return empty.
  if (key < 0) {
    cause = NoDescription();
    remedy.clear();
    return true;
  }
  // FindErrorRecord only guarantees that the cause line exists; a remedy line past the end of the
  // file reads as empty.
  const auto at = [&](int i) { return i < static_cast<int>(lines.size()) ? lines[i] : ""; };
  cause = ShownExplanation(at(key + 1));
  remedy = ShownExplanation(at(key + 2));
  return true;
}
}  // namespace

std::string ShownErrorEntry(const TMessages& messages, int entry) {
  if (entry < 1 || entry > messages.ErrorCount) return {};
  // French texts are shown as stored; other languages get a translation of the full message.
  if (TextLanguage() == TLanguage::French) return messages.Error(entry);
  // The whole message is translated, then cut as the list cuts its entries.
  return ShownMessage(messages.FullError(entry)).substr(0, kErrorTextLength);
}

std::string ErrorTextFileName(const TSettings& settings) {
  return DirWithSlash(settings.PltDir) + kShortName + ".err";
}

int FindErrorRecord(const std::vector<std::string>& lines, const std::string& message) {
  const int count = static_cast<int>(lines.size());
  for (int i = 0; i < count; ++i) {
    // Only the first matching key line counts. When that line is the last one, the search ends
    // with -1 instead of going on.
    if (KeyMatches(lines[i], message)) return i + 1 < count ? i : -1;
  }
  return -1;
}

void ShowErrorList(const TUserIo& io, const TSettings& settings) {
  if (NoGuiRequested(io.messages)) return;
  TMessages& m = io.messages;
  if (m.ErrorCount == 0) {
    ShowMessageText(io, TrCp850("Aucune erreur dans les calculs"));
    return;
  }
  // Cleared so that an abort left over from earlier does not end the list at once.
  m.AbortFlag = false;
  const int count = m.ErrorCount;
  for (int i = 1; i <= count; ++i) SetChoice(io.messages, i, ShownErrorEntry(m, i));
  SetChoice(io.messages, count + 1, TrCp850("Continuer..."));
  // Entries 1..count are the messages and count+1 is Continue. With HelpLevel 2 or more the first
  // message is preselected; otherwise Continue is.
  int sel = settings.HelpLevel >= 2 ? 1 : count + 1;
  for (;;) {
    m.HelpNumber = help::ErrorList;
    SelectFromList(io, Oem(Tr("Sélectionner Message Erreur ou annuler avec ESC")), count + 1, sel);
    if (m.AbortFlag || sel == count + 1) return;
    ShowErrorDetail(io, settings, sel);
    if (m.AbortFlag) return;
    // After a detail, the next entry is preselected. With count 3, closing the detail of entry 3
    // makes sel 4 and the list ends.
    ++sel;
    if (sel == count + 1) return;  // after the last message the list does not come back
  }
}

void ShowErrorDetail(const TUserIo& io, const TSettings& settings, int entry) {
  const std::string fileName = ErrorTextFileName(settings);
  // The readability check shows its own message and sets AbortFlag. If ReadTextLines fails after
  // that, a second, general message is shown.
  if (!CheckFileReadable(io, fileName)) return;
  const std::string& message = EntryText(io.messages, entry);
  std::vector<std::string> lines;
  if (!ReadTextLines(fileName, lines)) {
    ShowError(io, Oem(Tr("erreur d'accès au fichier")));
    io.messages.AbortFlag = true;
    return;
  }
  const int key = FindErrorRecord(lines, message);
  if (key < 0) {
    ShowCaptionedMessage(io, TrCp850("Message"), NoDescription());
    return;
  }
  const auto at = [&](int i) { return i < static_cast<int>(lines.size()) ? lines[i] : ""; };
  // The raw lines are kept so they can be written back unchanged. shownCause and shownRemedy are
  // the converted texts the dialog started from, used to tell what the user edited.
  const std::string cause = at(key + 1);
  const std::string remedy = at(key + 2);
  TErrorDetail detail;
  detail.message = Displayed(settings, ShownErrorEntry(io.messages, entry));
  detail.cause = Displayed(settings, ShownExplanation(cause));
  detail.remedy = Displayed(settings, ShownExplanation(remedy));
  const std::string shownCause = detail.cause;
  const std::string shownRemedy = detail.remedy;
  io.ui.ShowErrorDetail(detail);
  if (detail.closedWithOk && detail.modified && AskYesNoCancel(io, TrCp850("Save Changes ?"))) {
    // The file keeps its own text where the user changed nothing: a
    // translation shown is not stored in place of the original.
    SaveErrorTexts(io, settings, message,
                   detail.cause == shownCause ? cause : ToStoredText(detail.cause),
                   detail.remedy == shownRemedy ? remedy : ToStoredText(detail.remedy));
  }
}

std::string ErrorCause(const TMessages& messages, const TSettings& settings, int entry) {
  std::string cause, remedy;
  // Each call reads the file again, and an unreadable file gives an empty text.
  if (!LookUp(settings, EntryText(messages, entry), cause, remedy)) return {};
  return cause;
}

std::string ErrorRemedy(const TMessages& messages, const TSettings& settings, int entry) {
  std::string cause, remedy;
  if (!LookUp(settings, EntryText(messages, entry), cause, remedy)) return {};
  return remedy;
}

void SaveErrorTexts(const TUserIo& io, const TSettings& settings, const std::string& message,
                    const std::string& cause, const std::string& remedy) {
  const std::string source = ErrorTextFileName(settings);
  const std::string target = DirWithSlash(settings.TempDir) + kShortName + ".err";
  // Editing the file in place would read and write the same file.
  if (UpperCase(source) == UpperCase(target)) return;
  if (!CheckFileReadable(io, source)) return;
  std::vector<std::string> lines;
  if (!ReadTextLines(source, lines)) {
    ShowError(io, Oem(Tr("erreur d'accès au fichier")));
    io.messages.AbortFlag = true;
    return;
  }
  // Unlike FindErrorRecord, this search accepts a key on the last line; the new cause and remedy
  // are then appended after it.
  const auto keyLine = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return KeyMatches(line, message);
  });
  if (keyLine == lines.end()) {
    ShowMessageText(io, ShownMessage(message) + TrCp850(" not found."));
    return;
  }
  const size_t key = static_cast<size_t>(keyLine - lines.begin());
  std::vector<std::string> edited(lines.begin(), lines.begin() + static_cast<long>(key) + 1);
  edited.push_back(cause);
  edited.push_back(remedy);
  for (size_t i = key + 3; i < lines.size(); ++i) edited.push_back(lines[i]);
  const auto writeAll = [&](std::ostream& out) {
    for (const auto& line : edited) out << line << "\r\n";
    return static_cast<bool>(out);
  };
  // The edited copy goes to the temporary directory first, then replaces the source.
  for (const std::string& file : {target, source}) {
    const TSaveResult saved = WriteFileReplacing(file, writeAll);
    if (!saved.ok) {
      ShowError(io, CreateErrorText(saved.errorNumber));
      io.messages.AbortFlag = true;
      return;
    }
  }
}

}  // namespace zod9

/*
 * StartProgram first sets the text language from the session locale, so a refused command line is
 * answered in it. It then reads locations, the user configuration, the language, the recent files
 * and the directory checks, clearing AbortFlag between steps so that one failing step does not
 * stop the next, removes scratch files left by ended runs, and evaluates the command line. When no
 * file was opened from the command line, the user directory may be asked for and the start
 * template is read from the resulting file directory. CloseRequest and FinishProgram are the two
 * steps of the end: the save question and drawing files first, the recent list once the window is
 * gone.
 */
#include "shell/StartUp.h"

#include <filesystem>

#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/Translation.h"
#include "base/UserDirectories.h"
#include "cad/CadDrawing.h"
#include "config/ConfigDirectories.h"
#include "config/ConfigFile.h"
#include "config/Configuration.h"
#include "config/Settings.h"
#include "config/UserConfiguration.h"
#include "messages/Messages.h"
#include "model/DataFileReader.h"
#include "platform/ValuePrompts.h"
#include "report/ErrorReport.h"
#include "shell/CommandLine.h"
#include "shell/CurrentFile.h"
#include "shell/DataFiles.h"
#include "shell/LanguageSwitch.h"
#include "shell/RecentFiles.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {
bool CanEnter(const std::string& dir) {
  std::error_code ec;
  // The error_code overload reports a missing or inaccessible path as false instead of throwing.
  return std::filesystem::is_directory(dir, ec);
}

// Names that would leave the data directory are refused as well.
bool ValidUserDirectory(const std::string& text) {
  // Refused examples: "C:x" (drive), "/x" (absolute), "a/../b" and even "a..b", since any ".."
  // anywhere is rejected.
  if (text.empty() || text == ".." || text == "\\") return false;
  if (text.size() >= 2 && text[1] == ':') return false;
  if (text.front() == '/' || text.front() == '\\') return false;
  if (NormaliseSlashes(text).find("..") != std::string::npos) return false;
  return true;
}
}  // namespace

bool AskUserDirectory(Workspace& ws) {
  std::string text;
  ReadText(ws, TrCp850("start", "entrer le mot de passe ..."), text, 8);
  if (ws.messages.AbortFlag) return false;
  const std::string dataDir = DirWithSlash(ws.settings.DataDir);
  // A bad data directory is only reported; the check below decides whether the input is accepted.
  if (!dataDir.empty() && !CanEnter(dataDir)) ShowError(ws, "Invalid Directory " + dataDir);
  if (!ValidUserDirectory(text) || !CanEnter(dataDir + text)) {
    ShowError(ws, "Mot de passe non valide " + text + " !");
    return false;
  }
  // Kept relative here; StartProgram puts the data directory in front of it.
  ws.shell.fileDirectory = DirWithSlash(text);
  return true;
}

void ReadStartTemplate(Workspace& ws) {
  const std::string name = std::string("null.") + kDataExtension;
  std::string path = ws.shell.fileDirectory + name;
  // The template shipped beside the program stands in for a missing one.
  if (!FileExists(path)) path = ShippedDataDir(ws.settings) + name;
  if (!FileExists(path)) return;
  ReadDataFile(ws, path);
  // The model read from the template starts unnamed.
  ws.shell.currentFileName.clear();
}

bool CloseRequest(Workspace& ws) {
  // Cleared first so that a leftover flag is not mistaken for the user's cancel.
  ws.messages.AbortFlag = false;
  SaveQuestion(ws);
  if (ws.messages.AbortFlag) return false;
  ws.ui.SetStatusText("Supprimer les fichiers temporaires ...");
  // Only the block files of this run: the user's logo blocks and the files
  // of another running copy stay.
  DeleteTemporaryDrawingFiles(ws);
  return true;
}

void RemoveScratchOfEndedRuns(const TSettings& settings) {
  const std::string dir = DirWithSlash(TrimBlanks(settings.TempDir));
  const std::string shared = dir.empty() ? TemporaryDirectory() : dir;
  RemoveStaleScratchFiles(shared);
  const std::string own = PrivateTemporaryDirectoryName(shared);
  // The per-user folder is cleaned separately, unless it is the shared directory itself.
  if (own != shared) RemoveStaleScratchFiles(own);
}

void FinishProgram(Workspace& ws) {
  WriteRecentFiles(ws);
}

void SayWhyTheStartFailed(Workspace& ws, const TStartResult& start) {
  ws.messages.ShowErrorBoxes = true;
  if (ws.messages.ErrorCount > 0) {
    ListErrorsUnattended(ws);
  } else {
    // When the failure text is empty, a generic exit-code text is shown instead.
    ShowError(ws, start.failure.empty() ? Tr("start", "zod9 : exit code 1") : start.failure);
  }
}

TStartResult StartProgram(Workspace& ws, const std::vector<std::string>& params) {
  ws.messages.commandLine = params;
  // Until the configuration is read, the texts are in the session's
  // language: a refused command line stops before it is read.
  std::string ignored;
  SetTextLanguage(SessionLanguage(LocaleEnvironmentOfProcess()),
                  ShippedDataDirectory(ProgramDirectory()) + "locale/", ignored);
  const TCommandLine command = ParseCommandLine(params);
  // A refused command line ends the start with the exit code its evaluation gives, before any
  // configuration is read.
  if (command.mode == TStartMode::Refused) {
    const TCommandLineResult refused = EvaluateCommandLine(ws, command);
    return {true, refused.exitCode, refused.failure};
  }
  InitialiseLocations(ws.settings);
  ReadUserConfiguration(ws.settings, ws);
  ws.messages.AbortFlag = false;
  // Language notes are shown as a message only when the mode runs unattended.
  if (const std::string notes = ApplyLanguage(ws); !notes.empty() && RunsUnattended(command.mode))
    ShowMessageText(ws, notes);
  ReadRecentFiles(ws);
  ws.messages.AbortFlag = false;
  CheckDirectories(ws.settings, ws);
  ws.messages.AbortFlag = false;
  RemoveScratchOfEndedRuns(ws.settings);

  const TCommandLineResult commandLine = EvaluateCommandLine(ws, command);
  if (commandLine.endProgram) return {true, commandLine.exitCode, commandLine.failure};

  if (!ws.shell.openedFromCommandLine) {
    if (ws.settings.EnterPassword && !AskUserDirectory(ws)) {
      return {true, 1, TrCp850("start", "entrer le mot de passe ... : no user directory")};
    }
    // The data directory is put in front of whatever relative directory is there, which is the
    // user directory when one was asked for.
    ws.shell.fileDirectory = DirWithSlash(ws.settings.DataDir) + ws.shell.fileDirectory;
    ReadStartTemplate(ws);
  }
  ws.messages.AbortFlag = false;
  UpdateWindowTitle(ws);
  // An empty result means the start continues: endProgram is false and the exit code is 0.
  return {};
}

}  // namespace zod9

/*
 * Builds the current data file's path and window title from the name and directory held in
 * ws.shell, asks before a modified model is discarded, stores the model under a name, and resets
 * loads or geometry. Every step that gives up reports it through ws.messages.AbortFlag, which the
 * calling command checks. SaveQuestion relies on StoreUnderName, and turns off the overwrite
 * question around that call because the file being stored over is the current one. A name given in
 * the dialog becomes the current file before anything is written.
 */
#include "shell/CurrentFile.h"

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "messages/FileChecks.h"
#include "messages/Messages.h"
#include "model/DataFileWriter.h"
#include "shell/DataFiles.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {
// Any dot, even one in a directory part, counts as a name that already carries its extension or
// path.
bool HasDot(const std::string& name) {
  return name.find('.') != std::string::npos;
}

// "shaft" becomes fileDirectory + "shaft." + the data extension, while "shaft.old" or a full path
// with a dot is used exactly as given, without the directory.
std::string PathForName(const Workspace& ws, const std::string& name) {
  if (HasDot(name)) return name;
  return ws.shell.fileDirectory + name + "." + kDataExtension;
}
}  // namespace

std::string CurrentFilePath(const Workspace& ws) {
  return PathForName(ws, ws.shell.currentFileName);
}

// Follows the same dot rule as PathForName but shows only the name, never the directory. An empty
// name gives the program title alone.
std::string WindowTitle(const Workspace& ws) {
  const std::string& name = ws.shell.currentFileName;
  if (name.empty()) return kProgramTitle;
  if (HasDot(name)) return std::string(kProgramTitle) + "  -  " + name;
  return std::string(kProgramTitle) + "  -  " + name + "." + kDataExtension;
}

void UpdateWindowTitle(Workspace& ws) {
  ws.ui.SetWindowTitle(ToDisplayText(ws.settings, WindowTitle(ws)));
  ws.ui.SetWaitCursor(false);
}

void SaveQuestion(Workspace& ws) {
  TShaftModel& model = ws.model;
  const TShellState& shell = ws.shell;
  // In archive mode a file opened from the command line is never offered for storing: its changes
  // are dropped without asking.
  if (ws.settings.ArchiveMode && shell.openedFromCommandLine) {
    model.Modified = false;
    return;
  }
  if (!model.Modified) return;
  if (!shell.currentFileName.empty()) {
    // A name from the command line is shown as it was given. Otherwise the directory and the
    // extension are added.
    const std::string path =
        shell.openedFromCommandLine
            ? shell.currentFileName
            : shell.fileDirectory + shell.currentFileName + "." + kDataExtension;
    const bool yes = AskYesNoCancel(ws, Oem(Tr("Enregistrer le fichier (")) + path + ") ?");
    // On a cancelled question Modified stays set, so the command that asked stops with the model
    // kept.
    if (ws.messages.AbortFlag) return;
    if (yes) {
      // Turned off so storing over the current file does not ask again whether to overwrite it,
      // then set back to true.
      ws.shell.confirmOverwrite = false;
      StoreUnderName(ws, shell.currentFileName);
      ws.shell.confirmOverwrite = true;
      if (ws.messages.AbortFlag) return;  // not stored: the model stays modified
    }
    // A "no" answer also clears Modified, so the calling command goes on and discards the model.
    model.Modified = false;
    return;
  }
  // A model that has no name was never stored, so the only question is whether to discard it. A
  // "no" stops the command.
  const bool discard = AskYesNoCancel(ws, Oem(Tr("Annuler la donnée précédente ?")));
  if (discard) {
    model.Modified = false;
  } else {
    ws.messages.AbortFlag = true;
  }
}

bool StoreUnderName(Workspace& ws, const std::string& name) {
  TShellState& shell = ws.shell;
  // In archive mode, a command-line file may only be stored under the name "actuel".
  if (ws.settings.ArchiveMode && shell.openedFromCommandLine && name != "actuel") {
    ShowError(ws, Oem(Tr("Cette option n'est pas valable en mode archivage.")));
    ws.messages.AbortFlag = true;
    return false;
  }
  std::string target;
  if (!name.empty()) {
    target = PathForName(ws, name);
  } else {
    TFileDialogRequest request;
    request.directory = shell.fileDirectory;
    request.filter = std::string("*.") + kDataExtension + "|*." + kDataExtension;
    const auto chosen = ws.ui.SaveFileDialog(request);
    if (!chosen) {
      ws.messages.AbortFlag = true;
      return false;
    }
    target = ToStoredText(*chosen);
    // The extension is added only when the file-name part has no dot, e.g. "a/b" becomes "a/b."
    // plus the extension.
    if (!HasDot(FileNameOf(target))) target += std::string(".") + kDataExtension;
    shell.fileDirectory = DirectoryOf(target);
    shell.currentFileName = BaseNameOf(target);
  }
  // A refusal here returns false and leaves Modified as it was.
  if (!CheckNewFileName(ws, target, shell.confirmOverwrite)) return false;
  if (!WriteDataFile(ws, target)) {
    ws.messages.AbortFlag = true;
    return false;
  }
  ws.model.Modified = false;
  return true;
}

void ResetChoice(Workspace& ws) {
  SetChoice(ws, 1, Oem(Tr("Effacier toutes les charges")));
  SetChoice(ws, 2, Oem(Tr("effacier géometrie d'arbre")));
  SetChoice(ws, 3, Oem(Tr("effacier charge et géometrie")));
  SetChoice(ws, 4, Oem(Tr("ne rien effacier ..")));
  // Starts at 4 so a list left unchanged clears nothing.
  int choice = 4;
  SelectFromList(ws, Oem(Tr("Remettre quoi ?")), 4, choice);
  if (ws.messages.AbortFlag) return;
  // Results of the model before the reset must not be reported for the new one.
  if (choice != 4) UndoDerivedLoads(ws.model);
  // Choice 3 falls into both branches and clears both loads and geometry.
  if (choice == 1 || choice == 3) ResetLoads(ws.model);
  if (choice == 2 || choice == 3) ResetGeometry(ws.model);
}

}  // namespace zod9

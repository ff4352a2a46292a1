/*
 * Reads data files into the workspace and writes its model back. Reading checks the path, size and
 * readability, reads the lines, and parses them into a scratch copy of the model. The copy
 * replaces ws.model and ws.documentation only when the whole file parsed, so a rejected file
 * leaves the workspace untouched. Writing serialises the model into memory first and hands the
 * finished text to WriteFileReplacing. Every failure shows a message naming the file and sets
 * AbortFlag.
 */
#include "shell/DataFiles.h"

#include <filesystem>
#include <sstream>

#include "base/CodePage.h"
#include "base/FileLines.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "db/MaterialRestore.h"
#include "messages/FileChecks.h"
#include "messages/Messages.h"
#include "model/DataFileLayout.h"
#include "model/DataFileReader.h"
#include "model/DataFileWriter.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

std::string RefusalText(const std::string& path, const TDataFileError& error) {
  const std::string where = Oem(Tr("fichier ")) + path + " : ";
  if (error.notDataFile) {
    const std::string text = where + Oem(Tr("pas un fichier de données d'arbre"));
    return error.line > 0 ? text + " (" + Oem(Tr("ligne ")) + std::to_string(error.line) + ")"
                          : text;
  }
  return where + Oem(Tr("ligne ")) + std::to_string(error.line) + " : " + error.reason;
}

// A cancelled dialog returns false and sets AbortFlag, so the read stops without a message.
bool ChoosePath(Workspace& ws, std::string& path) {
  TFileDialogRequest request;
  request.directory = ws.shell.fileDirectory;
  request.filter = std::string("*.") + kDataExtension + "|*." + kDataExtension;
  const auto chosen = ws.ui.OpenFileDialog(request);
  if (!chosen) {
    ws.messages.AbortFlag = true;
    return false;
  }
  path = ToStoredText(*chosen);
  return true;
}

}  // namespace

bool ReadDataFileFromLines(Workspace& ws, const std::string& path,
                           const std::vector<std::string>& lines) {
  // Fields the file does not carry keep their values, as when it is read over the model.
  TShaftModel scratch = ws.model;
  // A copy that still carries the loads derived from the last calculation has them undone first,
  // so values kept from it hold no calculated loads.
  if (scratch.ResultsValid) UndoDerivedLoads(scratch);
  TDocumentation doc;
  // The documentation starts from the settings' defaults, not from the current one.
  InitDocumentation(doc, ws.settings);
  TDataFileError error;
  // On failure neither ws.model nor ws.documentation has been touched.
  if (!ReadDataFileLines(lines, scratch, doc, error)) {
    ShowError(ws, RefusalText(path, error));
    ws.messages.AbortFlag = true;
    return false;
  }

  FinishReadModel(scratch);
  ws.model = std::move(scratch);
  ws.documentation = std::move(doc);
  // The messages of the model read before do not belong to this one.
  ClearErrors(ws);
  // The material is restored only after the new model is in place, from the material it names.
  RestoreMaterial(ws.table, ws, ws.settings, ws.model.Material);
  return true;
}

bool ReadDataFile(Workspace& ws, const std::string& name) {
  std::string path = name;
  const bool chosen = path.empty();
  if (chosen && !ChoosePath(ws, path)) return false;
  if (!CheckFileReadable(ws, path)) return false;

  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  std::vector<std::string> lines;
  TDataFileError error;
  bool read = !ec && size <= kMaxDataFileSize;
  if (!read) {
    error.notDataFile = true;
  } else if (!ReadTextLines(path, lines)) {
    ShowError(ws, Oem(Tr("fichier ")) + path + " : " + Oem(Tr("erreur de lecture")));
    ws.messages.AbortFlag = true;
    return false;
  }

  if (!read) {
    ShowError(ws, RefusalText(path, error));
    ws.messages.AbortFlag = true;
    return false;
  }
  if (!ReadDataFileFromLines(ws, path, lines)) return false;
  // Only a path chosen in the dialog becomes the current file. A path passed in leaves the name to
  // the caller.
  if (chosen) {
    ws.shell.fileDirectory = DirectoryOf(path);
    ws.shell.currentFileName = BaseNameOf(path);
  }
  return true;
}

bool WriteDataFile(Workspace& ws, const std::string& path) {
  // Derived loads are undone on the workspace's model itself, not on a copy.
  if (ws.model.ResultsValid) UndoDerivedLoads(ws.model);
  std::ostringstream content;
  // The whole text is built before the target is touched, so the callback only streams it out and
  // reports the stream state.
  WriteDataFile(content, ws.model, ws.documentation, ws.settings);
  const std::string text = content.str();
  const TSaveResult result = WriteFileReplacing(path, [&text](std::ostream& out) {
    out << text;
    return static_cast<bool>(out);
  });
  if (!result.ok) {
    ShowError(ws, Oem(Tr("fichier ")) + path + " : " + CreateErrorText(result.errorNumber) + " (" +
                      result.error + ")");
    ws.messages.AbortFlag = true;
    return false;
  }
  return true;
}

}  // namespace zod9

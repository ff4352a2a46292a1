// Reading a gear data exchange file into a spur wheel of the model or into
// the bevel-gear record: the file and the wheel are chosen, the file is read
// whole and checked before anything changes.

#include <fstream>
#include <iterator>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "messages/FileChecks.h"
#include "messages/Messages.h"
#include "model/GearDataFile.h"
#include "shell/Workspace.h"
#include "shell/edit/GearLoads.h"

namespace zod9 {

namespace {

// Shown at once: the user picked this file and must learn why nothing came of it.
void Refuse(Workspace& ws, const std::string& path, const std::string& problem) {
  ShowError(ws, Oem(Tr("fichier ")) + ToStoredText(path) + " : " + problem);
  ws.messages.AbortFlag = true;
}

// The file the user picks in the EDI directory, opened under the name
// chosen; its directory becomes the EDI directory.
bool ChooseGearFile(Workspace& ws, std::string& path) {
  TFileDialogRequest request;
  request.directory = ws.settings.EdiDir;
  request.filter = "*.EDI|*.EDI;*.edi";
  const std::optional<std::string> chosen = ws.ui.OpenFileDialog(request);
  if (!chosen || chosen->empty()) {
    ws.messages.AbortFlag = true;
    return false;
  }
  path = *chosen;
  ws.settings.EdiDir = DirectoryOf(path);
  return CheckFileReadable(ws, path);
}

int ChooseWheel(Workspace& ws) {
  SetChoice(ws, 1, Oem(Tr("roue1")));
  SetChoice(ws, 2, Oem(Tr("roue2")));
  int wheel = 1;
  ws.messages.HelpNumber = 0;
  SelectFromList(ws, Oem(Tr("Recevoir quelle roue?")), 2, wheel);
  return ws.messages.AbortFlag ? 0 : wheel;
}

bool ReadGearFile(Workspace& ws, const std::string& path, TGearFileValues& values) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Refuse(ws, path, Oem(Tr("introuvable ou accès impossible")) + " !");
    return false;
  }
  std::string bytes;
  char buffer[4096];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxGearFileBytes) {
      Refuse(ws, path, Oem(Tr("fichier trop grand !")));
      return false;
    }
  }
  if (in.bad()) {
    Refuse(ws, path, Oem(Tr("erreur d'accès au fichier")));
    return false;
  }
  values = ParseGearDataFile(bytes);
  return true;
}

}  // namespace

void ReadSpurGearFile(Workspace& ws, int n) {
  if (n < 1 || n > kMaxGearLoads) return;
  std::string path;
  if (!ChooseGearFile(ws, path)) return;
  const int wheel = ChooseWheel(ws);
  if (wheel == 0) return;
  TGearFileValues values;
  if (!ReadGearFile(ws, path, values)) return;
  std::string problem;
  if (!ApplySpurGearValues(values, wheel, ws.model.GearLoads[n], ws.model.Drive, problem)) {
    Refuse(ws, path, problem);
  }
}

void ReadBevelGearFile(Workspace& ws, TBevelGear& bevel) {
  std::string path;
  if (!ChooseGearFile(ws, path)) return;
  const int wheel = ChooseWheel(ws);
  if (wheel == 0) return;
  TGearFileValues values;
  if (!ReadGearFile(ws, path, values)) return;
  std::string problem;
  if (!ApplyBevelGearValues(values, wheel, bevel, problem)) {
    Refuse(ws, path, problem);
    return;
  }
  bevel.Designation = ToStoredText(BaseNameOf(path)).substr(0, kGearDesignationLength);
}

}  // namespace zod9

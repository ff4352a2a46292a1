#include "shell/RecentFiles.h"

#include <ostream>
#include <vector>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/Translation.h"
#include "config/Configuration.h"
#include "config/Settings.h"
#include "messages/Messages.h"
#include "model/DataFileReader.h"
#include "shell/CurrentFile.h"
#include "shell/DataFiles.h"
#include "shell/Workspace.h"

namespace zod9 {

std::string RecentFilesPath(const Workspace& ws) {
  return DirWithSlash(ws.settings.ConfigDir) + ws.settings.ConfigName + ".cff";
}

void ReadRecentFiles(Workspace& ws) {
  auto& recent = ws.shell.recentFiles;
  for (auto& entry : recent) entry.clear();
  std::vector<std::string> lines;
  if (!ReadTextLines(RecentFilesPath(ws), lines)) return;
  for (int k = 1; k <= kRecentFileCount && k < static_cast<int>(lines.size()); ++k) {
    recent[static_cast<size_t>(k)] = TrimBlanks(lines[static_cast<size_t>(k)]);
  }
}

bool WriteRecentFiles(Workspace& ws) {
  const auto& recent = ws.shell.recentFiles;
  // An installed program without a folder of the user's keeps no list.
  if (ws.settings.Installed && DirWithSlash(ws.settings.ConfigDir) == ShippedDataDir(ws.settings))
    return false;
  const TSaveResult saved = WriteFileReplacing(RecentFilesPath(ws), [&](std::ostream& out) {
    out << kShortName << "\t Session " << ws.shell.fileDirectory << "\r\n";
    for (int k = 1; k <= kRecentFileCount; ++k) out << recent[static_cast<size_t>(k)] << "\r\n";
    return static_cast<bool>(out);
  });
  return saved.ok;
}

void RemoveRecent(Workspace& ws, int k) {
  auto& recent = ws.shell.recentFiles;
  if (k < 1 || k > kRecentFileCount) return;
  for (int i = k; i < kRecentFileCount; ++i) {
    recent[static_cast<size_t>(i)] = recent[static_cast<size_t>(i + 1)];
  }
  recent[kRecentFileCount].clear();
}

void AddRecentPath(Workspace& ws, const std::string& path) {
  auto& recent = ws.shell.recentFiles;
  const std::string key = UpperCase(path);
  for (int k = 1; k <= kRecentFileCount; ++k) {
    if (UpperCase(recent[static_cast<size_t>(k)]) == key) {
      RemoveRecent(ws, k);
      break;
    }
  }
  for (int k = kRecentFileCount; k > 1; --k) {
    recent[static_cast<size_t>(k)] = recent[static_cast<size_t>(k - 1)];
  }
  recent[1] = path;
}

void AddCurrentToRecent(Workspace& ws) {
  AddRecentPath(ws, ws.shell.fileDirectory + ws.shell.currentFileName + "." + kDataExtension);
}

std::string RecentCaption(int k, const std::string& path) {
  std::string shown = path;
  if (static_cast<int>(path.size()) >= kRecentShortenLength) {
    const size_t first = path.find_first_of("/\\");
    const size_t last = path.find_last_of("/\\");
    if (first != std::string::npos) {
      shown = path.substr(0, first + 1) + "..." + path.substr(last);
    }
  }
  return "&" + std::to_string(k) + " " + shown;
}

TRecentMenu RecentMenu(const Workspace& ws) {
  TRecentMenu menu;
  const auto& recent = ws.shell.recentFiles;
  menu.separatorVisible = !recent[1].empty();
  for (int k = 1; k <= kRecentFileCount; ++k) {
    const std::string& path = recent[static_cast<size_t>(k)];
    menu.visible[static_cast<size_t>(k)] = !path.empty();
    if (!path.empty()) menu.captions[static_cast<size_t>(k)] = RecentCaption(k, path);
  }
  return menu;
}

bool OpenRecentFile(Workspace& ws, int k) {
  if (k < 1 || k > kRecentFileCount) return false;
  SaveQuestion(ws);
  if (ws.messages.AbortFlag) return false;
  const std::string path = ws.shell.recentFiles[static_cast<size_t>(k)];
  if (path.empty()) return false;
  const std::string osPath = NormaliseSlashes(path);
  if (!FileExists(osPath)) {
    RemoveRecent(ws, k);
    ShowError(ws, Oem(Placed(Tr("File %1 not found !"), {Cp850ToUtf8(path)})));
    return false;
  }
  UndoDerivedLoads(ws.model);
  const bool read = ReadDataFile(ws, osPath);
  // A file that could not be read leaves the model under its own name: a
  // later Save must not write it over the file that failed.
  if (read) {
    ws.shell.currentFileName = BaseNameOf(osPath);
    ws.shell.fileDirectory = DirectoryOf(osPath);
    ws.shell.openedFromCommandLine = false;
    AddCurrentToRecent(ws);
    ws.model.Modified = false;
  }
  UpdateWindowTitle(ws);
  return read;
}

}  // namespace zod9

#pragma once
// The four most recently used data files, kept in "<ConfigName>.cff" in
// the configuration directory: line 1 the short name, "\t Session " and the
// file directory; lines 2..5 the paths (empty when not in use).

#include <array>
#include <string>

namespace zod9 {

struct Workspace;

inline constexpr int kRecentShortenLength = 50;

std::string RecentFilesPath(const Workspace& ws);
// A missing file gives an empty list.
void ReadRecentFiles(Workspace& ws);
bool WriteRecentFiles(Workspace& ws);

// Puts path first; an equal entry (letter case ignored) is removed first.
void AddRecentPath(Workspace& ws, const std::string& path);
// Adds the current file (file directory + name + ".ax9").
void AddCurrentToRecent(Workspace& ws);
void RemoveRecent(Workspace& ws, int k);

// Menu caption of entry k: "&k " + the path, shortened when it has 50 or
// more characters to "<up to the first separator>...<from the last one>".
std::string RecentCaption(int k, const std::string& path);

struct TRecentMenu {
  bool separatorVisible = false;
  std::array<bool, 5> visible{};  // 1..4
  std::array<std::string, 5> captions;
};
TRecentMenu RecentMenu(const Workspace& ws);

// Opens entry k after the save question. False when nothing was opened.
bool OpenRecentFile(Workspace& ws, int k);

}  // namespace zod9

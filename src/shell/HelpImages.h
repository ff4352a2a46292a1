#pragma once
// Help images on the screen: a plot file drawn into the drawing window, and
// the image catalogue "ax9.dbh" of the help directory with its viewer, which
// shows, adds, changes, inserts, deletes and prints catalogue entries.

#include <string>
#include <vector>

#include "messages/HelpTexts.h"

namespace zod9 {

struct Workspace;

inline constexpr int kCatalogueCapacity = 130;
inline constexpr int kImageNameLength = 8;
inline constexpr int kImageInfoLength = 50;

struct TCatalogueEntry {
  std::string name;  // without ".plt"
  std::string info;  // code page 850
};

// The drawing window emptied and set to the 160 mm by 120 mm image window.
void ClearHelpImageWindow(Workspace& ws);
// Draws the plot file into the drawing window. A file that cannot be read
// is reported and sets AbortFlag.
void DrawPlotFile(Workspace& ws, const std::string& file);
// Tells the window that the drawing changed, also while a dialog is open.
void DrawingChanged(Workspace& ws);

std::string CatalogueFileName(const Workspace& ws);
// The line of an entry: "name","info" in double quotes.
std::string CatalogueLine(const TCatalogueEntry& entry);
// False for a line that is no entry; a blank line is none either.
bool ParseCatalogueLine(const std::string& line, TCatalogueEntry& entry);
// Reads at most 130 entries. False when the file cannot be read; a line
// that is no entry is reported ("Fichier DBH erreur") and skipped.
bool ReadCatalogue(Workspace& ws, std::vector<TCatalogueEntry>& entries);
// Replaces the catalogue; the old one stays when writing fails (reported,
// AbortFlag set). More than 130 entries or a name over 8 characters is refused.
bool WriteCatalogue(Workspace& ws, const std::vector<TCatalogueEntry>& entries);

// Help "Help Images": the viewer of the catalogue.
void ShowHelpImageCatalogue(Workspace& ws);

// Shows the text (kind 0, 1) and draws the image (kind 0, 2) of entry n
// (0: the current HelpNumber); AbortFlag is clear afterwards.
void ShowHelp(Workspace& ws, int n, int kind);
// The help buttons of the dialogs: text or image of number n.
void HelpRequested(Workspace& ws, int n, bool image);

}  // namespace zod9

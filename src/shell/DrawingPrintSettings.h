#pragma once
// The print dialog of the drawing window without its widgets: the values it
// proposes for the drawing on screen, the table "printout" in which such
// values are stored and fetched again, and the print parameters its OK sets.

#include <string>

namespace zod9 {

struct Workspace;

// What the print dialog shows and edits. The four texts are code page 850,
// as typed; a text that is no number stands for 0.
struct TPrintSettingsValues {
  std::string scaleX;   // "échelle x"
  std::string scaleY;   // "échelle y"
  std::string originX;  // "Point zero x", mm
  std::string originY;  // "Point zero y", mm
  bool border = false;  // "Bordure"
  bool fit = false;     // "ajuster": show the whole drawing again before printing
  int colourMode = 1;   // 1 "Monochrome", 2 "Couleur / nuance de gris"
  bool landscape = false;
};

// The values the dialog opens with, by the sheet kind of the drawing on
// screen; they are copied into the print parameters at once (the border is
// the configured "Windows Screendump Border ?" itself).
TPrintSettingsValues ProposePrintSettings(Workspace& ws);

// "Base de données": a row of the table chosen in the browse replaces the
// values; the row's number is kept for the next fetch. A cancelled browse
// leaves the values alone. AbortFlag is clear afterwards unless the table
// could not be found.
void FetchPrintSettings(Workspace& ws, TPrintSettingsValues& values);

// "Enregister Base de données": asks for a name and appends the values as a
// new row. Cancelling the name stores nothing and sets AbortFlag.
void StorePrintSettings(Workspace& ws, const TPrintSettingsValues& values);

// OK: the values become the print parameters; with "ajuster" the drawing
// window shows the whole drawing again.
void ApplyPrintSettings(Workspace& ws, const TPrintSettingsValues& values);

}  // namespace zod9

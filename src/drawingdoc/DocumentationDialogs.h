#pragma once
// The Documentation menu: the change history with its dialog and protocol,
// the drawing-information dialog and the document-link dialog.

#include "messages/HelpNumbers.h"

namespace zod9 {

struct Workspace;

// Help numbers of the dialogs.
inline constexpr int kHelpChangeMenu = help::ChangeHistory;
inline constexpr int kHelpChangeDialog = help::ChangeEntry;
inline constexpr int kHelpDrawingInformation = help::DrawingInformation;
inline constexpr int kHelpDocumentSetup = help::DocumentSetup;

// action 0 asks; 1 new, 2 modify, 3 delete, 4 show, 5 print, 6 drawing information.
void ChangeMenu(Workspace& ws, int action);
// The change dialog for entry k. False (with AbortFlag) when cancelled.
bool EditChange(Workspace& ws, int k);
// Returns false (with AbortFlag) when cancelled.
bool EditDrawingInformation(Workspace& ws);
bool DocumentSetup(Workspace& ws);
// kind 1: the screen text window; 0: the configured or chosen report device.
void WriteChangeProtocol(Workspace& ws, int kind);

}  // namespace zod9

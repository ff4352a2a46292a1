#pragma once
// The commands of the main window's menu: each clears AbortFlag, runs its
// steps until one sets it, and ends with the refresh of the result view and
// the menu states. What only a window can do (closing itself, its dialogs
// of its own) the window does; everything else runs here.

#include "shell/MainMenu.h"

namespace zod9 {

struct Workspace;
struct TSettings;

// What the window has to do after a command.
struct TCommandOutcome {
  bool ran = false;              // false: the command is not part of this build
  bool captionsChanged = false;  // the menu language was switched
  bool drew = false;             // the screen drawing was replaced
};

TCommandOutcome RunMenuCommand(Workspace& ws, const TMenuItem& item);

// The refresh after a command: the model check unless the last calculation
// left messages, then the result view unless the command itself drew on
// the screen. The window re-reads the menu states afterwards.
void RefreshAfterCommand(Workspace& ws, bool commandDrew);

// The views the configuration can ask for after every command ("Result
// Screen", settings code 1..5); any other code is the default view, the
// shaft drawing with its bearings.
enum class TResultView { Default, Schema, Overview, Production, Diagram, Shaft };
TResultView ConfiguredResultView(const TSettings& settings);

// The configured result view on the screen, without boxes or list dialogs;
// a view that cannot be drawn (no results, a fatal check) falls back to
// the shaft drawing, a model without a shaft empties the screen. The
// diagram view shows the diagram last chosen from the menu. False when the
// screen was not redrawn.
bool DrawResultView(Workspace& ws);

// File commands, also used by the window's own handlers and the tests.
void NewModel(Workspace& ws);
bool OpenModel(Workspace& ws);
bool SaveModel(Workspace& ws);
bool SaveModelAs(Workspace& ws);
void SwitchMenuLanguage(Workspace& ws, int code);
// Starts the program of document link n (1..5) with its file.
void StartDocument(Workspace& ws, int n);

}  // namespace zod9

#pragma once
// The engine's part of the program start (settings, recent files, the
// command line, the user directory, the start model) and of its end.

#include <string>
#include <vector>

namespace zod9 {

struct Workspace;
struct TSettings;

struct TStartResult {
  bool endProgram = false;
  int exitCode = 0;
  std::string failure;  // exit code 1: what failed (code page 850)
};

// params are the command-line parameters after the program name.
TStartResult StartProgram(Workspace& ws, const std::vector<std::string>& params);

// A start that ended with 1 without saying why says it now: the
// calculation's messages when there are some, otherwise what failed.
void SayWhyTheStartFailed(Workspace& ws, const TStartResult& start);

// Asks for the user directory below the data directory ("entrer le mot de
// passe ..."). False when the program is to end.
bool AskUserDirectory(Workspace& ws);

// Reads "null.ax9" of the file directory as the start model, if it exists.
void ReadStartTemplate(Workspace& ws);

// The window's close request: the save question, then the temporary
// drawing files ("$*.dx$" in the temporary directory) are deleted. False
// when the user cancelled and the window stays open.
bool CloseRequest(Workspace& ws);
// The scratch files and folders that runs which no longer exist (killed,
// or ended by the system) left in the temporary directory and in this
// user's folder inside it. Each start removes them.
void RemoveScratchOfEndedRuns(const TSettings& settings);
// When the window is gone: the recent-files list is written.
void FinishProgram(Workspace& ws);

}  // namespace zod9

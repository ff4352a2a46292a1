#pragma once
// The current data file: window title, the question before an unsaved
// model is discarded, and storing under a name.

#include <string>

namespace zod9 {

struct Workspace;

// Full path of the current file: the name itself when it holds a ".",
// otherwise file directory + name + ".ax9".
std::string CurrentFilePath(const Workspace& ws);

// Code page 850 title: the program title, then "  -  " and the file name.
std::string WindowTitle(const Workspace& ws);
void UpdateWindowTitle(Workspace& ws);

// Asked before New, Open, a recent file and Exit. Sets AbortFlag when the
// command is to stop.
void SaveQuestion(Workspace& ws);

// Stores the model under name (empty: ask with a save dialog). False and
// AbortFlag when nothing was stored.
bool StoreUnderName(Workspace& ws, const std::string& name);

// "Remettre quoi ?": clear the loads, the geometry, both, or nothing.
void ResetChoice(Workspace& ws);

}  // namespace zod9

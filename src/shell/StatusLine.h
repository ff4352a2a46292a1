#pragma once
// The permanent part of the main window's status line: the current file,
// the units the values are shown in and whether the results on the screen
// belong to the model as it stands. The window shows it after every
// command, so it always speaks of the current model.

#include <string>

namespace zod9 {

struct Workspace;

// The state of the results as the status line names it.
enum class TResultsState { NoShaft, Current, ToRecalculate, Fatal };
TResultsState ResultsState(const Workspace& ws);

// The whole line, for the screen (UTF-8), e.g.
// "welle.ax9  |  Unités : mm, N, MPa  |  Résultats à jour".
std::string StatusLineText(const Workspace& ws);

}  // namespace zod9

#pragma once
// The plot program's command line asked step by step: program, output
// code, interface and port, scale, rotation, offsets, text width.

#include <string>

namespace zod9 {

struct TCadTarget;

// mode 0 plots the drawing's own file "lyntrax" in the temporary
// directory; mode 1 asks for a file name or wildcard. line holds the
// current command line on entry (its first word proposes the program's
// directory) and the new line on success; false (AbortFlag set) when a
// step was cancelled, and line is unchanged.
bool BuildPlotCommand(const TCadTarget& tg, int mode, std::string& line);

}  // namespace zod9

#pragma once
// The interactive phase: the application object, the main window and its
// event loop. Only a normal start gets here; the unattended modes never
// create an application object.

#include <string>
#include <vector>

namespace zod9 {

// Runs the start sequence with the desktop window and returns the exit code.
int RunDesktop(int& argc, char** argv, const std::vector<std::string>& params);

}  // namespace zod9

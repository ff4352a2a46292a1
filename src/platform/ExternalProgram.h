#pragma once
// Outside programs (browser, word processor, editors) are started with an
// argument list, never through a shell, and not waited for.

#include <string>
#include <vector>

#include "platform/Ui.h"

namespace zod9 {

// The executable a configured program name stands for: a name holding "/"
// as given, any other name searched along PATH. Empty when there is none.
std::string FindProgram(const std::string& program);

// Starts program with the arguments (in workingDirectory when it is not
// empty) and returns at once; the program outlives us and leaves no zombie
// behind. 0 when it was started, otherwise the system error number
// (ENOENT when there is no such program).
int StartProgramDetached(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDirectory);

// The Ui's answer for the error number StartProgramDetached returned.
Ui::TStartResult StartResultOf(int error);

// The same in the current directory; true when it was started.
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace zod9

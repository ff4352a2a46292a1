#pragma once
// Runs the program itself the way a user runs it, without a display.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace zod9::test {

struct TProgramRun {
  int exitCode = -1;
  std::string output;
};

// Runs a shell command; its exit code and standard output.
inline TProgramRun RunShell(const std::string& command) {
  TProgramRun run;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// arguments are given to the shell as written (quote file names). With
// errorsToo the standard error is part of the output, otherwise dropped.
inline TProgramRun RunZod9(const std::string& arguments, bool errorsToo = false) {
  return RunShell("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(ZOD9_BINARY) + " " +
                  arguments + (errorsToo ? " 2>&1" : " 2>/dev/null"));
}

}  // namespace zod9::test

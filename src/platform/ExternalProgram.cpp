/*
 * Resolves a program name to an executable file and starts it without a shell through a double
 * fork, so the caller never waits for it. A pipe whose ends close on exec carries the errno of a
 * failed chdir, exec or second fork back to the caller. StartResultOf then turns that number into
 * the Ui's status.
 */
#include "platform/ExternalProgram.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace zod9 {

namespace {
bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Only spaces are trimmed: "  xdg-open " becomes "xdg-open", and an all-space name becomes empty.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
}  // namespace

std::string FindProgram(const std::string& program) {
  const std::string name = Trimmed(program);
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : std::string();
  const char* path = std::getenv("PATH");
  const std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  // The loop also runs when start equals the size, so a trailing colon yields one last empty
  // entry, and empty entries mean the current directory: "/usr/bin:" tries /usr/bin, then ".".
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (dir.empty()) dir = ".";
    const std::string candidate = dir + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return {};
}

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
  return StartProgramDetached(program, arguments, "") == 0;
}

int StartProgramDetached(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDirectory) {
  const std::string executable = FindProgram(program);
  if (executable.empty()) return ENOENT;

  // Everything the children need is prepared before fork: after it only
  // async-signal-safe calls are allowed.
  std::vector<std::string> owned;
  owned.reserve(arguments.size() + 1);
  owned.push_back(executable);
  owned.insert(owned.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into owned, which is not changed after this, so the pointers stay valid through
  // exec; argv[0] is the resolved path.
  for (auto& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The grandchild reports a failed exec through the pipe; a successful
  // exec closes it (close-on-exec), so the parent reads end of file.
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return errno;

  const pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    close(pipeFds[0]);
    close(pipeFds[1]);
    return error;
  }
  if (child == 0) {
    // The intermediate child ends at once, so the program is adopted by
    // init and nobody has to wait for it.
    setsid();
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      close(pipeFds[0]);
      if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) {
        const int error = errno;
        [[maybe_unused]] const ssize_t written = write(pipeFds[1], &error, sizeof error);
        _exit(127);
      }
      execve(executable.c_str(), argv.data(), environ);
      const int error = errno;
      [[maybe_unused]] const ssize_t written = write(pipeFds[1], &error, sizeof error);
      _exit(127);
    }
    if (grandchild < 0) {
      const int error = errno;
      [[maybe_unused]] const ssize_t written = write(pipeFds[1], &error, sizeof error);
    }
    _exit(0);
  }
  // The parent drops its write end, so the read below sees end of file once the grandchild has
  // exec'd and the intermediate child has exited.
  close(pipeFds[1]);
  int status = 0;
  // Only the intermediate child is reaped, and it exits at once; interrupted waits are retried.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got = 0;
  do {
    got = read(pipeFds[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(pipeFds[0]);
  if (got == 0) return 0;
  // A short read or a read error counts as ECHILD.
  return got == static_cast<ssize_t>(sizeof error) && error != 0 ? error : ECHILD;
}

Ui::TStartResult StartResultOf(int error) {
  if (error == 0) return {};
  // A failed chdir into a missing working directory also arrives as ENOENT or ENOTDIR, so it too
  // is reported as NotFound.
  if (error == ENOENT || error == ENOTDIR) return {Ui::TStartStatus::NotFound, error};
  if (error == ENOMEM) return {Ui::TStartStatus::OutOfMemory, error};
  return {Ui::TStartStatus::Failed, error};
}

}  // namespace zod9

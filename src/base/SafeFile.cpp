#include "base/SafeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zod9 {

namespace {
namespace fs = std::filesystem;

// Long enough to recognise the target, short enough that the scratch name
// stays within the file-name limit of every file system.
constexpr size_t kScratchStemLength = 200;
constexpr int kLinkLimit = 40;

std::string DirectoryOrDot(const std::string& path) {
  const fs::path dir = fs::path(path).parent_path();
  return dir.empty() ? std::string(".") : dir.string();
}

// Data reaches the disk before the name does, so a crash never leaves an
// empty file under the final name.
int SyncFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int result = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return result;
}

void SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

// A link another user placed in a directory everybody may write (as /tmp)
// is not followed, as the system itself refuses.
bool TrustedLink(const fs::path& link, const struct stat& linkStat) {
  struct stat dir {};
  const fs::path parent = link.parent_path().empty() ? fs::path(".") : link.parent_path();
  if (::stat(parent.c_str(), &dir) != 0) return false;
  const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
  return !shared || linkStat.st_uid == ::geteuid() || linkStat.st_uid == dir.st_uid;
}

std::string ResolveLinks(const std::string& path) {
  fs::path current(path);
  for (int i = 0; i < kLinkLimit; ++i) {
    std::error_code ec;
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    if (!TrustedLink(current, st)) break;
    const fs::path next = fs::read_symlink(current, ec);
    if (ec) break;
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return current.string();
}

bool TScratchBeside::Open(const std::string& target) {
  Discard();
  errorNumber = 0;
  final_ = ResolveLinks(target);
  struct stat st {};
  if (::lstat(final_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    // A link that is not followed (too deep, or someone else's) is not
    // replaced either.
    errorNumber = EACCES;
    return false;
  }
  if (::stat(final_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      errorNumber = EISDIR;
    } else if (!S_ISREG(st.st_mode)) {
      errorNumber = EINVAL;
    } else if (::access(final_.c_str(), W_OK) != 0 ||
               (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
      // A file without any write permission is write-protected also for
      // a user whom the system would let write it anyway.
      errorNumber = EACCES;
    }
    if (errorNumber != 0) return false;
  }
  const std::string stem = fs::path(final_).filename().string().substr(0, kScratchStemLength);
  const std::string dir = DirectoryOrDot(final_);
  // What a killed run left beside this target goes now.
  RemoveStaleScratchFiles(dir, "." + stem + ".");
  std::string name = (fs::path(dir) / ("." + stem + "." + ScratchTag() + "XXXXXX")).string();
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    errorNumber = errno;
    return false;
  }
  ::close(fd);
  scratch_ = name;
  return true;
}

bool TScratchBeside::Commit() {
  if (scratch_.empty()) {
    errorNumber = EBADF;
    return false;
  }
  errorNumber = SyncFile(scratch_);
  if (errorNumber != 0) {
    Discard();
    return false;
  }
  // Keep the permissions of the file we replace.
  struct stat st {};
  const mode_t mode = ::stat(final_.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  ::chmod(scratch_.c_str(), mode);
  if (std::rename(scratch_.c_str(), final_.c_str()) != 0) {
    errorNumber = errno;
    Discard();
    return false;
  }
  scratch_.clear();
  SyncDirectory(DirectoryOrDot(final_));
  return true;
}

void TScratchBeside::Discard() {
  if (scratch_.empty()) return;
  std::remove(scratch_.c_str());
  scratch_.clear();
}

TSaveResult WriteFileReplacing(const std::string& target,
                               const std::function<bool(std::ostream&)>& writer) {
  TSaveResult result;
  auto fail = [&result](int number) {
    result.errorNumber = number;
    result.error = std::strerror(number);
    return result;
  };
  TScratchBeside scratch;
  if (!scratch.Open(target)) return fail(scratch.errorNumber);
  errno = 0;
  {
    std::ofstream out(scratch.ScratchName(), std::ios::binary | std::ios::trunc);
    bool written = out.is_open() && writer(out);
    out.flush();
    written = written && out.good();
    out.close();
    if (!written || out.fail()) return fail(errno != 0 ? errno : EIO);
  }
  if (!scratch.Commit()) return fail(scratch.errorNumber);
  result.ok = true;
  return result;
}

std::string CreateScratchFile(const std::string& dir, const std::string& stem,
                              const std::string& extension, int& errorNumber) {
  errorNumber = 0;
  std::string name = dir + stem + ScratchTag() + "XXXXXX" + extension;
  const int fd = ::mkstemps(name.data(), static_cast<int>(extension.size()));
  if (fd < 0) {
    errorNumber = errno;
    return {};
  }
  ::close(fd);
  return name;
}

std::string CreateScratchDirectory(const std::string& dir, const std::string& stem) {
  std::string name = dir + stem + ScratchTag() + "XXXXXX";
  if (!::mkdtemp(name.data())) return {};
  return name + "/";
}

std::string ScratchTag() {
  return "zs" + std::to_string(::getpid()) + "-";
}

namespace {
// The process id of a scratch name: "zs" + digits + "-" + six characters
// of mkstemp's alphabet, followed by the end of the name or an extension.
// 0 when the name is none of ours.
pid_t ScratchOwner(const std::string& name) {
  for (size_t at = name.rfind("zs"); at != std::string::npos;
       at = at == 0 ? std::string::npos : name.rfind("zs", at - 1)) {
    size_t i = at + 2;
    pid_t pid = 0;
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) &&
           pid < 100000000) {
      pid = pid * 10 + (name[i] - '0');
      ++i;
    }
    if (i == at + 2 || pid <= 0 || i >= name.size() || name[i] != '-') continue;
    size_t random = 0;
    for (++i; i < name.size() && random < 6 && std::isalnum(static_cast<unsigned char>(name[i]));
         ++i) {
      ++random;
    }
    if (random == 6 && (i == name.size() || name[i] == '.')) return pid;
  }
  return 0;
}

bool ProcessExists(pid_t pid) {
  return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM;
}
}  // namespace

int RemoveStaleScratchFiles(const std::string& dir, const std::string& prefix) {
  std::error_code ec;
  fs::directory_iterator it(dir.empty() ? fs::path(".") : fs::path(dir), ec);
  if (ec) return 0;
  int removed = 0;
  for (const fs::directory_entry& entry : it) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const pid_t pid = ScratchOwner(name);
    if (pid == 0 || ProcessExists(pid)) continue;
    struct stat st {};
    if (::lstat(entry.path().c_str(), &st) != 0 || st.st_uid != ::geteuid()) continue;
    if (S_ISREG(st.st_mode)) {
      if (fs::remove(entry.path(), ec)) ++removed;
    } else if (S_ISDIR(st.st_mode)) {
      if (fs::remove_all(entry.path(), ec) != static_cast<std::uintmax_t>(-1)) ++removed;
    }
  }
  return removed;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  if (!IsRegularFile(path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return !in.bad();
}

}  // namespace zod9

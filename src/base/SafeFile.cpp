#include "base/SafeFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zod9 {

std::string CreatePrivateFile(const std::string& dir, const std::string& stem,
                              const std::string& suffix) {
  std::string name = dir + stem + "XXXXXX" + suffix;
  // mkstemps creates with O_EXCL and mode 0600.
  const int fd = mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return {};
  close(fd);
  return name;
}

TSaveResult WriteFileReplacing(const std::string& target,
                               const std::function<bool(std::ostream&)>& writer) {
  namespace fs = std::filesystem;
  TSaveResult result;
  const fs::path targetPath(target);
  fs::path dir = targetPath.parent_path();
  if (dir.empty()) dir = ".";
  std::string tempName = (dir / ("." + targetPath.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(tempName.data());
  if (fd < 0) {
    result.errorNumber = errno;
    result.error = std::strerror(errno);
    return result;
  }
  close(fd);
  errno = 0;
  {
    std::ofstream out(tempName, std::ios::binary | std::ios::trunc);
    bool written = out.is_open() && writer(out);
    out.flush();
    written = written && out.good();
    out.close();
    if (!written || out.fail()) {
      result.errorNumber = errno != 0 ? errno : EIO;
      result.error = std::strerror(result.errorNumber);
      std::remove(tempName.c_str());
      return result;
    }
  }
  // Keep the permissions of the file we replace.
  std::error_code ec;
  if (fs::exists(targetPath, ec)) {
    fs::permissions(tempName, fs::status(targetPath, ec).permissions(), ec);
  } else {
    fs::permissions(tempName,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                        fs::perms::others_read,
                    ec);
  }
  if (std::rename(tempName.c_str(), target.c_str()) != 0) {
    result.errorNumber = errno;
    result.error = std::strerror(errno);
    std::remove(tempName.c_str());
    return result;
  }
  result.ok = true;
  return result;
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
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

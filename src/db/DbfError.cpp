#include "db/DbfError.h"

#include <cerrno>
#include <cstring>

namespace zod9 {

namespace {
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kSharingViolation = 32;
}  // namespace

std::string DbfErrorText(int code) {
  switch (code) {
    case kFileNotFound:
      return "File not found";
    case kPathNotFound:
      return "Path not found";
    case kAccessDenied:
      return "File access denied";
    case kSharingViolation:
      return "File sharing violation";
    case kDbfDiskRead:
      return "Disk read error";
    case kDbfDiskWrite:
      return "Disk write error (probable cause: Disk Full).";
    case kDbfNotDbase:
      return "Not a dBASE data file";
    case kDbfInvalidFieldType:
      return "Invalid database field type encountered";
    case kDbfBeyondRange:
      return "Request beyond range";
    case kDbfUnexpectedEof:
      return "End of file found unexpectedly";
    case kDbfNoMemory:
      return "Insufficient memory";
    case kDbfInvalidParameter:
      return "Invalid parameter";
    case kDbfIndexNotOpen:
      return "Index file not open";
    case kDbfCorruptIndex:
      return "Corrupted index file";
    default:
      return "Unknown error";
  }
}

TDbfError OpenFailure(int errorNumber, const std::string& fileName, const std::string& step) {
  int code = kDbfDiskRead;
  switch (errorNumber) {
    case ENOENT:
      code = kFileNotFound;
      break;
    case ENOTDIR:
      code = kPathNotFound;
      break;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      code = kAccessDenied;
      break;
    case EAGAIN:
    case ETXTBSY:
      code = kSharingViolation;
      break;
    default:
      break;
  }
  return {code, "Failure to open " + fileName + " " + step};
}

}  // namespace zod9

/*
 * Turns the engine's error codes into translated code page 850 messages. It also maps the errno of
 * a failed file open onto DOS-style codes 2, 3, 5 and 32, which sit beside the engine's own codes.
 * OpenFailure's result carries that code and a message naming the file and the step.
 */
#include "db/DbfError.h"

#include <cerrno>
#include <cstring>

#include "base/Translation.h"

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
      return TrCp850("File not found");
    case kPathNotFound:
      return TrCp850("Path not found");
    case kAccessDenied:
      return TrCp850("File access denied");
    case kSharingViolation:
      return TrCp850("File sharing violation");
    case kDbfDiskRead:
      return TrCp850("Disk read error");
    case kDbfDiskWrite:
      return TrCp850("Disk write error (probable cause: Disk Full).");
    case kDbfNotDbase:
      return TrCp850("Not a dBASE data file");
    case kDbfInvalidFieldType:
      return TrCp850("Invalid database field type encountered");
    case kDbfBeyondRange:
      return TrCp850("Request beyond range");
    case kDbfUnexpectedEof:
      return TrCp850("End of file found unexpectedly");
    case kDbfNoMemory:
      return TrCp850("Insufficient memory");
    case kDbfInvalidParameter:
      return TrCp850("Invalid parameter");
    case kDbfIndexNotOpen:
      return TrCp850("Index file not open");
    case kDbfCorruptIndex:
      return TrCp850("Corrupted index file");
    // Any code not listed here, 0 included, reads as "Unknown error".
    default:
      return TrCp850("Unknown error");
  }
}

TDbfError OpenFailure(int errorNumber, const std::string& fileName, const std::string& step) {
  // An errno not listed below stays a disk read error.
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
  // %1 takes the file name and %2 the step, such as "[Create]".
  return {code, Placed(TrCp850("Failure to open %1 %2"), {fileName, step})};
}

}  // namespace zod9

#pragma once
// Errors inside the table engine. The engine throws TDbfError; the table
// operations of the program catch it at their border (TableAccess.cpp), so
// no exception leaves the db folder.

#include <string>

namespace zod9 {

enum TDbfErrorCode {
  kDbfDiskRead = 100,
  kDbfDiskWrite = 101,
  kDbfNotDbase = 210,
  kDbfInvalidFieldType = 211,
  kDbfBeyondRange = 212,
  kDbfUnexpectedEof = 213,
  kDbfNoMemory = 217,
  kDbfInvalidParameter = 220,
  kDbfIndexNotOpen = 221,
  kDbfCorruptIndex = 222,
};

struct TDbfError {
  int code = 0;
  std::string detail;  // names the file and the engine step
};

// The short text of an error code ("Disk read error", ...).
std::string DbfErrorText(int code);

// The error of a failed open of a file: the system error becomes the DOS
// error code ("File not found", "Path not found", ...).
TDbfError OpenFailure(int errorNumber, const std::string& fileName, const std::string& step);

}  // namespace zod9

#pragma once
// The workbooks exchanged with the spreadsheet program. Each place that
// exchanges (the spreadsheet menu, the geometry table, the geometry
// exchange window) keeps the workbook it wrote last. Sending writes a new
// workbook in the temporary directory, so that a workbook the spreadsheet
// has open is never overwritten, and opens it with the spreadsheet
// program; reading takes the workbook back once the user saved it there.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "config/Settings.h"
#include "exchange/Sheet.h"
#include "model/ShaftModel.h"
#include "platform/UserIo.h"

namespace zod9 {

struct TWorkbookLink {
  std::string path;  // the workbook written last; empty before the first one
  // The file as it was written: a save in the spreadsheet changes it.
  long long writtenTime = 0;  // modification time, ns
  long long writtenSize = 0;
  unsigned long long writtenInode = 0;
  int unitSystem = 0;  // the unit of the lengths written
  // The exact model value behind each number written, by cell: a number
  // that comes back unchanged gives the model its exact value again.
  std::map<std::pair<int, int>, std::pair<double, Real>> exact;

  bool Linked() const { return !path.empty(); }
};

struct TSheetExchange {
  // The spreadsheet program; empty chooses localc when it is installed,
  // else the desktop's default program (xdg-open).
  std::string program;
  TWorkbookLink menu;    // "Start Excel" / "Export" / "Import"
  TWorkbookLink table;   // the geometry table's buttons
  TWorkbookLink window;  // the geometry exchange window
};

// The configured program; else the first spreadsheet program found on
// PATH; else xdg-open where the desktop names a program for workbooks;
// else empty: there is none to start.
std::string SpreadsheetProgram(const TSheetExchange& sheets);

// True when one of these desktop association files (mimeapps.list,
// mimeinfo.cache) names a program for .xlsx workbooks.
bool WorkbookHandlerListed(const std::vector<std::string>& files);
// The association files of this user's desktop, most personal first.
std::vector<std::string> DesktopAssociationFiles();

// What the user reads when no spreadsheet program starts: that none could
// be started (program empty: none was found), where the workbook is, and
// how to go on.
std::string NoSpreadsheetText(const std::string& program, const std::string& workbook);

// Writes sheet as a new workbook (named stem + random characters +
// ".xlsx" in the temporary directory), links it and opens it with the
// spreadsheet program (the one of sheets). A workbook that cannot be written is reported and
// leaves the link as it was; a program that cannot start, or none at all,
// is reported (NoSpreadsheetText) and the workbook stays linked.
// False and AbortFlag on either failure.
bool SendWorkbook(const TUserIo& io, const TSettings& settings, const TSheetExchange& sheets,
                  TWorkbookLink& link, const TSheet& sheet, const std::string& stem);

// Reads the linked workbook back. Before the user saved it in the
// spreadsheet program, or when it cannot be read, says so and sets
// AbortFlag (false).
bool ReadSavedWorkbook(const TUserIo& io, const TWorkbookLink& link, TSheet& sheet);

// Forgets the workbook and removes its file.
void CloseWorkbook(TWorkbookLink& link);

}  // namespace zod9

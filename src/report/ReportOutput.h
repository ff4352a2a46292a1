#pragma once
// The state of the one report output channel. Reports never nest, so one
// instance, owned by the workspace, serves every text output.

#include <array>
#include <cstdint>
#include <string>

#include "base/DateTimeText.h"
#include "config/Settings.h"
#include "model/ShaftModel.h"
#include "platform/UserIo.h"
#include "report/ReportFile.h"
#include "report/ReportSink.h"

namespace zod9 {

enum TTextDevice : std::uint16_t {
  tdScreen = 1,
  tdPrinterPort = 2,
  tdFile = 3,
  tdWindowsPrinter = 4,
  tdExternalProgram = 5,
  tdTabText = 6,
  tdHtml = 7,
  tdDosText = 8,
  tdBatchText = 9,
};

inline constexpr int kHeaderLineCount = 5;  // line 0 heading, lines 1..4 subtitles
inline constexpr int kHeaderLineLength = 65;

// Date and time printed in the page headers, taken once when the channel
// opens so that every page of a report carries the same stamp.
struct TReportStamp {
  TDate date;
  int hour = 0;
  int minute = 0;
};

struct TReportOutput {
  TTextDevice device = tdScreen;
  bool pauseEachPage = false;
  int pageNumber = 0;
  int lineCount = 0;
  int headerKind = 0;
  bool repeatHeader = true;
  std::string fileName = "$out.tmp";  // as the file system names it
  bool tableOpen = false;             // an HTML table opened by a row is still open
  std::array<std::string, kHeaderLineCount> headerLines;
  int totalPages = 0;
  int spreadsheetCount = 0;  // tab-separated and batch text exports since start

  // Opened by OutputOpen; the file itself is created by RewriteOutput.
  bool opened = false;
  TReportFile file;
  TReportStamp stamp;
  // While a page header is written its own lines break no page.
  bool writingHeader = false;
  // This run's own scratch file the report was opened on, removed when the
  // report is done; empty when the report goes to a file of its own.
  std::string scratchFile;
  // Where a tab-separated or batch text goes instead of its usual name
  // (the result table of the command line); empty for the usual name.
  std::string deliverTo;
  // "LPT" + n is this prefix + (n - 1).
  std::string printerPortPrefix = "/dev/lp";
  // Set: the report goes to this sink instead of a device, as the
  // unattended text report would write it, without pages or file.
  TReportSink* sink = nullptr;
};

// What a text output writes through: the channel's state, the settings of
// the layout and the devices (the text viewer keeps its window in them),
// the user's side of the run, and the data file the page headers name.
struct TReportChannel {
  TReportOutput& out;
  TSettings& settings;
  TUserIo io;
  const TTitleBlock& title;
  const std::string& dataFileName;   // without directory; empty = not yet stored
  const std::string& dataDirectory;  // with a trailing separator
};

}  // namespace zod9

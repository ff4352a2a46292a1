/*
 * Splits a report file into pages at form feeds and hands them to the UI's print job, together
 * with the layout's font and lines per page. It also derives the PDF name offered for the printed
 * pages. ReportPages starts with one open page, and each form-feed line opens the next one, so the
 * text before the first form feed is page one.
 */
#include "report/ReportPrinting.h"

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/Translation.h"
#include "config/Settings.h"
#include "messages/Messages.h"
#include "platform/UserIo.h"
#include "report/ReportText.h"

namespace zod9 {

std::vector<std::vector<std::string>> ReportPages(const TSettings& settings,
                                                  const std::vector<std::string>& lines) {
  // A file with no form feed at all comes out as this single page.
  std::vector<std::vector<std::string>> pages(1);
  for (const auto& line : lines) {
    if (!line.empty() && line.front() == '\f') {
      pages.emplace_back();
      // The form feed is dropped. The rest of its line becomes the first line of the new page, so
      // "\fTitle" starts a page with "Title", while a bare "\f" opens an empty page.
      if (line.size() > 1) pages.back().push_back(DisplayLine(settings, line.substr(1)));
    } else {
      pages.back().push_back(DisplayLine(settings, line));
    }
  }
  // A report ends with a form feed; nothing after it is no page.
  if (pages.size() > 1 && pages.back().empty()) pages.pop_back();
  return pages;
}

std::string ReportPdfName(const std::string& dataFileName, const std::string& dataDirectory) {
  if (dataFileName.empty()) return CurrentDirectory() + kShortName + ".pdf";
  // The name itself when it holds a ".", otherwise directory + name.
  const std::string path = dataFileName.find('.') != std::string::npos
                               ? dataFileName
                               : dataDirectory + dataFileName + "." + kDataExtension;
  std::string directory = DirectoryOf(path);
  // A directory that is empty, or that does not begin with the separator, is taken under the
  // current directory. The proposal is therefore always a path from the root.
  if (directory.empty() || directory.front() != kPathSeparator)
    directory = CurrentDirectory() + directory;
  return directory + BaseNameOf(path) + ".pdf";
}

void PrintReportFile(const TUserIo& io, const TSettings& settings, const std::string& path,
                     const std::string& pdfName) {
  std::vector<std::string> lines;
  // An unreadable or missing file shows only the message; no print job is started.
  if (!ReadTextLines(path, lines)) {
    ShowMessageText(io, Utf8ToCp850(Placed(Tr("%1 not found !"), {path})));
    return;
  }
  Ui::TTextPrintJob job;
  job.documentName = path;
  job.pages = ReportPages(settings, lines);
  // Lines per page and the font come from the settings; the page breaks themselves come from the
  // form feeds.
  job.linesPerPage = settings.LinesPerPage;
  job.font = {settings.PrintFont, settings.PrintFontSize, settings.PrintFontStyle};
  job.pdfName = pdfName;
  io.ui.PrintTextPages(job);
}

}  // namespace zod9

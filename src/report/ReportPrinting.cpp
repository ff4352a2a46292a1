#include "report/ReportPrinting.h"

#include "base/CodePage.h"
#include "base/SafeFile.h"
#include "messages/Messages.h"
#include "report/ReportText.h"
#include "shell/Workspace.h"

namespace zod9 {

std::vector<std::vector<std::string>> ReportPages(const Workspace& ws,
                                                  const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> pages(1);
  for (const auto& line : lines) {
    if (!line.empty() && line.front() == '\f') {
      pages.emplace_back();
      if (line.size() > 1) pages.back().push_back(DisplayLine(ws.settings, line.substr(1)));
    } else {
      pages.back().push_back(DisplayLine(ws.settings, line));
    }
  }
  // A report ends with a form feed; nothing after it is no page.
  if (pages.size() > 1 && pages.back().empty()) pages.pop_back();
  return pages;
}

void PrintReportFile(Workspace& ws, const std::string& path) {
  std::vector<std::string> lines;
  if (!ReadTextLines(path, lines)) {
    ShowMessageText(ws, Utf8ToCp850(path) + " not found !");
    return;
  }
  Ui::TTextPrintJob job;
  job.documentName = path;
  job.pages = ReportPages(ws, lines);
  job.linesPerPage = ws.settings.LinesPerPage;
  job.font = {ws.settings.PrintFont, ws.settings.PrintFontSize, ws.settings.PrintFontStyle};
  ws.ui.PrintTextPages(job);
}

}  // namespace zod9

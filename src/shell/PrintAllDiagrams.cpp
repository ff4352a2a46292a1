#include "shell/PrintAllDiagrams.h"

#include "cad/ResultDiagrams.h"
#include "shell/Calculation.h"
#include "shell/DrawingPrintSettings.h"
#include "shell/Workspace.h"

namespace zod9 {

const std::array<const char*, kPrintAllBoxCount>& PrintAllCaptions() {
  static const std::array<const char*, kPrintAllBoxCount> captions = {
      "Fq xy", "Fq xz", "Fq res", "Fq xy,xz,res", "Mb xy",  "Mb xz",  "Mb res",  "Mb xy,xz,res",
      "s xy",  "s xz",  "s res",  "s xy,xz,res",  "phi xy", "phi xz", "phi res", "phi xy,xz,res"};
  return captions;
}

std::vector<TDiagramPageChoice> PrintAllPages(const TPrintAllTicks& ticks) {
  std::vector<TDiagramPageChoice> pages;
  for (int box = 0; box < kPrintAllBoxCount; ++box) {
    if (ticks[static_cast<size_t>(box)]) pages.push_back({box / 4 + 1, box % 4 + 1});
  }
  return pages;
}

int PrintDiagramPages(Workspace& ws, const TPrintAllTicks& ticks,
                      const std::function<bool()>& beginDocument,
                      const std::function<bool(bool first)>& printPage) {
  const std::vector<TDiagramPageChoice> pages = PrintAllPages(ticks);
  if (pages.empty()) return 0;
  // One calculation for all pages; a fatal one prints nothing.
  if (!ResultsForOutput(ws)) return 0;
  // The pages are landscape whatever the printer was set to for the
  // drawings; its orientation is given back afterwards.
  const bool landscape = ws.cad.window.printer.landscape;
  int printed = 0;
  for (const TDiagramPageChoice& page : pages) {
    if (!DrawResultDiagramDirect(ws, page.kind, page.plane)) break;
    if (printed == 0) {
      // The diagram sheet's own print proposals, as the print dialog
      // would offer them for it.
      ProposePrintSettings(ws);
      if (!beginDocument()) break;
    }
    if (!printPage(printed == 0)) break;
    ++printed;
  }
  ws.cad.window.printer.landscape = landscape;
  return printed;
}

}  // namespace zod9

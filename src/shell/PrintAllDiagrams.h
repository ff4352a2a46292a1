#pragma once
// "Print All" of the Diagram menu without its widgets: sixteen boxes for
// shear force, bending moment, deflection and slope in each plane and
// stacked, one printed page per ticked box.

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace zod9 {

struct Workspace;

inline constexpr int kPrintAllBoxCount = 16;
using TPrintAllTicks = std::array<bool, kPrintAllBoxCount>;

// The captions of the boxes, in the order of the groups.
const std::array<const char*, kPrintAllBoxCount>& PrintAllCaptions();

struct TDiagramPageChoice {
  int kind = 1;   // 1 shear force, 2 bending moment, 3 deflection, 4 slope
  int plane = 1;  // 1 x-y, 2 x-z, 3 resultant, 4 all three
};
// The pages of the ticked boxes in the order of the groups.
std::vector<TDiagramPageChoice> PrintAllPages(const TPrintAllTicks& ticks);

// The printing itself: the results once (a fatal calculation shows the
// error list and prints nothing), then for every ticked box the diagram in
// the drawing window and printPage(first) onto the document, which
// beginDocument starts before the first page. Nothing ticked starts no
// document. Returns the number of pages printed.
int PrintDiagramPages(Workspace& ws, const TPrintAllTicks& ticks,
                      const std::function<bool()>& beginDocument,
                      const std::function<bool(bool first)>& printPage);

}  // namespace zod9

/*
 * Builds shaft models and bearings for the drawing tests and searches recorded drawing operations.
 * SetSections lays sections end to end from x = 0 and sets the total length before the end marker.
 * SetBearing resets a bearing before filling in its sizes and catalogue values. Ops filters a
 * recording by operation and, optionally, by layer, and HasLine and HasText search its result.
 */
#pragma once
// Shafts and bearings for the drawing tests, and queries on recordings.

#include <cmath>
#include <vector>

#include "cad/CadTestSupport.h"

namespace zod9::test {

struct TSectionSpec {
  Real length, De0, Den, Di0, Din, Rn;
};

inline void SetSections(TShaftModel& m, const std::vector<TSectionSpec>& specs) {
  Real x = 0;
  m.SectionCount = 0;
  for (const TSectionSpec& s : specs) {
    // Raising the count first puts the first section in Sections[1], and resetting the section
    // drops fields left from an earlier model.
    TShaftSection& section = m.Sections[++m.SectionCount];
    section = TShaftSection{};
    section.x0 = x;
    section.De0 = s.De0;
    section.Den = s.Den;
    section.Di0 = s.Di0;
    section.Din = s.Din;
    section.Rn = s.Rn;
    x += s.length;
  }
  // Lengths 50 and 40, for example, give x0 = 0 and 50 and a total length of 90.
  m.TotalLength = x;
  SetEndMarker(m);
}

inline void SetBearing(TRollingBearing& b, int type, const char* designation, Real d, Real D,
                       Real B, Real r = 1, Real d1 = 0, Real D1 = 0, Real r2 = 0.6L) {
  b = TRollingBearing{};
  b.BearingType = static_cast<Code>(type);
  b.Designation = designation;
  b.d = d;
  b.D = D;
  b.B = B;
  b.CatalogueValue(2) = r;
  b.CatalogueValue(6) = d1;
  b.CatalogueValue(7) = D1;
  b.CatalogueValue(11) = r2;
}

inline bool Near(Real a, Real b, Real tolerance = 1e-6L) {
  return std::fabs(a - b) <= tolerance;
}

inline std::vector<TRecordedOp> Ops(const TRecording& log, const std::string& op,
                                    const std::string& layer = "") {
  std::vector<TRecordedOp> out;
  for (const TRecordedOp& r : log) {
    if (r.op == op && (layer.empty() || r.layer == layer)) out.push_back(r);
  }
  return out;
}

inline bool HasLine(const TRecording& log, Real x1, Real y1, Real x2, Real y2,
                    const std::string& layer = "") {
  for (const TRecordedOp& r : Ops(log, "LINE", layer)) {
    const auto& n = r.numbers;
    // Either end may come first, so (0, -15, 0, 15) also matches a line drawn downward.
    if ((Near(n[0], x1) && Near(n[1], y1) && Near(n[2], x2) && Near(n[3], y2)) ||
        (Near(n[0], x2) && Near(n[1], y2) && Near(n[2], x1) && Near(n[3], y1))) {
      return true;
    }
  }
  return false;
}

inline bool HasText(const TRecording& log, const std::string& text) {
  for (const TRecordedOp& r : Ops(log, "TEXT")) {
    if (r.text == text) return true;
  }
  return false;
}

}  // namespace zod9::test

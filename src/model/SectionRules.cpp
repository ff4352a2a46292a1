/*
 * Rewrites the model's section records and positions for the section editor: it restores or shifts
 * x0 values around inserts and deletes, splits a section around a groove, and splits long
 * sections. Section i runs from x0(i) to x0(i + 1), and the record after the last section is the
 * end marker. Replace rebuilds the whole list from a vector and keeps that marker's position.
 * SectionStarts takes a snapshot that ApplyInsertOption and UndoInsert need, taken right after the
 * inserted copy and before its dialog.
 */
#include "model/SectionRules.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zod9 {

namespace {

Real Length(const TShaftModel& m, int i) {
  // Reads section i + 1's start, which for the last section is the end marker.
  return m.Section(i + 1).x0 - m.Section(i).x0;
}

Real Interpolate(Real a, Real b, Real t) {
  // Equal ends return a exactly, so a cylindrical part keeps its diameter without rounding.
  return a == b ? a : a + t * (b - a);
}

// Diameters of section s at the relative position t (0 start, 1 end).
Real OuterAt(const TShaftSection& s, Real t) {
  return Interpolate(s.De0, s.Den, t);
}
Real InnerAt(const TShaftSection& s, Real t) {
  return Interpolate(s.Di0, s.Din, t);
}

// The part of section s between t0 and t1, starting at x.
TShaftSection Part(const TShaftSection& s, Real x, Real t0, Real t1) {
  // Every other field, Rn and the section factors included, is taken over from s.
  TShaftSection p = s;
  p.x0 = x;
  p.De0 = OuterAt(s, t0);
  p.Den = OuterAt(s, t1);
  p.Di0 = InnerAt(s, t0);
  p.Din = InnerAt(s, t1);
  return p;
}

void Shift(TShaftModel& m, int from, Real dx) {
  // Runs to SectionCount + 1 so the end marker moves with the sections.
  for (int j = from; j <= m.SectionCount + 1; ++j) m.Section(j).x0 += dx;
}

// Replaces the sections and sets the end marker.
void Replace(TShaftModel& m, const std::vector<TShaftSection>& sections) {
  // The end marker's position is read before the records are overwritten and goes to the new count
  // + 1; the vector must not exceed kMaxSections.
  const Real end = m.Section(m.SectionCount + 1).x0;
  for (size_t j = 0; j < sections.size(); ++j) m.Section(static_cast<int>(j) + 1) = sections[j];
  m.SectionCount = static_cast<int>(sections.size());
  m.Section(m.SectionCount + 1).x0 = end;
}

}  // namespace

TSectionStarts SectionStarts(const TShaftModel& m) {
  TSectionStarts starts;
  for (int j = 1; j <= m.SectionCount + 1; ++j) starts.x0.push_back(m.Section(j).x0);
  starts.totalLength = m.TotalLength;
  return starts;
}

void ApplyInsertOption(TShaftModel& m, int i, const TSectionStarts& before, int option) {
  // l is read before the positions are restored, so it is the length the dialog left.
  const Real l = Length(m, i);
  m.KeepTotalLength = static_cast<Code>(option);
  const int n = m.SectionCount;
  // When the count no longer matches the snapshot, only the option is stored.
  if (before.x0.size() != static_cast<size_t>(n) + 1) return;
  for (int j = i + 1; j <= n + 1; ++j) m.Section(j).x0 = before.x0[static_cast<size_t>(j) - 1];
  m.TotalLength = before.totalLength;
  const Real oldStart = before.x0[static_cast<size_t>(i) - 1];
  // Example: starts 0, 100, 100, 200, end 300 after a copy was inserted at i = 2, and the dialog
  // left x0(3) = 140, so l = 40. Option 1 sets x0(3) back to 100 and x0(2) to 60, which shortens
  // section 1. Option 2 moves 3 and on to 140, 240, 340, and the total length grows by 40.
  if (option == 1) {
    // Every later position stays: the new section ends where the old one began.
    m.Section(i + 1).x0 = oldStart;
    Real start = oldStart - l;
    // When l exceeds section i - 1, the start is clamped to x0(i - 1) and the new section becomes
    // shorter than l.
    if (i > 1) start = std::max(start, m.Section(i - 1).x0);
    m.Section(i).x0 = start;
    return;
  }
  Shift(m, i + 1, l);
  // x0(i) is the start the dialog left, so the new section gets exactly l.
  m.Section(i + 1).x0 = m.Section(i).x0 + l;
  m.TotalLength += l;
}

void UndoInsert(TShaftModel& m, int i, const TSectionStarts& before) {
  const int n = m.SectionCount;
  if (i < 1 || i > n || before.x0.size() != static_cast<size_t>(n) + 1) return;
  for (int j = 1; j <= n + 1; ++j) m.Section(j).x0 = before.x0[static_cast<size_t>(j) - 1];
  m.TotalLength = before.totalLength;
  // Copying j + 1 into j up to n also moves the end marker down one record.
  for (int j = i; j <= n; ++j) m.Section(j) = m.Section(j + 1);
  m.SectionCount = n - 1;
}

void DeleteSection(TShaftModel& m, int i, int option) {
  const int n = m.SectionCount;
  if (i < 1 || i > n) return;
  const Real l = Length(m, i);
  // A deleted first section has no section before it to lengthen, so option 1 is handled and
  // recorded as option 2.
  m.KeepTotalLength = static_cast<Code>(option == 1 && i > 1 ? 1 : 2);
  for (int j = i; j <= n; ++j) m.Section(j) = m.Section(j + 1);
  m.SectionCount = n - 1;
  // Section i - 1 now reaches the next start; without one the shaft loses the length.
  if (option == 1 && i > 1) return;
  // Example: starts 0, 100, 200, end 300, and section 2 (l = 100) is deleted with option 2. The
  // records 0, 200, 300 become 0, 100, 200, and TotalLength drops by 100.
  Shift(m, i, -l);
  m.TotalLength -= l;
}

Real GrooveShaftDiameter(const TShaftModel& m, Real x, bool left) {
  const int k = SectionAt(m, x);
  if (k == 0) return 0;
  // A groove that ends at a section start is cut into the section before it.
  if (!left && k > 1 && x == m.Section(k).x0) return m.Section(k - 1).Den;
  return DiameterOutAt(m, x);
}

int GrooveSectionsNeeded(const TShaftModel& m, Real x, Real w, bool left) {
  // a is the groove's start in both modes.
  const Real a = left ? x : x - w;
  if (m.SectionCount < 1 || !(w > 0)) return 0;
  const int k = SectionAt(m, a);
  if (k == 0) return 0;
  const Real start = m.Section(k).x0;
  const Real end = m.Section(k + 1).x0;
  if (a < start || a + w > end) return 0;
  // One extra section for a piece before the groove and one for a piece after it. In a section
  // 100..200, a 10 mm groove at 150 needs 2, one at 100 needs 1, and one filling the section needs
  // 0. A groove that does not fit also gives 0, so InsertGroove checks the fit again.
  return (a > start ? 1 : 0) + (a + w < end ? 1 : 0);
}

bool InsertGroove(TShaftModel& m, Real x, Real w, Real dGroove, bool left) {
  const int added = GrooveSectionsNeeded(m, x, w, left);
  const Real a = left ? x : x - w;
  if (m.SectionCount < 1 || !(w > 0)) return false;
  const int k = SectionAt(m, a);
  if (k == 0) return false;
  const TShaftSection s = m.Section(k);
  const Real start = s.x0;
  const Real end = m.Section(k + 1).x0;
  // end <= start also keeps the divisions below from dividing by zero.
  if (a < start || a + w > end || end <= start) return false;
  if (m.SectionCount + added > kMaxSections) return false;

  std::vector<TShaftSection> sections;
  for (int j = 1; j < k; ++j) sections.push_back(m.Section(j));
  // Example: section 100..200 with a = 150 and w = 10 gives ta = 0.5 and tb = 0.6. The pieces are
  // 100..150, the groove 150..160 and 160..200, with the groove's bore interpolated from the
  // section's.
  const Real ta = (a - start) / (end - start);
  const Real tb = (a + w - start) / (end - start);
  if (a > start) {
    TShaftSection before = Part(s, start, 0, ta);
    // The piece before and the groove get Rn 0.1; the piece after keeps the section's own Rn.
    before.Rn = 0.1L;
    sections.push_back(before);
  }
  TShaftSection groove = Part(s, a, ta, tb);
  groove.De0 = groove.Den = dGroove;
  groove.Rn = 0.1L;
  sections.push_back(groove);
  if (a + w < end) sections.push_back(Part(s, a + w, tb, 1));
  for (int j = k + 1; j <= m.SectionCount; ++j) sections.push_back(m.Section(j));
  Replace(m, sections);
  return true;
}

Real SmallestOuterDiameter(const TShaftModel& m) {
  Real smallest = 0;
  for (int j = 1; j <= m.SectionCount; ++j) {
    const Real d = std::min(m.Section(j).De0, m.Section(j).Den);
    // The first section seeds the minimum, so 0 comes only from an empty model or a zero diameter.
    if (j == 1 || d < smallest) smallest = d;
  }
  return smallest;
}

void SetThroughBore(TShaftModel& m, Real d) {
  for (int j = 1; j <= m.SectionCount; ++j) m.Section(j).Di0 = m.Section(j).Din = d;
}

namespace {
int Parts(Real l, Real maxLength) {
  // The negated test also gives 1 when l or maxLength is not a number.
  if (!(l > maxLength)) return 1;
  // Example: l = 250 with maxLength = 100 gives 3 parts of 83.3, and l = 200 gives floor 2 + 1 = 3
  // parts as well. The cap keeps the count in int range, and such a count makes the split refused.
  const Real k = std::floor(l / maxLength) + 1;
  return k > 2 * kMaxSections ? 2 * kMaxSections : static_cast<int>(k);
}
}  // namespace

int SectionsAfterSplit(const TShaftModel& m, Real maxLength) {
  int total = 0;
  for (int j = 1; j <= m.SectionCount; ++j) total += Parts(Length(m, j), maxLength);
  return total;
}

bool SplitLongSections(TShaftModel& m, Real maxLength) {
  if (!(maxLength > 0) || SectionsAfterSplit(m, maxLength) > kMaxSections) return false;
  std::vector<TShaftSection> sections;
  for (int j = 1; j <= m.SectionCount; ++j) {
    const TShaftSection& s = m.Section(j);
    const Real l = Length(m, j);
    const int k = Parts(l, maxLength);
    for (int p = 0; p < k; ++p) {
      const Real t0 = static_cast<Real>(p) / k;
      const Real t1 = static_cast<Real>(p + 1) / k;
      // Each part starts at its share of the section's length and takes the diameters at its own
      // ends.
      sections.push_back(Part(s, s.x0 + l * t0, t0, t1));
    }
  }
  Replace(m, sections);
  // Replace kept the old end marker; SetEndMarker sets it again from x0(1) + TotalLength.
  SetEndMarker(m);
  return true;
}

}  // namespace zod9

#pragma once
// The geometry rules of the section editor, on the model alone: closing or
// spreading the shaft around an inserted or deleted section, retaining-ring
// grooves, the through bore and the splitting of long sections. Sections
// stay contiguous and the end marker follows x0(1) + TotalLength.

#include <string>
#include <vector>

#include "model/ShaftModel.h"

namespace zod9 {

// The section starts 1 .. n + 1 and the total length, to undo what a
// dialog did to the positions.
struct TSectionStarts {
  std::vector<Real> x0;  // x0[j - 1] of section j, the end marker last
  Real totalLength = 0;
};
TSectionStarts SectionStarts(const TShaftModel& m);

// After section i was inserted (as a copy of the section that was there;
// `before` holds the positions right after the copy) and its dialog
// accepted: option 1 shortens section i - 1 so that every later position
// stays, option 2 lengthens the shaft by the new section's length. The
// length is what the dialog left between x0(i) and x0(i + 1); whatever else
// the dialog moved is taken back first, so that the shaft grows only once.
void ApplyInsertOption(TShaftModel& m, int i, const TSectionStarts& before, int option);

// Takes the inserted section i out again and puts every position back.
void UndoInsert(TShaftModel& m, int i, const TSectionStarts& before);

// Deletes section i: option 1 lengthens section i - 1 over the gap, option
// 2 shortens the shaft by the deleted length.
void DeleteSection(TShaftModel& m, int i, int option);

// The sections a groove of width w at x adds (0 when it does not lie inside
// one section). With left the groove starts at x, otherwise it ends at x.
int GrooveSectionsNeeded(const TShaftModel& m, Real x, Real w, bool left);
// Outer diameter the groove is cut into.
Real GrooveShaftDiameter(const TShaftModel& m, Real x, bool left);
// Cuts the groove (bottom diameter dGroove) into the section; false when it
// does not fit inside one section or the shaft would get too many sections.
bool InsertGroove(TShaftModel& m, Real x, Real w, Real dGroove, bool left);

// The smallest outer diameter of the shaft (0 without sections).
Real SmallestOuterDiameter(const TShaftModel& m);
// Every section gets the bore d.
void SetThroughBore(TShaftModel& m, Real d);

// Number of sections after splitting every section longer than maxLength.
int SectionsAfterSplit(const TShaftModel& m, Real maxLength);
// Splits them into equal parts with interpolated diameters; false (model
// unchanged) when the result exceeds the capacity.
bool SplitLongSections(TShaftModel& m, Real maxLength);

}  // namespace zod9

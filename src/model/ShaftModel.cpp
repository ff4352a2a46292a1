/*
 * Gives each editable list its capacity and overflow text, resets the loads or the geometry by
 * count, and keeps the end marker. It also finds the section and the interpolated diameters at a
 * position from the x0 values, with the end marker closing the last section. MarkDerivedLoadsStart
 * and UndoDerivedLoads work as a pair: the first records the user's counts and alpha 0 before a
 * calculation appends its own entries, and the second cuts the counts back to them and marks the
 * results stale.
 */
#include "model/ShaftModel.h"

#include <algorithm>

#include "base/CodePage.h"

namespace zod9 {

TShaftModel::TShaftModel() = default;

std::string CapacityMessage(TModelList list) {
  switch (list) {
    case TModelList::Sections:
      return "l'arbre est trop complexe !";
    case TModelList::PointForces:
      return "Trop de forces!";
    case TModelList::LineLoads:
      // Only this text has an accented letter, so only it passes through the code page conversion.
      return Oem("Trop de charges linéaires !");
    case TModelList::BendingMoments:
      return "Trop de moments de flexion !";
    case TModelList::Torques:
      return "Trop de moments d'un couple!";
    case TModelList::AxialForces:
      return "Trop de forces axiales!";
    case TModelList::AddedMasses:
      return "Trop de masses!";
    case TModelList::NotchZones:
      return "Trop d'entailles !";
  }
  // Reached only for a value outside the enum.
  return {};
}

int Capacity(TModelList list) {
  switch (list) {
    case TModelList::Sections:
      return kMaxSections;
    case TModelList::PointForces:
      return kMaxPointForces;
    case TModelList::LineLoads:
      // The user's limit: LineLoads has room beyond it for the derived loads, which the editors do
      // not fill.
      return kMaxLineLoads;
    case TModelList::BendingMoments:
      return kMaxBendingMoments;
    case TModelList::Torques:
      return kMaxTorques;
    case TModelList::AxialForces:
      return kMaxAxialForces;
    case TModelList::AddedMasses:
      return kMaxAddedMasses;
    case TModelList::NotchZones:
      return kMaxNotchZones;
  }
  return 0;
}

void ResetLoads(TShaftModel& model) {
  // Only the counts are reset; the records keep their values until they are overwritten.
  model.PointForces.count = 0;
  model.LineLoads.count = 0;
  model.BendingMoments.count = 0;
  model.Torques.count = 0;
  model.AxialForces.count = 0;
  model.GearLoads.count = 0;
}

void ResetGeometry(TShaftModel& model) {
  model.SectionCount = 0;
  model.AddedMasses.count = 0;
  model.NotchZones.count = 0;
  model.TotalLength = 0;
  // The gear loads are cleared with the geometry as well as with the loads.
  model.GearLoads.count = 0;
}

void SetEndMarker(TShaftModel& model) {
  // The clamp keeps the index within Sections even for an out-of-range count.
  const int n = std::clamp(model.SectionCount, 0, kMaxSections);
  model.Sections[n + 1].x0 = model.Sections[1].x0 + model.TotalLength;
}

int SectionAt(const TShaftModel& model, Real x) {
  const int n = std::clamp(model.SectionCount, 0, kMaxSections);
  if (n == 0) return 0;
  // The end marker n+1 is the successor of the last section.
  for (int i = 1; i < n; ++i) {
    // Strict >: a position exactly at a section start belongs to that section. With starts 0, 100
    // and end 200, x = 50 gives 1, x = 100 gives 2, x = -10 gives 1 and x = 500 gives 2.
    if (model.Sections[i + 1].x0 > x) return i;
  }
  return n;
}

namespace {
Real Interpolate(const TShaftModel& model, Real x, Real TShaftSection::*start,
                 Real TShaftSection::*end) {
  const int i = SectionAt(model, x);
  if (i == 0) return 0;
  const TShaftSection& s = model.Sections[i];
  // Equal ends or a zero-length section give the start value; the zero-length check avoids
  // dividing by zero.
  if (s.*end == s.*start) return s.*start;
  const Real length = model.Sections[i + 1].x0 - s.x0;
  if (length == 0) return s.*start;
  // Linear along the section: for 0..100 with 40 and 60, x = 25 gives 45. Positions outside the
  // shaft extrapolate from the first or last section.
  return s.*start + (x - s.x0) / length * (s.*end - s.*start);
}
}  // namespace

Real DiameterOutAt(const TShaftModel& model, Real x) {
  return Interpolate(model, x, &TShaftSection::De0, &TShaftSection::Den);
}

Real DiameterInAt(const TShaftModel& model, Real x) {
  return Interpolate(model, x, &TShaftSection::Di0, &TShaftSection::Din);
}

Real LargestOuterDiameter(const TShaftModel& model) {
  // Seeded at 0.1 so that an empty or all-zero model still gives a positive diameter.
  Real largest = 0.1L;
  const int n = std::clamp(model.SectionCount, 0, kMaxSections);
  for (int i = 1; i <= n; ++i) {
    largest = std::max({largest, model.Sections[i].De0, model.Sections[i].Den});
  }
  return largest;
}

void MarkDerivedLoadsStart(TShaftModel& model) {
  // Undoing first makes the recorded counts the user's, not counts that include a previous run's
  // entries.
  UndoDerivedLoads(model);
  TDerivedLoadMark& mark = model.DerivedMark;
  mark.active = true;
  mark.pointForces = model.PointForces.count;
  mark.lineLoads = model.LineLoads.count;
  mark.bendingMoments = model.BendingMoments.count;
  mark.torques = model.Torques.count;
  mark.axialForces = model.AxialForces.count;
  mark.addedMasses = model.AddedMasses.count;
  mark.alpha0 = model.Material.Alpha0;
}

void UndoDerivedLoads(TShaftModel& model) {
  TDerivedLoadMark& mark = model.DerivedMark;
  if (mark.active) {
    // Counts only ever shrink here: what the user had before the run stays.
    model.PointForces.count = std::min(model.PointForces.count, mark.pointForces);
    model.LineLoads.count = std::min(model.LineLoads.count, mark.lineLoads);
    model.BendingMoments.count = std::min(model.BendingMoments.count, mark.bendingMoments);
    model.Torques.count = std::min(model.Torques.count, mark.torques);
    model.AxialForces.count = std::min(model.AxialForces.count, mark.axialForces);
    model.AddedMasses.count = std::min(model.AddedMasses.count, mark.addedMasses);
    model.Material.Alpha0 = mark.alpha0;
    mark.active = false;
  }
  // Cleared even without an active mark, so every call marks the results stale.
  model.ResultsValid = false;
}

}  // namespace zod9

/*
 * Reads or writes, through one field visitor, the trailing data-file block that holds each
 * bearing's modified-life entries and the duty-cycle cases. Writing skips the block when nothing
 * differs from the defaults. Reading first resets the cycle and the entries, so a file that ends
 * before the block leaves the defaults in place.
 */
#include "model/DutyCycleFile.h"

namespace zod9 {

namespace {

bool HoldsEntries(const TShaftModel& m) {
  if (m.DutyCycle.Cases.count > 0) return true;
  // A default-constructed record supplies the values compared against.
  const TBearingModifiedLife initial;
  for (int k = 1; k <= kSupportCount; ++k) {
    const TBearingModifiedLife& l = m.Supports.Bearings[k].ModifiedLife;
    if (l.ContaminationLevel != initial.ContaminationLevel || l.EcEntered != initial.EcEntered ||
        l.CuEntered != initial.CuEntered) {
      return true;
    }
  }
  return false;
}

}  // namespace

void DutyCycleTail(TDataFileFields& f, TShaftModel& m) {
  if (f.Reading()) {
    m.DutyCycle.Cases.count = 0;
    for (int k = 1; k <= kSupportCount; ++k) m.Supports.Bearings[k].ModifiedLife = {};
  } else if (!HoldsEntries(m)) {
    return;
  }
  if (f.AtEnd()) return;
  f.Marker(kDutyCycleHeading);
  // The underline is as long as the heading: ten dashes for "Duty cycle".
  f.Filler(std::string(std::string(kDutyCycleHeading).size(), '-'));
  for (int k = 1; k <= kSupportCount; ++k) {
    TBearingModifiedLife& l = m.Supports.Bearings[k].ModifiedLife;
    f.Integer(l.ContaminationLevel);
    f.Number(l.EcEntered);
    f.Number(l.CuEntered);
  }
  // The count comes before the entries. When reading, it is set first, so the loop below visits
  // the number of cases just read.
  f.Count(m.DutyCycle.Cases.count, kMaxDutyCases);
  for (TDutyCase& c : m.DutyCycle.Cases) {
    f.Text(c.Name, kDutyCaseNameLength);
    for (Real* v : {&c.Share, &c.Speed, &c.Factor, &c.ForceFactor, &c.MomentFactor, &c.TorqueFactor,
                    &c.AxialFactor, &c.GearFactor}) {
      f.Number(*v);
    }
  }
}

}  // namespace zod9

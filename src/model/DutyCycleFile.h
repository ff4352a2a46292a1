#pragma once
// The duty cycle and the modified-life entries of the bearings in the data
// file: a block after every other, written only when the model holds
// something there, so that a model without them gives the file it always
// gave. A file without the block reads as no cycle and the defaults.

#include "model/DataFileLayout.h"

namespace zod9 {

inline constexpr const char* kDutyCycleHeading = "Duty cycle";

void DutyCycleTail(TDataFileFields& f, TShaftModel& m);

}  // namespace zod9

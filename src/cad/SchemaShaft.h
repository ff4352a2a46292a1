#pragma once
// The shaft miniature drawn above a result diagram: the outline of every
// section, positions mapped through the diagram's x window, diameters
// scaled so that the largest is 6 drawing units.

#include "base/NumberFormat.h"

namespace zod9 {

struct TDrawingJob;

void DrawSchemaShaft(const TDrawingJob& job, Real y);

}  // namespace zod9

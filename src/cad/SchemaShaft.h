#pragma once
// The shaft miniature drawn above a result diagram: the outline of every
// section, positions mapped through the diagram's x window, diameters
// scaled so that the largest is 6 drawing units.

#include "base/NumberFormat.h"

namespace zod9 {

struct Workspace;

void DrawSchemaShaft(Workspace& ws, Real y);

}  // namespace zod9

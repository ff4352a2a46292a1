#pragma once
// One row of the loading schema: the supports with their reactions and every
// load component acting in one plane, at sheet height y, with the shaft's x
// positions mapped through the current diagram window. Drawn above the result
// diagrams of one plane (with the support labels) and in the schema.

#include "base/NumberFormat.h"

namespace zod9 {

struct TDrawingJob;

struct TShaftModel;

// The point forces the user gave: a calculation appends two per further
// support, which are reactions, not loads.
int SchemaPointForceCount(const TShaftModel& m);

// plane 1 = x-y, 2 = x-z; labels switches the support labels.
void DrawSchemaPlane(const TDrawingJob& job, int plane, bool labels, Real y);

}  // namespace zod9

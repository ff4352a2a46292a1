#pragma once
// The dynamic strength values of a material from the table "rux3dyn".

#include "model/ShaftModel.h"

namespace zod9 {

struct Workspace;

// Only when the table exists: the eight values of the row with the
// material number, or all eight 0 when there is no such row.
void LookupDynamicValues(Workspace& ws, TMaterial& mat);

}  // namespace zod9

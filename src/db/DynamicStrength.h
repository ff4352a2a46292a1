#pragma once
// The dynamic strength values of a material from the table "rux3dyn".

#include "model/ShaftModel.h"

namespace zod9 {

struct TOpenTable;
struct TSettings;
struct TUserIo;

// Only when the table exists: the eight values of the row with the
// material number, or all eight 0 when there is no such row. A table or a
// row that cannot be read is named in io.messages.CatalogueFault (cleared
// otherwise).
void LookupDynamicValues(TOpenTable& table, const TUserIo& io, const TSettings& settings,
                         TMaterial& mat);

}  // namespace zod9

#pragma once
// A row of a bearing catalogue into a bearing record, by the column layout
// of its type's table.

#include <string>

#include "model/ShaftModel.h"

namespace zod9 {

struct TOpenTable;

// The catalogue table of a bearing type 1..8; empty otherwise.
std::string BearingTable(int type);

// Takes the current record of the open table of that type into b:
// BearingType, CatalogueCode and the type's columns. Catalogue values the
// type neither reads nor sets keep their contents. Returns "" or the fatal
// message of the first column that cannot be read (then b is not to be used).
std::string TakeBearingRow(const TOpenTable& table, int type, TRollingBearing& b);

}  // namespace zod9

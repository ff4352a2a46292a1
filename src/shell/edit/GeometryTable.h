#pragma once
// The geometry table: the total length and one grid row per section with
// x0, De0, Den, Di0, Din and Rn.

#include "messages/HelpNumbers.h"

namespace zod9 {

struct Workspace;

// "OK" stores the grid and clears AbortFlag; "Annuler" sets it.
void EditGeometryTable(Workspace& ws);

inline constexpr int kGeometryTableHelp = help::GeometryTable;

}  // namespace zod9

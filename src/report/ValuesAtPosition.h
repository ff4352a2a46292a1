#pragma once
// "Calcul additionel": every result at one position along the shaft.

namespace zod9 {

struct Workspace;

// Asks for the position and writes the values of the station nearest to it.
void WriteValuesAtPosition(Workspace& ws);

}  // namespace zod9

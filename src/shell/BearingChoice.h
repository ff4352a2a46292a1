#pragma once
// Choosing rolling bearings from the catalogues.

#include "model/ShaftModel.h"

namespace zod9 {

struct Workspace;

// Browses the catalogue of the type and takes the chosen row into bearing k
// (1..5), then evaluates it for the speed n (1/min) and the loads. False
// when nothing was taken (missing table, cancel, or a mere view with take
// false under database mode 2); the bearing is then unchanged.
bool ChooseBearing(Workspace& ws, int type, int k, int arrangement, int supportCode, bool take,
                   Real n, Real Fa, Real Fr, Real shaftDiameter);

// The bearing menu's catalogue choice for support k: type, row, life check
// and, for a radial thrust arrangement, the support's angle and diameter.
void ChooseSupportBearing(Workspace& ws, int k);

}  // namespace zod9

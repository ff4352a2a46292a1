#pragma once
// Choosing rolling bearings from the catalogues.

#include "model/ShaftModel.h"

namespace zod9 {

struct Workspace;

// Browses the catalogue of the type and, with take, takes the chosen row
// into bearing k (1..5): the results are then out of date, and the bearing
// is evaluated for the speed n (1/min) and the loads when its operating
// data allow. False when nothing was taken (missing table, cancel, or a
// mere view without take); the bearing is then unchanged.
bool ChooseBearing(Workspace& ws, int type, int k, int arrangement, int supportCode, bool take,
                   Real n, Real Fa, Real Fr, Real shaftDiameter);

// True when the life of bearing k can be found as it stands (a bearing,
// its viscosity and temperature, a speed); nothing in ws changes.
bool LifeComputable(const Workspace& ws, int k, int supportCode, int arrangement, Real n, Real Fa,
                    Real Fr);

// The bearing menu's catalogue choice for support k: type, row, life check
// and, for a radial thrust arrangement, the support's angle and diameter.
void ChooseSupportBearing(Workspace& ws, int k);

}  // namespace zod9

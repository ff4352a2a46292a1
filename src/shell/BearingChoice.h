#pragma once
// Choosing rolling bearings from the catalogues.

#include <functional>
#include <string>

#include "model/ShaftModel.h"
#include "shell/TableDialog.h"

namespace zod9 {

struct Workspace;

// Browses the catalogue of the type and, with take, takes the chosen row
// into bearing k (1..5): the results are then out of date, and the bearing
// is evaluated for the speed n (1/min) and the loads when its operating
// data allow. False when nothing was taken (missing table, cancel, or a
// mere view without take); the bearing is then unchanged.
// An extra column, when given, is shown beside the catalogue's first.
bool ChooseBearing(Workspace& ws, int type, int k, int arrangement, int supportCode, bool take,
                   Real n, Real Fa, Real Fr, Real shaftDiameter,
                   const TExtraColumn* extra = nullptr);

// True when the life of bearing k can be found as it stands (a bearing,
// its viscosity and temperature, a speed); nothing in ws changes.
bool LifeComputable(const Workspace& ws, int k, int supportCode, int arrangement, Real n, Real Fa,
                    Real Fr);

// The bore key of a shaft diameter, as the catalogues' bore index holds it:
// one decimal, right-aligned in six characters ("  45.0").
std::string BoreKey(Real d);

// The bearing menu's catalogue choice for support k: type, row, life check
// and, for a radial thrust arrangement, the support's angle and diameter.
// With extraFor, the catalogue of the chosen type shows extraFor(type) as
// an extra column. True when a row was taken into bearing k.
bool ChooseSupportBearing(Workspace& ws, int k,
                          const std::function<TExtraColumn(int type)>& extraFor = {});

}  // namespace zod9

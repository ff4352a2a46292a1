#include "db/MaterialRows.h"

#include "db/Din743Material.h"
#include "db/FieldValues.h"

namespace zod9 {

Real Rux3NotchSensitivity(int group, Real Rm) {
  if (group >= 40 && group <= 41) return 0.3L;
  if (group >= 50 && group <= 55) return 0.4L;
  if (group >= 58 && group <= 64) return 0.5L;
  return NotchSensitivityFromRm(Rm);
}

void ReadListMaterialRow(const Workspace& ws, TMaterial& mat) {
  mat.MaterialNumber = FieldCut(ws, 1, 9);
  mat.Name = FieldCut(ws, 2, 18);
  mat.Rm = FieldReal(ws, 3);
  mat.Re = FieldReal(ws, 4);
  mat.E = FieldReal(ws, 5);
  mat.G = FieldReal(ws, 6);
  mat.rho = FieldReal(ws, 7);
  mat.EtaK = FieldReal(ws, 8);
}

void ReadRux3BaseRow(const Workspace& ws, TMaterial& mat) {
  mat.MaterialNumber = FieldCut(ws, 1, 9);
  mat.Name = FieldCut(ws, 2, 18);
  mat.Rm = FieldReal(ws, 5);
  mat.Re = FieldReal(ws, 6);
  mat.E = FieldReal(ws, 7);
  const Real nu = FieldReal(ws, 10);
  mat.G = mat.E / (2 * (1 + nu));
  mat.rho = FieldReal(ws, 11);
  mat.EtaK = Rux3NotchSensitivity(static_cast<int>(FieldReal(ws, 4)), mat.Rm);
}

}  // namespace zod9

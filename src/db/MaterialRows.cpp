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

void ReadListMaterialRow(const TOpenTable& table, TMaterial& mat) {
  mat.MaterialNumber = FieldCut(table, 1, 9);
  mat.Name = FieldCut(table, 2, 18);
  mat.Rm = FieldReal(table, 3);
  mat.Re = FieldReal(table, 4);
  mat.E = FieldReal(table, 5);
  mat.G = FieldReal(table, 6);
  mat.rho = FieldReal(table, 7);
  mat.EtaK = FieldReal(table, 8);
}

void ReadRux3BaseRow(const TOpenTable& table, TMaterial& mat) {
  mat.MaterialNumber = FieldCut(table, 1, 9);
  mat.Name = FieldCut(table, 2, 18);
  mat.Rm = FieldReal(table, 5);
  mat.Re = FieldReal(table, 6);
  mat.E = FieldReal(table, 7);
  const Real nu = FieldReal(table, 10);
  mat.G = mat.E / (2 * (1 + nu));
  mat.rho = FieldReal(table, 11);
  mat.EtaK = Rux3NotchSensitivity(static_cast<int>(FieldReal(table, 4)), mat.Rm);
}

}  // namespace zod9

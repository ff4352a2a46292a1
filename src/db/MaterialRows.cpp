/*
 * Copies the columns of one record of the ax9wst or rux3base table into a material. Each reader
 * builds a TCatalogueRow, so a blank or unreadable required column yields a fatal message instead
 * of a 0 strength.
 */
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

std::string ReadListMaterialRow(const TOpenTable& table, TMaterial& mat) {
  TCatalogueRow row(table, "ax9wst");
  mat.MaterialNumber = row.Text(1, 9);
  mat.Name = row.Text(2, 18);
  mat.Rm = row.Required(3);
  mat.Re = row.Required(4);
  mat.E = row.Required(5);
  mat.G = row.Required(6);
  mat.rho = row.Required(7);
  mat.EtaK = row.Required(8);
  return row.Fault();
}

std::string ReadRux3BaseRow(const TOpenTable& table, TMaterial& mat) {
  TCatalogueRow row(table, "rux3base");
  mat.MaterialNumber = row.Text(1, 9);
  mat.Name = row.Text(2, 18);
  mat.Rm = row.Required(5);
  mat.Re = row.Required(6);
  mat.E = row.Required(7);
  const Real nu = row.Required(10);
  // G follows from E and Poisson's ratio: E 210000 with nu 0.3 gives 210000 / 2.6 ≈ 80769.
  mat.G = mat.E / (2 * (1 + nu));
  mat.rho = row.Required(11);
  // The group is read with Number, so a blank group reads 0 and falls to the Rm formula.
  mat.EtaK = Rux3NotchSensitivity(static_cast<int>(row.Number(4)), mat.Rm);
  return row.Fault();
}

}  // namespace zod9

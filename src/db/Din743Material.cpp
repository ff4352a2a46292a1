#include "db/Din743Material.h"

#include <algorithm>
#include <cmath>

#include "db/FieldValues.h"

namespace zod9 {

Real NotchSensitivityFromRm(Real Rm) {
  const Real eta = std::round((Rm / 1700 + 0.2L) * 100) / 100;
  return std::clamp(eta, 0.4L, 0.95L);
}

void ReadDin743Row(const TOpenTable& table, TMaterial& mat) {
  mat.Din743Type = static_cast<Code>(std::clamp<Real>(FieldReal(table, 1), 0, 5));
  mat.Din743Designation = FieldCut(table, 2, 15);
  mat.MaterialNumber = mat.Din743Designation;
  const std::string name = FieldCut(table, 7, 10);
  mat.Name = name.empty() ? mat.Din743Designation : name;
  mat.Rm = FieldReal(table, 8);
  mat.Re = FieldReal(table, 9);
  mat.SigmaZdW = FieldReal(table, 10);
  mat.SigmaBW = FieldReal(table, 11);
  mat.TauTW = FieldReal(table, 12);
  mat.E = FieldReal(table, 13);
  mat.G = FieldReal(table, 14);
  mat.rho = FieldReal(table, 15);
}

void DeriveDin743Strengths(TMaterial& mat) {
  // Nearest integer, ties to even (the default rounding mode).
  auto round = [](Real x) { return std::nearbyint(x); };
  mat.EtaK = NotchSensitivityFromRm(mat.Rm);
  mat.SigmaBF = mat.Re;
  mat.TauTF = round(0.577L * mat.Re);
  mat.SigmaW = mat.SigmaZdW;
  mat.TauW = mat.TauTW;
  mat.SigmaSch = round(mat.SigmaW + 0.6L * (mat.Re - mat.SigmaW));
  mat.SigmaBSch = round(mat.SigmaBW + 0.6L * (mat.SigmaBF - mat.SigmaBW));
  mat.TauSch = round(mat.TauW + 0.6L * (mat.TauTF - mat.TauW));
}

}  // namespace zod9

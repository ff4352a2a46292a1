#include "db/Din743Material.h"

#include <algorithm>
#include <cmath>

#include "db/FieldValues.h"

namespace zod9 {

Real NotchSensitivityFromRm(Real Rm) {
  const Real eta = std::round((Rm / 1700 + 0.2L) * 100) / 100;
  return std::clamp(eta, 0.4L, 0.95L);
}

std::string WithDeliveryCondition(const std::string& name, const std::string& standard) {
  // The strengths of a row hold for one delivery condition ("+QT", "+N",
  // "+AR/+N"): the name carries it, as designers write it, so that a
  // quenched and tempered steel is not taken for an annealed one.
  std::string condition;
  size_t start = 0;
  while (start < standard.size()) {
    const size_t end = std::min(standard.find(' ', start), standard.size());
    if (standard[start] == '+' && end > start + 1) {
      condition = standard.substr(start, end - start);
      break;
    }
    start = end + 1;
  }
  if (condition.empty() || name.find('+') != std::string::npos) return name;
  return name + condition;
}

std::string ReadDin743Row(const TOpenTable& table, TMaterial& mat) {
  TCatalogueRow row(table, "mat_743");
  mat.Din743Type = static_cast<Code>(std::clamp<Real>(row.Required(1), 0, 5));
  mat.Din743Designation = row.Text(2, 15);
  mat.MaterialNumber = mat.Din743Designation;
  const std::string name = row.Text(7, 10);
  mat.Name = WithDeliveryCondition(name.empty() ? mat.Din743Designation : name, row.Text(17, 40));
  mat.Rm = row.Required(8);
  mat.Re = row.Required(9);
  mat.SigmaZdW = row.Required(10);
  mat.SigmaBW = row.Required(11);
  mat.TauTW = row.Required(12);
  mat.E = row.Required(13);
  mat.G = row.Required(14);
  mat.rho = row.Required(15);
  return row.Fault();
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

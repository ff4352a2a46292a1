#include "calc/ModifiedLifeFactor.h"

#include <algorithm>
#include <cmath>

namespace zod9 {

Real LifeFactorIso(Real kappa, Real ecCuPerP, TRollingElements elements, bool thrust) {
  const Real k = std::clamp(kappa, kMinKappaIso, kMaxKappaIso);
  const Real load = std::max(ecCuPerP, Real{0});
  // The lubrication term: one curve for each of the three κ ranges; they
  // meet at κ = 0.4 and κ = 1.
  const bool balls = elements == TRollingElements::Balls;
  Real c = 0, e = 0;
  if (k < 0.4L) {
    c = balls ? 2.2649L : 1.3993L;
    e = 0.054381L;
  } else if (k < 1) {
    c = balls ? 1.9987L : 1.2348L;
    e = 0.19087L;
  } else {
    c = balls ? 1.9987L : 1.2348L;
    e = 0.071739L;
  }
  // At κ = 0.1 the lubrication term is 0 within the digits of the constants;
  // for balls it is raised to a power and must not fall below 0.
  Real term = 0;
  if (balls) {
    const Real ratio = thrust ? load / 3 : load;
    term = std::pow(std::max(2.5671L - c / std::pow(k, e), Real{0}), 0.83L) * std::cbrt(ratio);
  } else {
    const Real ratio = thrust ? load / 2.5L : load;
    term = (1.5859L - c / std::pow(k, e)) * std::pow(ratio, 0.4L);
  }
  // Beyond the pole of the formula the factor is the largest there is.
  if (!(term < 1)) return kMaxLifeFactorIso;
  const Real a = 0.1L * std::pow(1 - term, balls ? -9.3L : -9.185L);
  return std::min(a, kMaxLifeFactorIso);
}

Real ContaminationGuide(int level, Real dm) {
  // Middle of the ranges for dm < 100 mm and dm >= 100 mm.
  static const Real small[] = {1, 0.7L, 0.55L, 0.4L, 0.2L, 0.05L, 0};
  static const Real large[] = {1, 0.85L, 0.7L, 0.5L, 0.3L, 0.05L, 0};
  if (level < 1 || level > 7) return 0;
  return (dm < 100 ? small : large)[level - 1];
}

const char* ContaminationLevelName(int level) {
  static const char* const names[] = {"Propreté extrême",        "Grande propreté",
                                      "Propreté normale",        "Légère contamination",
                                      "Contamination typique",   "Forte contamination",
                                      "Très forte contamination"};
  return level >= 1 && level <= 7 ? names[level - 1] : "";
}

TRollingElements ElementsOf(int bearingType) {
  return bearingType == 1 || bearingType == 2 || bearingType == 8 ? TRollingElements::Balls
                                                                  : TRollingElements::Rollers;
}

}  // namespace zod9

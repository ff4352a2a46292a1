/*
 * Scales a model to one load case of a duty cycle, and checks cases and whole cycles before a
 * calculation. ApplyDutyCase multiplies the loads in place, so applying it twice compounds the
 * factors. DutyCaseFault checks one case's share, speed and factors in that order. DutyCycleFault
 * runs it over each case in turn, returns the first fault found, and only then checks that the
 * shares add up. Messages are filled through Placed with the case's label.
 */
#include "model/DutyCycle.h"

#include <cmath>

#include "base/FormatSettings.h"
#include "base/NumberFormat.h"
#include "base/Translation.h"
#include "model/ShaftModel.h"

namespace zod9 {

namespace {

// "2 (Full load)": the case by its number and, where it has one, its name.
std::string CaseLabel(const TDutyCase& c, int number) {
  std::string label = std::to_string(number);
  if (!c.Name.empty()) label += " (" + c.Name + ")";
  return label;
}

std::string Number(Real v) {
  // Non-finite values, such as a NaN share, appear as "?" in the messages.
  return std::isfinite(v) ? FormatSig(TFormatSettings{}, v) : std::string("?");
}

}  // namespace

void ApplyDutyCase(TShaftModel& model, const TDutyCase& c) {
  model.Drive.Speed = c.Speed;
  // Point forces and line loads share one factor: Factor 1.5 with ForceFactor 2 turns a 100 N
  // force into 300 N.
  const Real forces = c.Factor * c.ForceFactor;
  for (TPointForce& p : model.PointForces) p.F *= forces;
  for (TLineLoad& q : model.LineLoads) q.q *= forces;
  for (TBendingMomentLoad& b : model.BendingMoments) b.Mb *= c.Factor * c.MomentFactor;
  for (TTorqueLoad& t : model.Torques) t.T *= c.Factor * c.TorqueFactor;
  for (TAxialForceLoad& a : model.AxialForces) a.Fx *= c.Factor * c.AxialFactor;
  const Real gears = c.Factor * c.GearFactor;
  // One factor scales all four gear quantities, so their ratios are kept.
  for (TGearLoad& g : model.GearLoads) {
    g.Ft *= gears;
    g.Fx *= gears;
    g.Fr *= gears;
    g.Mt *= gears;
  }
}

std::string DutyCaseFault(const TDutyCase& c, int number) {
  const std::string label = CaseLabel(c, number);
  // The comparison is negated so that NaN fails as well; the message then still speaks of a
  // negative share.
  if (!(std::isfinite(c.Share) && c.Share >= 0))
    return Placed(OemTr("Cas de charge %1 : part du temps négative (%2 %)"),
                  {label, Number(c.Share)});
  // With a tolerance of 0.5, a share of 100.4 passes and 100.6 fails.
  if (c.Share > 100 + kShareTolerance)
    return Placed(OemTr("Cas de charge %1 : part du temps au-dessus de 100 % (%2 %)"),
                  {label, Number(c.Share)});
  if (!(std::isfinite(c.Speed) && c.Speed >= 0))
    return Placed(OemTr("Cas de charge %1 : vitesse négative (%2 1/min)"),
                  {label, Number(c.Speed * 60)});
  const Real factors[] = {c.Factor,       c.ForceFactor, c.MomentFactor,
                          c.TorqueFactor, c.AxialFactor, c.GearFactor};
  for (Real f : factors) {
    if (!(std::isfinite(f) && f >= 0))
      return Placed(OemTr("Cas de charge %1 : facteur de charge négatif (%2)"), {label, Number(f)});
  }
  return {};
}

std::string DutyCycleFault(const TDutyCycle& cycle, bool needsSpeed) {
  const int count = cycle.Cases.count;
  if (count < 0 || count > kMaxDutyCases)
    return Placed(OemTr("Plus de %1 cas de charge !"), {std::to_string(kMaxDutyCases)});
  Real total = 0;
  for (int i = 1; i <= count; ++i) {
    const TDutyCase& c = cycle.Cases[i];
    const std::string fault = DutyCaseFault(c, i);
    if (!fault.empty()) return fault;
    // Only cases that take time need a speed; a case with share 0 may have speed 0.
    if (needsSpeed && c.Share > 0 && c.Speed == 0)
      return Placed(OemTr("Cas de charge %1 : vitesse 0, la durée de vie des paliers n'est pas "
                          "définie"),
                    {CaseLabel(c, i)});
    total += c.Share;
  }
  // An empty cycle skips the sum check. Three cases of 33.3 add up to 99.9, which is within the
  // 0.5 tolerance.
  if (count > 0 && std::fabs(total - 100) > kShareTolerance)
    return Placed(OemTr("Les parts du temps des cas de charge font %1 % au lieu de 100 %"),
                  {Number(total)});
  return {};
}

}  // namespace zod9

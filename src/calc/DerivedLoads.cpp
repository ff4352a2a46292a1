/*
 * Derives loads from other inputs and appends them to the lists of run.model. Gear forces become
 * line loads, a bending moment and an axial force. Section and mass weights become line loads,
 * sections become attached masses, and further support reactions become point forces. Each
 * appender stops at the first list that is full, listing a fatal error with FatalFlag and
 * AbortFlag. Some also leave an error box for the caller. AppendSupportReactions reads the
 * reactions from run.results, so these must be filled before it runs.
 */
#include "calc/DerivedLoads.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/MathConstants.h"
#include "calc/CalcRun.h"
#include "calc/ShaftResults.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {
constexpr Real kGravity = 9.81L;

// A list that overflows while the loads are prepared leaves the results
// without some of the loads: listed as fatal, beside the box shown at once.
void Overflow(TCalcRun& run, const char* box, const std::string& listed) {
  // A null box means the fault is only listed, with no box.
  if (box != nullptr) run.errorBoxes.push_back(box);
  AddError(run.messages, listed);
  run.messages.FatalFlag = true;
  run.messages.AbortFlag = true;
}

// A line load of the preparation steps.
bool AppendPreparedLineLoad(TCalcRun& run, const TLineLoad& load) {
  if (run.model.LineLoads.Append(load)) return true;
  Overflow(run, "q > qmax !", "Erreur : q > qmax !");
  return false;
}

// The clamp keeps the section loops within 0..kMaxSections whatever SectionCount holds.
int Sections(const TShaftModel& model) {
  return std::clamp(static_cast<int>(model.SectionCount), 0, kMaxSections);
}
}  // namespace

void AppendGearLoads(TCalcRun& run) {
  TShaftModel& model = run.model;
  const int gears = std::clamp(model.GearLoads.count, 0, kMaxGearLoads);
  const char* name = "(Roue dent";
  for (int k = 1; k <= gears; ++k) {
    const TGearLoad& g = model.GearLoads[k];
    // Rotation sense 2 and drive kind 2 each flip the tangential and axial forces, so both
    // together cancel out; helix hand 2 flips the axial force alone.
    Real t = g.Ft, a = -g.Fx;
    const Real r = -g.Fr;
    if (model.Drive.RotationSense == 2) {
      t = -t;
      a = -a;
    }
    if (g.DriveKind == 2) {
      t = -t;
      a = -a;
    }
    if (g.HelixHand == 2) a = -a;
    // Checked before dividing by b; the gears after this one are then not appended.
    if (g.b == 0) {
      AddError(run.messages, "Fatal  : b = 0 !");
      run.messages.FatalFlag = true;
      return;
    }
    // The force is spread over the width: Ft 1000 with b 20 at x 50 gives 50 per unit length from
    // 40 to 60.
    const Real x1 = g.x - g.b / 2;
    const Real x2 = g.x + g.b / 2;
    if (!model.LineLoads.Append({r / g.b, x1, x2, g.PhiPos, name}) ||
        !model.LineLoads.Append({t / g.b, x1, x2, g.PhiPos + 90, name})) {
      return Overflow(run, nullptr, "Erreur : q > qmax !");
    }
    // The axial force acting at half of dw gives the bending moment.
    if (!model.BendingMoments.Append({-a * g.dw / 2, g.x, g.PhiPos, name})) {
      return Overflow(run, nullptr, "Erreur : Mb !");
    }
    if (!model.AxialForces.Append({a, g.x, name})) return Overflow(run, nullptr, "Erreur : Fx !");
  }
}

void AppendShaftWeight(TCalcRun& run) {
  TShaftModel& model = run.model;
  for (int i = 1; i <= Sections(model); ++i) {
    const TShaftSection& s = model.Sections[i];
    const Real x2 = model.Sections[i + 1].x0;
    const Real l = x2 - s.x0;
    // A section of zero or negative length has no load per length and is skipped.
    if (!(l > 0)) continue;
    const TLineLoad weight{s.SectionMass * kGravity / l, s.x0, x2, 180,
                           "Partie" + std::to_string(i)};
    if (!AppendPreparedLineLoad(run, weight)) return;
  }
}

void AppendMassWeights(TCalcRun& run) {
  TShaftModel& model = run.model;
  const int masses = model.AddedMasses.count;
  for (int k = 1; k <= masses; ++k) {
    const TAddedMass& a = model.AddedMasses[k];
    // A mass without width has no weight to spread (its mass follows from the width).
    if (!(a.b > 0)) continue;
    // Example: m 2 and b 10 give 19.62 / 10 = 1.962 per unit length from x - 5 to x + 5.
    const TLineLoad weight{a.m * kGravity / a.b, a.x - a.b / 2, a.x + a.b / 2, 180, a.Name};
    if (!AppendPreparedLineLoad(run, weight)) return;
  }
}

void AppendSectionsAsMasses(TCalcRun& run) {
  TShaftModel& model = run.model;
  const Real rho = model.Material.rho;
  for (int i = 1; i <= Sections(model); ++i) {
    const TShaftSection& s = model.Sections[i];
    const Real m = s.SectionMass;
    if (!(m > 0)) continue;
    TAddedMass mass;
    mass.m = m;
    mass.J = s.SectionJ;
    mass.rho = rho;
    mass.Di = (s.Di0 + s.Din) / 2;
    const Real inner = mass.Di / 1000;
    // From J = m·(De² + Di²)/8, De = √(8J/m - Di²). Di is divided by 1000 and De multiplied by it,
    // and the max keeps the root real.
    mass.De = 1000 * std::sqrt(std::max(Real(0), 8 * mass.J / m - inner * inner));
    const Real area = (mass.De * mass.De - mass.Di * mass.Di) * kPi * rho * 1e-6L;
    // The width of a ring of density rho with mass m; it is 0 when the ring has no area.
    mass.b = area > 0 ? 4 * m / area : 0;
    mass.x = (s.x0 + model.Sections[i + 1].x0) / 2;
    mass.Name = "Partie" + std::to_string(i);
    if (!model.AddedMasses.Append(mass)) return Overflow(run, "m > mmax !", "Erreur : m > mmax !");
  }
}

void AppendSupportReactions(TCalcRun& run) {
  TShaftModel& model = run.model;
  const TShaftResults& r = run.results;
  const TSupportSet& sup = model.Supports;
  // Kind 4 ends at C, 5 at D and 6 at E; other kinds end before C, so the loop does not run.
  const int last = sup.Kind >= 4 && sup.Kind <= 6 ? kSupportC + (sup.Kind - 4) : kSupportC - 1;
  const Real xs[] = {sup.xC, sup.xD, sup.xE};
  const char* names[] = {"Palier C", "Palier D", "Palier E"};
  for (int s = kSupportC; s <= last; ++s) {
    const int k = s - kSupportC;
    model.PointForces.Append({r.ReactionXy[s], xs[k], 0, names[k]});
    model.PointForces.Append({r.ReactionXz[s], xs[k], 90, names[k]});
  }
}

}  // namespace zod9

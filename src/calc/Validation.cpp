/*
 * Checks a shaft model before a calculation. Counts are clamped first, so that the later loops
 * never read past a list. Then come the section geometry, the supports, the loads, the notch zones
 * and the material. Last come the room left for the forces a run appends and the physical range
 * checks. Every finding is listed, and a later check does not stop because an earlier one failed.
 * CheckModel runs the same checks on their own with a run built just for the call.
 */
#include "calc/Validation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/CodePage.h"
#include "calc/CalcRun.h"
#include "calc/Calculate.h"
#include "calc/PhysicalRanges.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {

std::string Num(int k) {
  return std::to_string(k);
}

// Three levels of finding. Note only lists the text, whatever prefix that text carries. Fatal also
// sets FatalFlag. Cancel sets FatalFlag and AbortFlag.
struct TChecker {
  TCalcRun& run;
  void Note(const std::string& text) { AddError(run.messages, text); }
  void Fatal(const std::string& text) {
    AddError(run.messages, text);
    run.messages.FatalFlag = true;
  }
  void Cancel(const std::string& text) {
    Fatal(text);
    run.messages.AbortFlag = true;
  }
};

// Negative counts become 0; counts beyond the capacity are listed and held
// at the capacity, so that nothing beyond a list is ever read.
template <typename List>
void CheckCount(TChecker& check, List& list, const char* prefix, int limit = List::kCapacity) {
  // A negative count is raised to 0 before the limit test. A count of 57 against a capacity of 50
  // lists the prefix followed by "50" and is cut to 50.
  if (list.count < 0) list.count = 0;
  if (list.count > limit) {
    check.Note(std::string(prefix) + Num(limit));
    list.count = limit;
  }
}

// Both ends count as inside. A NaN position fails both comparisons, so it is never reported as
// outside.
bool Outside(Real x, Real start, Real end) {
  return x < start || x > end;
}

}  // namespace

// Kinds 4, 5 and 6 add two forces for each support beyond A and B: 2, 4 or 6 forces. For example,
// kind 5 gives 2·(5−3) = 4. Under buckling, kinds 1..3 add one force per axial force instead.
int RadialForcesAppendedByRun(const TShaftModel& model) {
  const int kind = model.Supports.Kind;
  if (kind >= 4 && kind <= 6) return 2 * (kind - 3);
  if (model.Settings.Buckling && kind >= 1 && kind <= 3) return model.AxialForces.count;
  return 0;
}

void ValidateModel(TCalcRun& run) {
  TShaftModel& m = run.model;
  TChecker check{run};

  CheckCount(check, m.BendingMoments, "Fatal  : Mb > ");
  CheckCount(check, m.Torques, "Fatal  : Mt > ");
  CheckCount(check, m.AxialForces, "Fatal  : Fax > ");
  CheckCount(check, m.PointForces, "Fatal  : Fr > ");
  // The list has room for the run's own line loads after the user's 50;
  // while those of a run are in it, the user's were checked by that run.
  if (!m.DerivedMark.active) CheckCount(check, m.LineLoads, "Fatal  : q > ", kMaxLineLoads);
  // The same clamping as CheckCount, applied to the plain section count.
  if (m.SectionCount < 0) m.SectionCount = 0;
  if (m.SectionCount > kMaxSections) {
    check.Note("Fatal  : n > " + Num(kMaxSections));
    m.SectionCount = kMaxSections;
  }
  // These three lists are only raised from negative counts; no upper limit is checked here.
  if (m.AddedMasses.count < 0) m.AddedMasses.count = 0;
  if (m.NotchZones.count < 0) m.NotchZones.count = 0;
  if (m.GearLoads.count < 0) m.GearLoads.count = 0;

  const int n = m.SectionCount;
  const Real length = m.TotalLength;
  // The lists are 1-based, so the shaft starts at the first section even when no section is
  // defined.
  const Real x0 = m.Sections[1].x0;
  const Real xEnd = x0 + length;
  // The clamp keeps the divisor below between 50 and 10000, so it is never zero.
  const int segments = std::clamp(static_cast<int>(m.Settings.SegmentCount), 50, 10000);
  auto sec = [&](int k) -> const TShaftSection& { return m.Sections[k]; };

  // Cancel does not return, so the checks after it still run and add their findings.
  if (n == 0) check.Cancel("pas d'arbre defini !");
  if (!(length > 0)) check.Cancel("longitude totale invalide !");
  // The last section must start before the shaft's end.
  if (n > 0 && sec(n).x0 >= xEnd) check.Cancel("longitude totale inconsistent !");
  for (int k = 1; k <= n; ++k) {
    if (sec(k).De0 == 0 && sec(k).Den == 0) check.Cancel("Fatal  : De = 0 !  (" + Num(k) + ")");
  }
  for (int k = 1; k < n; ++k) {
    if (sec(k + 1).x0 <= sec(k).x0) {
      check.Cancel("Erreur : Arbre: x" + Num(k) + " >= x" + Num(k + 1) + " !");
    }
  }
  // For example, a length of 500 with 100 segments gives a minimum of 5. In stress modes 2..4 the
  // minimum doubles to 10.
  const Real minimum =
      (m.Settings.StressMode >= 2 && m.Settings.StressMode <= 4 ? 2 : 1) * length / segments;
  for (int k = 1; k < n; ++k) {
    if (sec(k + 1).x0 - sec(k).x0 < minimum) {
      check.Note("longitude minimum x" + Num(k) + "->x" + Num(k + 1) + " !");
    }
  }
  // The step is the next section's start diameter minus this section's end diameter. With an end
  // diameter of 40 and a next start diameter of 50, the step is 10. A radius of 6 exceeds 10/2 and
  // is noted. A radius of 0 at any nonzero step cancels the run.
  for (int k = 1; k < n; ++k) {
    const Real step = sec(k + 1).De0 - sec(k).Den;
    if (step != 0 && sec(k).Rn > std::fabs(step) / 2) {
      check.Note("r" + Num(k) + " " + "trop grand(e)" + " !");
    }
    if (sec(k).Rn == 0 && step != 0) check.Cancel("Fatal  : r = 0 !  (" + Num(k) + ")");
  }
  if (m.Settings.StepsAsMasses) {
    for (int k = 1; k <= n; ++k) {
      // The last section ends at the shaft's end. Each section longer than a fifth of the length
      // is noted once.
      const Real end = k < n ? sec(k + 1).x0 : xEnd;
      if (end - sec(k).x0 > length / 5) check.Note("Averti.: dx > L/5 !");
    }
  }

  const TSupportSet& sup = m.Supports;
  const int kind = sup.Kind;
  // The kind decides which positions exist: 1 uses the clamp, 2..6 use A and B, 4..6 add C, 5..6
  // add D, and 6 adds E.
  bool outside = false;
  if (kind == 1) outside = Outside(sup.xClamp, x0, xEnd);
  if (kind >= 2 && kind <= 6) outside = Outside(sup.xA, x0, xEnd) || Outside(sup.xB, x0, xEnd);
  if (kind >= 4 && kind <= 6) outside = outside || Outside(sup.xC, x0, xEnd);
  if (kind >= 5 && kind <= 6) outside = outside || Outside(sup.xD, x0, xEnd);
  if (kind == 6) outside = outside || Outside(sup.xE, x0, xEnd);
  if (outside) check.Fatal("Fatal  : Palier au dehors de l'arbre !");
  // Equal A and B are fatal for every kind from 2 to 6. A lying after B is checked only for kind
  // 3.
  if (kind >= 2 && kind <= 6 && sup.xA == sup.xB) check.Fatal("Fatal  : Palier xa = xb !");
  if (kind == 3 && sup.xA > sup.xB) check.Fatal("Erreur : Palier xa > xb !");

  for (int k = 1; k <= m.LineLoads.count; ++k) {
    const TLineLoad& q = m.LineLoads[k];
    if (q.x1 == q.x2) check.Note(Oem("Fatal  : Charge linéaire ") + Num(k) + ": x1=x2");
    // A reversed pair, with x1 after x2, is reported together with the positions outside the
    // shaft.
    if (Outside(q.x1, x0, xEnd) || Outside(q.x2, x0, xEnd) || q.x1 > q.x2) {
      check.Note(Oem("Charge linéaire au dehors (de) Arbre (") + Num(k) + ") !");
    }
  }
  for (int k = 1; k <= m.PointForces.count; ++k) {
    if (Outside(m.PointForces[k].x, x0, xEnd)) {
      check.Note("Force au dehors (de) Arbre (" + Num(k) + ") !");
    }
  }
  for (int k = 1; k <= m.AxialForces.count; ++k) {
    if (Outside(m.AxialForces[k].x, x0, xEnd)) {
      check.Note("Force axial au dehors (de) Arbre (" + Num(k) + ") !");
    }
  }
  for (int k = 1; k <= m.BendingMoments.count; ++k) {
    if (Outside(m.BendingMoments[k].x, x0, xEnd)) {
      check.Note("Moment de flexion au dehors (de) Arbre (" + Num(k) + ") !");
    }
  }
  // Unlike the other loads, a torque outside the shaft is fatal. Each torque is summed after
  // dividing by 1000. For example, +100000 and −99500 sum to 0.5, which stays under the 0.6
  // threshold and gives no note.
  Real torqueSum = 0;
  for (int k = 1; k <= m.Torques.count; ++k) {
    if (Outside(m.Torques[k].x, x0, xEnd)) {
      check.Fatal("Moment d'un couple au dehors (de) Arbre (" + Num(k) + ") !");
    }
    torqueSum += m.Torques[k].T / 1000;
  }
  for (int k = 1; k <= m.AddedMasses.count; ++k) {
    const Real x = m.AddedMasses[k].x;
    // Masses must lie strictly inside, so a mass exactly on either end is noted, unlike the loads
    // above.
    if (!(x > x0 && x < xEnd)) check.Note("Masse au dehors (de) Arbre (" + Num(k) + ") !");
  }
  if (std::fabs(torqueSum) > 0.6L) check.Note("Somme Mt <> 0 !");

  const int zones = m.NotchZones.count;
  for (int k = 1; k <= zones; ++k) {
    const TNotchZone& z = m.NotchZones[k];
    if (Outside(z.x1, x0, xEnd) || Outside(z.x2, x0, xEnd)) {
      check.Fatal("Zone d'entaille au dehors (de) Arbre !");
    }
    if (z.BetaK < 1) check.Note("Averti.: beta k < 1 (" + Num(k) + ")");
    if (z.BetaKb < 1) check.Note("Averti.: beta kb < 1 (" + Num(k) + ")");
    if (z.BetaKt < 1) check.Note("Averti.: beta kt < 1 (" + Num(k) + ")");
    if (z.x2 < z.x1) check.Fatal("Erreur : beta k: x2 > x1 (" + Num(k) + ")");
    // Noted once for each section start that lies strictly between the zone's ends.
    for (int j = 1; j <= n; ++j) {
      if (sec(j).x0 > z.x1 && sec(j).x0 < z.x2) {
        check.Note("Averti.: betaKi * betaKW (" + Num(k) + ")");
      }
    }
  }
  // Each unordered pair is tested once. They overlap when an end of one lies strictly inside the
  // other. Zones that only touch at a shared end give no note.
  for (int i = 1; i <= zones; ++i) {
    for (int j = i + 1; j <= zones; ++j) {
      const TNotchZone& a = m.NotchZones[i];
      const TNotchZone& b = m.NotchZones[j];
      const auto inside = [](Real x, const TNotchZone& z) { return x > z.x1 && x < z.x2; };
      if (inside(a.x1, b) || inside(a.x2, b) || inside(b.x1, a) || inside(b.x2, a)) {
        check.Note("Note   : betaKi * betaKj (" + Num(i) + "," + Num(j) + ")");
      }
    }
  }

  const TMaterial& mat = m.Material;
  // These tests are equality tests, so only an exact zero is caught here.
  if (mat.E == 0) check.Fatal(Oem("Fatal  : Coeff. d'élasticité = 0 !"));
  if (mat.G == 0) check.Fatal("Fatal  : Module de glissement = 0 !");
  if (mat.rho == 0) check.Fatal("Fatal  : Masse volumique = 0 !");
  if (mat.EtaK == 0) check.Fatal("Fatal  : eta k = 0 !");
  if (mat.SurfaceOk < 1) check.Fatal("Erreur : ok < 1 !");
  if (mat.Alpha0 == 0) check.Fatal("Erreur : alpha 0 = 0 !");
  if (kind >= 4 && kind <= 6 && sup.xC > std::max(sup.xA, sup.xB)) check.Note("Averti.: xC > xB !");
  if (m.Settings.BendingVibrations && m.Settings.RespectStiffness) check.Note("Averti.: Kull !");
  // Rm is required only in stress mode 4.
  if (m.Settings.StressMode == 4 && mat.Rm == 0) check.Fatal("Fatal  : Rm = 0 !");

  // The run's own radial forces must find room after the user's.
  const int room = kMaxPointForces - RadialForcesAppendedByRun(run.model);
  // While a run's own entries are in the list, the user count saved in DerivedMark is compared
  // instead of the list's count. Kind 6 leaves the capacity minus 6 for the user.
  const int userForces = m.DerivedMark.active ? m.DerivedMark.pointForces : m.PointForces.count;
  if (userForces > room) check.Cancel("Fatal  : Fr > " + Num(room));
  // Called last, after every count above has been clamped.
  CheckPhysicalRanges(run);
}

void CheckModel(TShaftModel& model, TShaftResults& results, TMessages& messages,
                const TCalcInputs& inputs) {
  ClearErrors(messages);
  // AbortFlag is reset explicitly, so a cancel left by an earlier run does not carry into this
  // check.
  messages.AbortFlag = false;
  std::vector<std::string> noBoxes;
  TCalcRun run{model, results, messages, inputs.format, inputs, noBoxes};
  ValidateModel(run);
}

}  // namespace zod9

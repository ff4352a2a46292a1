#include "calc/TorsionalVibration.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/CodePage.h"
#include "base/MathConstants.h"
#include "calc/CalcRun.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {

constexpr Real kInvTwoPi = 0.15915494309189533577L;

struct TTorsionMass {
  Real x = 0, J = 0;
};

// Torsional flexibility of the shaft between two positions, rad per N·mm:
// the sum of Dx / (G·Ip) over the stations from one to the other, both
// ends included, with Ip = 2·I of the station.
Real Flexibility(const TStationGeometry& grid, Real g, Real xa, Real xb) {
  const Real lo = std::min(xa, xb), hi = std::max(xa, xb);
  Real h = 0;
  for (int s = 0; s <= grid.n; ++s) {
    const Real x = grid.X[static_cast<size_t>(s)];
    if (x >= lo && x <= hi) h += grid.dx / (2 * g * grid.I[static_cast<size_t>(s)]);
  }
  return h;
}

}  // namespace

std::string TorsionDunkerleyText() {
  return Oem("Vit.d.rot.crit.de la vibr.tors. Système total (Meth.Dunkerley): ");
}

std::string TorsionPairLabel(int i, int j) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d", i, j);
  return text;
}

TTorsionTable TorsionalFrequencies(const TShaftModel& model, const TShaftResults& results,
                                   TMessages& messages) {
  const TStationGeometry& grid = results.Geometry;
  TTorsionTable table;
  if (!grid.valid) return table;

  std::vector<TTorsionMass> masses;
  for (const TAddedMass& mass : model.AddedMasses) masses.push_back({mass.x, mass.J});
  if (model.Supports.Kind == 1) masses.push_back({model.Supports.xClamp, kClampJ});

  const Real g = model.Material.G;
  const int count = static_cast<int>(masses.size());
  Real sum = 0;
  for (int i = 1; i <= count; ++i) {
    for (int j = i + 1; j <= count; ++j) {
      const TTorsionMass& a = masses[static_cast<size_t>(i - 1)];
      const TTorsionMass& b = masses[static_cast<size_t>(j - 1)];
      TTorsionRow row{i, j};
      const Real h = Flexibility(grid, g, a.x, b.x);
      if (h != 0) {
        row.cD = 0.001L / h;
        // A mass without moment of inertia (or a negative one from a bore
        // larger than the mass) has no torsional frequency.
        if (!(a.J > 0) || !(b.J > 0)) {
          AddError(messages, "Fatal  : J Masse = 0 !");
          messages.FatalFlag = true;
          return table;
        }
        // Two discs on a torsion spring: ω² = c·(1/J1 + 1/J2).
        row.f = kInvTwoPi * std::sqrt(1 / (1000 * h) * (1 / a.J + 1 / b.J));
      }
      row.omega = 2 * kPi * row.f;
      row.n = 60 * row.f;
      if (row.f > 0) sum += 1 / (row.f * row.f);
      table.rows.push_back(row);
    }
  }
  if (sum > 0) {
    table.hasDunkerley = true;
    table.dunkerleySpeed = 60 / std::sqrt(sum);
  }
  return table;
}

}  // namespace zod9

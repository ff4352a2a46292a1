/*
 * Iterates the deflection of the shaft under its axial forces. In each round, every axial force
 * becomes a transverse point force, sized by the sine of the largest slope between the fixed point
 * and the force. That force is placed at the largest deflection in the same span and points the
 * way of the deflection. The supports and the deflection are then solved again, and the added
 * forces are dropped. The rounds end when the largest deflection changes by less than 0.001 or
 * after kBucklingRounds; a failed solve completes the stations and returns without setting the
 * increment.
 */
#include "calc/Buckling.h"

#include <algorithm>
#include <cmath>

#include "calc/CalcRun.h"
#include "calc/Statics.h"
#include "calc/StationGrid.h"
#include "messages/Messages.h"

namespace zod9 {

void SolveBuckling(TCalcRun& run, Real phi, Real w0) {
  TShaftModel& model = run.model;
  TShaftResults& r = run.results;
  const TStationGeometry& grid = r.Geometry;
  const int code = model.Supports.Kind;
  const Real xFixed = code == 1 ? model.Supports.xClamp : model.Supports.xA;
  const int fixedStation = StationOf(grid, xFixed);
  const int userForces = model.PointForces.count;

  int rounds = 0;
  Real wPrevious = 0;
  Real wLargest = r.Station(r.StationMaxW).W;
  do {
    ++rounds;
    for (const TAxialForceLoad& axial : model.AxialForces) {
      const int sf = StationOf(grid, axial.x);
      const int from = std::min(fixedStation, sf);
      const int to = std::max(fixedStation, sf);
      int sm = sf;
      Real largestW = 0, largestSlope = 0;
      for (int s = from; s <= to; ++s) {
        const TStationResult& st = r.Station(s);
        if (std::fabs(st.W) > largestW) {
          largestW = std::fabs(st.W);
          sm = s;
        }
        largestSlope = std::max(largestSlope, std::fabs(st.Slope));
      }
      const Real f = axial.Fx;
      // k is 1 when the axial force points away from the fixed point (positive beyond it, negative
      // before it) and -1 otherwise. Support code 3 sets it to 0, so its forces add nothing.
      int k = ((f >= 0 && axial.x >= xFixed) || (f <= 0 && axial.x <= xFixed)) ? 1 : -1;
      if (code == 3) k = 0;
      const Real force = std::fabs(std::sin(largestSlope) * f) * -k;
      const TStationResult& at = r.Station(sm);
      model.PointForces.Append({force, at.X, Direction(at.Wxy, at.Wxz), ""});
    }
    wPrevious = wLargest;
    const bool solved =
        SolveSupports(run, phi) && SolveStatics(run, phi, TSolveDetail::DeflectionOnly);
    // Restoring the count drops this round's forces, so that each round derives them afresh from
    // the last deflection instead of piling them up.
    model.PointForces.count = userForces;
    if (!solved) {
      CompleteStations(run);
      return;
    }
    wLargest = r.Station(r.StationMaxW).W;
  } while (std::fabs(wLargest - wPrevious) >= 0.001L && rounds < kBucklingRounds);

  if (rounds == kBucklingRounds && wLargest > wPrevious &&
      std::fabs(wLargest - wPrevious) >= 0.001L) {
    AddError(run.messages, "Averti.: Flambage !");
  }
  CompleteStations(run);
  r.BucklingIncrement = wLargest - w0;
  if (std::fabs(wLargest) < 1e-7L) AddError(run.messages, "Averti.: Fr=0 ! (Flambage)");
}

}  // namespace zod9

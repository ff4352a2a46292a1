#pragma once
// Small shafts for the calculation tests.

#include "model/ShaftModel.h"

namespace zod9::test {

// A uniform solid cylinder of diameter d from 0 to length, one section,
// on A at 0 and B at length, nominal stresses, no vibrations.
inline void UniformShaft(TShaftModel& m, long double length = 1000, long double d = 40) {
  m.SectionCount = 1;
  m.TotalLength = length;
  m.Sections[1] = {0, d, d, 0, 0};
  SetEndMarker(m);
  m.Supports.Kind = 2;
  m.Supports.xA = 0;
  m.Supports.xB = length;
  m.Settings.StressMode = 1;
  m.Settings.BendingVibrations = false;
  m.Settings.SegmentCount = 1000;
}

// A 1200 mm shaft of 50 mm, narrowing by a cone to 40 mm with a 10 mm bore
// in its middle part, on the supports of the code (A 0, B 1200, C 400, D 800,
// E 1000, clamp 0) with forces, a line load and a moment in both planes.
inline void SteppedShaftOnSupports(TShaftModel& m, int kind, int segments) {
  UniformShaft(m, 1200, 50);
  m.SectionCount = 3;
  m.Sections[2] = {300, 50, 40, 10, 10, 2};
  m.Sections[3] = {800, 40, 40, 0, 0};
  m.Sections[1].Rn = 2;
  m.Sections[2].Rn = 2;
  SetEndMarker(m);
  m.Settings.SegmentCount = segments;
  m.Supports.Kind = static_cast<Code>(kind);
  m.Supports.xClamp = 0;
  m.Supports.xA = 0;
  m.Supports.xB = 1200;
  m.Supports.xC = 400;
  m.Supports.xD = 800;
  m.Supports.xE = 1000;
  m.PointForces.Append({2000, 200, 30, "F 1"});
  m.PointForces.Append({-1500, 650, 100, "F 2"});
  m.LineLoads.Append({1.5L, 500, 1100, 200, "q 1"});
  m.BendingMoments.Append({4e4L, 900, 45, "M 1"});
}

// An attached disc; its mass and moment of inertia follow from the size.
inline void AddDisc(TShaftModel& m, long double x, long double de = 200, long double di = 40,
                    long double b = 50) {
  TAddedMass disc;
  disc.De = de;
  disc.Di = di;
  disc.b = b;
  disc.x = x;
  disc.Name = "Disque";
  m.AddedMasses.Append(disc);
}

inline long double CircleInertia(long double d) {
  return 3.14159265358979323846264338327950288L / 64 * d * d * d * d;
}

}  // namespace zod9::test

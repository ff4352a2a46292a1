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

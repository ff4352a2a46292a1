// Any bytes as a gear data exchange file, taken as spur and as bevel gear
// for either wheel: no crash, no sanitizer report; what is accepted lies in
// the ranges of the prompts with a finite pitch diameter, and what is
// refused leaves wheel, drive data and bevel record exactly as they were.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "model/GearDataFile.h"

namespace {

using zod9::Real;

bool Within(Real v, Real min, Real max) {
  return std::isfinite(v) && v >= min && v <= max;
}

bool SameBytes(const zod9::TGearLoad& a, const zod9::TGearLoad& b) {
  return a.AlphaN == b.AlphaN && a.BetaH == b.BetaH && a.d == b.d && a.a == b.a && a.u == b.u &&
         a.b == b.b && a.x == b.x && a.PhiPos == b.PhiPos && a.HelixHand == b.HelixHand &&
         a.DriveKind == b.DriveKind && a.dw == b.dw && a.Ft == b.Ft && a.Fx == b.Fx &&
         a.Fr == b.Fr && a.Mt == b.Mt;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const zod9::TGearFileValues file = zod9::ParseGearDataFile(bytes);
  for (const auto& [code, value] : file.values) Check(std::isfinite(value));

  for (int wheel = 1; wheel <= 2; ++wheel) {
    zod9::TGearLoad g;
    zod9::TDriveData drive;
    const zod9::TGearLoad gBefore = g;
    const zod9::TDriveData driveBefore = drive;
    std::string problem;
    if (zod9::ApplySpurGearValues(file, wheel, g, drive, problem)) {
      Check(problem.empty());
      Check(Within(g.AlphaN * 180 / zod9::kPi, 5 - 1e-9L, 30 + 1e-9L));
      Check(Within(g.BetaH * 180 / zod9::kPi, 0, 50 + 1e-9L));
      Check(Within(g.b, 0.1L, 1e4L));
      Check(Within(g.d, 0, 1e5L) && Within(g.a, 0, 1e5L) && Within(g.u, 0, 1e4L));
      Check(Within(g.Ft, -1e8L, 1e8L) && Within(g.Fx, -1e8L, 1e8L) && Within(g.Fr, -1e8L, 1e8L) &&
            Within(g.Mt, -1e8L, 1e8L));
      if (g.Ft != 0) Check(Within(g.Mt / g.Ft * 2000, -1e5L, 1e5L));
      Check(Within(drive.Power, 0, 1e13L) && Within(drive.Speed, 0, 1e6L));
    } else {
      Check(!problem.empty());
      Check(SameBytes(g, gBefore));
      Check(drive.Power == driveBefore.Power && drive.Speed == driveBefore.Speed &&
            drive.RotationSense == driveBefore.RotationSense);
    }

    zod9::TBevelGear bevel;
    bevel.dm = 7;
    bevel.x = 3;
    problem.clear();
    if (zod9::ApplyBevelGearValues(file, wheel, bevel, problem)) {
      Check(Within(bevel.dm, 0.1L, 1e5L) && Within(bevel.Ft, -1e8L, 1e8L) &&
            Within(bevel.Mt, -1e8L, 1e8L) && Within(bevel.Fr1, -1e8L, 1e8L) &&
            Within(bevel.Fr2, -1e8L, 1e8L) && Within(bevel.Fa1, -1e8L, 1e8L) &&
            Within(bevel.Fa2, -1e8L, 1e8L) && bevel.x == 3);
    } else {
      Check(!problem.empty() && bevel.dm == 7 && bevel.Ft == 0 && bevel.x == 3);
    }
  }
  return 0;
}

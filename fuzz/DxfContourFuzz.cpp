// Any bytes as a DXF drawing of a shaft's contour: read without a crash, a
// sanitizer report or a hang, and what is accepted is a shaft the model can
// hold: 1..100 contiguous sections of finite, non-negative diameters, each
// bore inside its outer contour, starting at 0 and ending at the length.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cad/DxfContour.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zod9;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const TDxfContour c = ParseDxfContour(bytes);
  if (!c.ok) {
    if (c.refusal.empty() || !c.sections.empty()) std::abort();
    return 0;
  }
  const std::size_t n = c.sections.size();
  if (n == 0 || n > static_cast<std::size_t>(kMaxSections)) std::abort();
  if (!(c.totalLength > 0) || !std::isfinite(c.totalLength)) std::abort();
  if (c.sections[0].x0 != 0) std::abort();
  for (std::size_t i = 0; i < n; ++i) {
    const TShaftSection& s = c.sections[i];
    const Real end = i + 1 < n ? c.sections[i + 1].x0 : c.totalLength;
    if (!(end > s.x0)) std::abort();
    for (Real v : {s.De0, s.Den, s.Di0, s.Din, s.Rn})
      if (!std::isfinite(v) || v < 0) std::abort();
    if ((s.Di0 > 0 && s.Di0 >= s.De0) || (s.Din > 0 && s.Din >= s.Den)) std::abort();
  }
  TShaftModel m;
  if (!ApplyDxfContour(m, c) || m.SectionCount != static_cast<int>(n)) std::abort();
  return 0;
}

// Any bytes as a help image: the plot reader draws only finite values and
// stops at the end of the input.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "messages/PlotFile.h"

namespace {
// A canvas that aborts the run on any call with a non-finite number, a palette outside 0..15, or a
// text longer than 255 bytes. This is how the reader's output is checked.
class TCheckingCanvas : public zod9::TPlotCanvas {
 public:
  void SetColor(int palette) override {
    if (palette < 0 || palette > 15) std::abort();
  }
  void Line(zod9::Real a, zod9::Real b, zod9::Real c, zod9::Real d) override { Finite({a, b, c, d}); }
  void Circle(zod9::Real a, zod9::Real b, zod9::Real r) override { Finite({a, b, r}); }
  void Arc(zod9::Real a, zod9::Real b, zod9::Real r, zod9::Real s, zod9::Real e) override {
    Finite({a, b, r, s, e});
  }
  void SetTextStyle(int, zod9::Real w, zod9::Real h, zod9::Real angle) override { Finite({w, h, angle}); }
  void Text(zod9::Real x, zod9::Real y, const std::string& text) override {
    Finite({x, y});
    if (text.size() > 255) std::abort();
  }

 private:
  // Shared by every drawing call. A NaN or an infinity in any argument aborts the run.
  static void Finite(std::initializer_list<zod9::Real> values) {
    for (zod9::Real v : values)
      if (!std::isfinite(v)) std::abort();
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TCheckingCanvas canvas;
  // The reader's result is not used. Only the calls it makes on the canvas are checked.
  zod9::ReadPlotFile(std::string_view(reinterpret_cast<const char*>(data), size), canvas);
  return 0;
}

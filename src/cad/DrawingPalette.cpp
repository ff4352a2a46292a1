#include "cad/DrawingPalette.h"

#include <array>

#include "base/Paths.h"

namespace zod9 {

std::uint32_t PaletteColour(int index) {
  static constexpr std::array<std::uint32_t, 16> kPalette{
      0x000000, 0x000080, 0x00FF00, 0x00FFFF, 0xFF0000, 0x800080, 0x800000, 0xC0C0C0,
      0xB0B0B0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  if (index < 0 || index > 15) return 0;
  return kPalette[static_cast<size_t>(index)];
}

int GetColorTurbo(int n) {
  if (n > 15) n = n % 16 + 1;
  static constexpr std::array<int, 8> kLow{0, 12, 14, 10, 11, 9, 13, 15};
  if (n < 0) return 0;
  if (n <= 7) return kLow[static_cast<size_t>(n)];
  return n - 7;
}

int SetLineStyleName(std::string_view name) {
  const std::string upper = UpperCase(name);
  if (upper == "DOTTED" || upper == "PUNKT") return 1;
  if (upper == "CENTER" || upper == "DASHDOT" || upper == "STRICHPUNKT") return 2;
  if (upper == "DASHED" || upper == "HIDDEN" || upper == "VERDECKT") return 3;
  return 0;
}

bool GetDirection(double a) {
  return (a > 45 && a < 135) || (a > 225 && a < 315) || (a > -135 && a < -45);
}

}  // namespace zod9

/*
 * Maps drawing colour numbers to palette indices and RGB values, keeps drawing colours readable on
 * their background, and maps layers and line-type names to line widths and styles. Contrast is
 * measured from the sRGB relative luminance of both colours. When a colour falls short of
 * kReadableContrast, ReadableColour moves it in up to 64 even steps towards white or black,
 * stopping at the first step that reaches the limit. PaperColour chains GetColorTurbo,
 * PaletteColour and ReadableColour against a white background.
 */
#include "cad/DrawingPalette.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/Paths.h"
#include "config/Settings.h"

namespace zod9 {

std::uint32_t PaletteColour(int index) {
  static constexpr std::array<std::uint32_t, 16> kPalette{
      0x000000, 0x000080, 0x00FF00, 0x00FFFF, 0xFF0000, 0x800080, 0x800000, 0xC0C0C0,
      0xB0B0B0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  // Indices outside 0..15 give black (0).
  if (index < 0 || index > 15) return 0;
  return kPalette[static_cast<size_t>(index)];
}

namespace {

double Linear(std::uint32_t channel) {
  const double c = static_cast<double>(channel & 0xFF) / 255.0;
  // Linearises one 8-bit sRGB channel: values up to 0.04045 are divided by 12.92, and the rest go
  // through the 2.4 power curve.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(std::uint32_t rgb) {
  // The shifts bring each channel into the low byte, and Linear masks it with 0xFF.
  return 0.2126 * Linear(rgb >> 16) + 0.7152 * Linear(rgb >> 8) + 0.0722 * Linear(rgb);
}

// Each channel moved the fraction t of the way to the target (0 or 255).
std::uint32_t Towards(std::uint32_t rgb, std::uint32_t target, double t) {
  std::uint32_t out = 0;
  for (int shift = 16; shift >= 0; shift -= 8) {
    const double from = static_cast<double>((rgb >> shift) & 0xFF);
    const double to = static_cast<double>((target >> shift) & 0xFF);
    // Example: a channel of 128 moving towards 255 with t = 0.5 gives 191.5, which lround makes
    // 192.
    out |= static_cast<std::uint32_t>(std::lround(from + (to - from) * t)) << shift;
  }
  return out;
}

}  // namespace

double ContrastRatio(std::uint32_t a, std::uint32_t b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  // The 0.05 added to both luminances keeps the ratio finite for black. Black against white gives
  // 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::uint32_t ReadableColour(std::uint32_t colour, std::uint32_t background) {
  // Any bits above the 24 RGB bits are dropped before measuring.
  colour &= 0xFFFFFF;
  if (ContrastRatio(colour, background) >= kReadableContrast) return colour;
  // Away from the background: towards white on a dark one, black on a light one.
  const std::uint32_t target = Luminance(background) < 0.18 ? 0xFFFFFF : 0x000000;
  // Steps are 1/64 of the way each, and the first one that reaches the contrast is returned. If
  // none does, the pure target colour is returned.
  for (int step = 1; step <= 64; ++step) {
    const std::uint32_t moved = Towards(colour, target, step / 64.0);
    if (ContrastRatio(moved, background) >= kReadableContrast) return moved;
  }
  return target;
}

int GetColorTurbo(int n) {
  // Numbers above 15 wrap into 1..16. For example, 16 becomes 1, which maps to 12, and 20 becomes
  // 5, which maps to 9.
  if (n > 15) n = n % 16 + 1;
  static constexpr std::array<int, 8> kLow{0, 12, 14, 10, 11, 9, 13, 15};
  if (n < 0) return 0;
  // Numbers 0..7 go through the table. Numbers 8..16 become 1..9, and negative numbers give 0.
  if (n <= 7) return kLow[static_cast<size_t>(n)];
  return n - 7;
}

std::uint32_t PaperColour(int colourNumber) {
  constexpr int kWhite = 15;
  const int index = GetColorTurbo(colourNumber);
  // A colour number that maps to index 15 prints as black on paper instead of being lightened or
  // darkened.
  if (index == kWhite) return 0x000000;
  return ReadableColour(PaletteColour(index), 0xFFFFFF);
}

int LayerLineWidth(const TSettings& s, int n) {
  // A layer outside the configured list gets width 1.
  if (n < 0 || n >= static_cast<int>(s.LineWidths.size())) return 1;
  const int configured = s.LineWidths[static_cast<size_t>(n)];
  // Layers 1 to 5 take their configured width unchecked. Layers from 16 up take it only within
  // 2..50. Every other case gets 1.
  if (n >= 1 && n <= 5) return configured;
  if (n >= 16 && configured >= 2 && configured <= 50) return configured;
  return 1;
}

int LayerLineStyle(int layer) {
  // Layer 1 gives 2 (dash-dot), layer 2 gives 3 (dashed), and every other layer gives 0 (solid).
  return layer == 1 ? 2 : layer == 2 ? 3 : 0;
}

int SetLineStyleName(std::string_view name) {
  const std::string upper = UpperCase(name);
  if (upper == "DOTTED" || upper == "PUNKT") return 1;
  if (upper == "CENTER" || upper == "DASHDOT" || upper == "STRICHPUNKT") return 2;
  if (upper == "DASHED" || upper == "HIDDEN" || upper == "VERDECKT") return 3;
  return 0;
}

bool GetDirection(double a) {
  // The intervals are open, so exactly 45 or 135 gives false. The angle is not normalised, so 450
  // also gives false.
  return (a > 45 && a < 135) || (a > 225 && a < 315) || (a > -135 && a < -45);
}

}  // namespace zod9

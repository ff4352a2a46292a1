#pragma once
// Colours and line styles of the drawing window.

#include <cstdint>
#include <string_view>

namespace zod9 {

struct TSettings;

// RGB (0xRRGGBB) of palette entry 0..15; black outside.
std::uint32_t PaletteColour(int index);

// The contrast a text or line of one colour has on another, 1 (none) to 21
// (black on white), from their relative luminances.
double ContrastRatio(std::uint32_t a, std::uint32_t b);
// The least contrast a drawing colour keeps on its background.
inline constexpr double kReadableContrast = 4.5;
// The colour as drawn on this background: itself where it stands out
// enough; else lightened (dark background) or darkened (light background,
// paper) just until it does, so that it keeps its hue.
std::uint32_t ReadableColour(std::uint32_t colour, std::uint32_t background);
// Palette index of a drawing (DXF) colour number.
int GetColorTurbo(int colourNumber);
// RGB of a drawing (DXF) colour number as printed on white paper: white
// becomes black, a colour too light to read is darkened.
std::uint32_t PaperColour(int colourNumber);
// Line width of a drawing layer in screen pixels (1 where none is configured).
int LayerLineWidth(const TSettings& s, int layer);
// Line style of a drawing layer, as SetLineStyleName counts them: the
// centre line (layer 1) dash-dot, hidden edges (layer 2) dashed.
int LayerLineStyle(int layer);
// Window line style of a line-type name: 0 solid, 1 dotted, 2 dash-dot, 3 dashed.
int SetLineStyleName(std::string_view name);
// True when text at this angle (degrees) reads vertically.
bool GetDirection(double angle);

}  // namespace zod9

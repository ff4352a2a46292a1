#pragma once
// Colours and line styles of the drawing window.

#include <cstdint>
#include <string_view>

namespace zod9 {

// RGB (0xRRGGBB) of palette entry 0..15; black outside.
std::uint32_t PaletteColour(int index);
// Palette index of a drawing (DXF) colour number.
int GetColorTurbo(int colourNumber);
// Window line style of a line-type name: 0 solid, 1 dotted, 2 dash-dot, 3 dashed.
int SetLineStyleName(std::string_view name);
// True when text at this angle (degrees) reads vertically.
bool GetDirection(double angle);

}  // namespace zod9

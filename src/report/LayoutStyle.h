#pragma once
// Rules and frames of the four report layout styles ("Mise en page"), in
// code page 850. Every rule and frame line is 70 characters long.

#include <string>

namespace zod9 {

struct TSettings;

// The marker for "no line": a line operation given exactly this writes nothing.
inline constexpr const char* kNoLine = "$!$";

std::string ThinRule(const TSettings& s);
std::string ThickRule(const TSettings& s);
std::string FrameTop(const TSettings& s);
std::string FrameMiddle(const TSettings& s);
std::string FrameBottom(const TSettings& s);
std::string FrameSide(const TSettings& s);

}  // namespace zod9

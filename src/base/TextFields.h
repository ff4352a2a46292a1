#pragma once
// Texts cut or padded to a field width, and whole numbers as text.

#include <string>
#include <string_view>

namespace zod9 {

// s cut to w characters or padded with blanks on the right.
std::string PadRight(std::string_view s, int w);
// s without surrounding blanks, cut to w characters or padded on the left.
std::string PadLeft(std::string_view s, int w);
std::string IntText(long long n);
std::string IntPad(long long n, int w);
// Zeros go after the sign: IntZero(-5, 4) is "-005".
std::string IntZero(long long n, int w);

}  // namespace zod9

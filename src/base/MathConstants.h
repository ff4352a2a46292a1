/*
 * Pi as a long double constant, written beyond long-double precision.
 */
#pragma once

namespace zod9 {

inline constexpr long double kPi = 3.14159265358979323846264338327950288L;

}  // namespace zod9

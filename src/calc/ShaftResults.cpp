/*
 * Allocates the station records once, kMaxSegments + 1 of them.
 */
#include "calc/ShaftResults.h"

namespace zod9 {

TShaftResults::TShaftResults() : Stations(static_cast<size_t>(kMaxSegments) + 1) {}

}  // namespace zod9

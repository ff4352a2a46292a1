#pragma once
// Values outside their physical range: a negative diameter, fillet radius,
// modulus or density, a notch factor of zero, negative bearing dimensions,
// and magnitudes no shaft has (a diameter of a kilometre, a modulus of a
// millionth, a negative spring rate, a value that is not a number).
// The calculation cannot go on with them (it would produce NaN or turn the
// results over), so each finding is fatal. And the last guard: results that
// are not finite numbers never reach a report, table or drawing.

namespace zod9 {

struct TCalcRun;
struct TShaftResults;
struct TShaftModel;

// Adds the findings to the message list; fatal ones set FatalFlag and
// AbortFlag.
void CheckPhysicalRanges(TCalcRun& run);

// False when any result of the run is NaN or infinite.
bool ResultsAreFinite(const TShaftModel& model, const TShaftResults& results);

}  // namespace zod9

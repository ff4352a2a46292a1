#pragma once
// Loads a calculation derives from other inputs and appends after the
// user's entries: gear-wheel loads, weights as line loads, sections as
// attached masses, and the reactions of the further supports as forces.

namespace zod9 {

struct TCalcRun;

void AppendGearLoads(TCalcRun& run);
void AppendShaftWeight(TCalcRun& run);
void AppendMassWeights(TCalcRun& run);
void AppendSectionsAsMasses(TCalcRun& run);
// Reactions of C (codes 4..6), D (5..6) and E (6) as radial forces.
void AppendSupportReactions(TCalcRun& run);

}  // namespace zod9

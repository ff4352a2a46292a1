#pragma once
// The model check before a calculation: every finding goes to the message
// list; fatal findings set FatalFlag, those that make a run pointless also
// AbortFlag.

namespace zod9 {

struct TCalcInputs;
struct TCalcRun;
struct TMessages;
struct TShaftModel;
struct TShaftResults;

// Radial forces the run appends beyond the user's: the trial and reaction
// forces of the further supports, or one per axial force under buckling.
int RadialForcesAppendedByRun(const TShaftModel& model);

void ValidateModel(TCalcRun& run);

// The model check on its own, as the main window runs it: the list is
// cleared first. The check reads no results; results is only the storage a
// run would work in, so that none is allocated for the check.
void CheckModel(TShaftModel& model, TShaftResults& results, TMessages& messages,
                const TCalcInputs& inputs);

}  // namespace zod9

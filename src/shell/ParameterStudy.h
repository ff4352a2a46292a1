#pragma once
// Diagram > "Parameter study...": one or two numbers of the model varied
// over a range, every variant calculated in the background on all cores,
// the chosen results drawn over the varied value and listed variant by
// variant. The model stays as it is unless a variant is taken over.

#include <string>

namespace zod9 {

struct Workspace;

// More variants than this are refused in the window (the unattended
// study has no such limit: its rows go to files, not to the screen).
inline constexpr long long kMaxWindowStudyVariants = 20000;

void RunParameterStudyCommand(Workspace& ws);

// The field's name and unit from its key in the result file's document:
// "de0_mm" gives "de0 [mm]", "c_a_n_per_mm" gives "c_a [N/mm]".
std::string StudyFieldLabel(const std::string& key);

}  // namespace zod9

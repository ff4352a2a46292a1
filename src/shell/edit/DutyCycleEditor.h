#pragma once
// The duty cycle's editors: the form of one load case (the model editor
// shows it in place for a case of its tree) and the dialog "Duty cycle" of
// the Edit menu, a table of every case at once.

#include <memory>
#include <string>
#include <vector>

#include "shell/editor/ModelEntries.h"

namespace zod9 {

struct Workspace;

// The form of load case i (1-based) of the model's duty cycle; nullptr for
// an index outside the cycle.
std::unique_ptr<TEntryForm> DutyCaseForm(Workspace& ws, int i);

// The table of the dialog: one row per possible case, the cycle's cases
// first, the other rows empty. Column order: name, share %, speed 1/min,
// then the factors (all loads, forces and line loads, bending moments,
// torques, axial forces, gear loads). Texts UTF-8 in display form.
inline constexpr int kDutyColumns = 9;
std::vector<std::vector<std::string>> DutyCycleRows(const Workspace& ws);

// Reads the table back into the model's cycle: rows left wholly empty are
// no case; a row that is not empty needs its share and speed, empty factors
// are 1; a text still as DutyCycleRows showed it keeps the model's exact
// value. Refused (the model unchanged, the reason in code page 850, naming
// the case and its column) for a text that is not a number and for a cycle
// the calculation would refuse (shares not adding up to 100 %, negative
// values, speed 0 where a bearing life is wanted). Empty when stored.
std::string StoreDutyCycleRows(Workspace& ws, const std::vector<std::vector<std::string>>& rows);

// Edit > "Duty cycle...": the table in a dialog until OK or cancel. False
// for cancel (nothing changed) and for a table without changes.
bool EditDutyCycle(Workspace& ws);

}  // namespace zod9

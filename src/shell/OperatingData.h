#pragma once
// The operating data of one bearing and the bearing menu of the main window.
// The operating data have one description: the texts, units and formats of
// their fields, how typed texts go back into the model and what a field
// accepts. The menu's dialog and the model editor's bearing entry both use it.

#include <array>
#include <string>

#include "model/ShaftModel.h"

namespace zod9 {

struct Workspace;
struct TSettings;
struct TBearingRun;

// The number fields of the operating data, in the dialog's order.
enum TOperatingNumber { kOpFrMin, kOpSpeed, kOpTheta, kOpViscosity, kOpA23, kOpNumberCount };

// The operating data of a bearing as a dialog shows them: numbers as texts
// in display units (UTF-8), the life method (1 a23 computed, 2 a23 entered,
// 3 aISO) and the reliability index 1..6.
struct TOperatingTexts {
  std::array<std::string, kOpNumberCount> numbers;
  int a23Mode = 1;
  int reliability = 1;
};

// A field's label and unit as shown (UTF-8); the a23 field is labelled "a23".
std::string OperatingLabel(const TSettings& s, int field);
std::string OperatingUnit(const TSettings& s, int field);

// The values of bearing k (the shaft's speed for n) shown in display units.
TOperatingTexts ShowOperatingData(const TSettings& s, const TShaftModel& m, int k);

// Stores into bearing k what the user changed against the texts shown: a
// text left as shown keeps its exact value; a changed one is read as the
// dialog reads it (a text that is not a number stores 0).
void StoreOperatingData(const TSettings& s, TShaftModel& m, int k, const TOperatingTexts& shown,
                        const TOperatingTexts& typed);

// The check of a changed text before it is stored: empty when the text is
// a number in its field's range, else the refusal (code page 850) with the
// field's label and the range in display units. The a23 field is checked
// only when it is entered (mode 2).
std::string OperatingRefusal(const TSettings& s, int field, const TOperatingTexts& shown,
                             const TOperatingTexts& typed);

// The a23 the "<" button proposes: the life factor from the viscosity ratio
// of bearing k with the speed, temperature and viscosity of run.model. The
// evaluation overwrites the results of bearing k there and keeps its a23
// mode.
Real ComputedA23(const TBearingRun& run, int k);

// Chooses the support in the support list (preselecting s) and edits its
// operating data; returns the support chosen, 0 on cancel (AbortFlag).
int EditOperatingData(Workspace& ws, int s);

// The support list of the support code; 0 and AbortFlag on cancel.
int ChooseSupport(Workspace& ws, int preselected);

// The rolling-bearing command.
void BearingMenu(Workspace& ws);

}  // namespace zod9

#pragma once
// The radial and axial factors X and Y of deep groove ball bearings from the
// clearance factor files beside the catalogues.

#include <string>

#include "model/ShaftModel.h"

namespace zod9 {

struct Workspace;

// The file of a clearance choice 2..5 (normal, C3, C4, user); empty otherwise.
std::string ClearanceFileName(int clearance);

// X and Y for the loads Fa, Fr of a bearing with static rating C0. A missing
// file is reported (AbortFlag), C0 = 0 or no load adds a fatal message; in
// each of these cases X and Y keep their values and false is returned.
bool ClearanceFactors(Workspace& ws, int clearance, Real C0, Real Fa, Real Fr, Real& X, Real& Y);

}  // namespace zod9

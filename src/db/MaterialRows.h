#pragma once
// Rows of the material tables "ax9wst" and "rux3base" into a material.

#include <string>

#include "model/ShaftModel.h"

namespace zod9 {

struct TOpenTable;

// ηk of a "rux3base" group: cast iron 0.3, case-hardening steels 0.4,
// quenched-and-tempered steels 0.5, otherwise from Rm.
Real Rux3NotchSensitivity(int group, Real Rm);

// The current record of the open table into mat. Returns "" or the fatal
// message of the first column that cannot be read.
std::string ReadListMaterialRow(const TOpenTable& table, TMaterial& mat);
std::string ReadRux3BaseRow(const TOpenTable& table, TMaterial& mat);

}  // namespace zod9

#pragma once
// Materials of the table "mat_743" and the strength values DIN 743 derives
// from them.

#include <string>

#include "model/ShaftModel.h"

namespace zod9 {

struct TOpenTable;

// The notch sensitivity Rm/1700 + 0.2, to two decimals, within 0.4..0.95.
Real NotchSensitivityFromRm(Real Rm);

// name with the delivery condition of the standard text appended: the first
// word that begins with "+" ("EN 10083-3 +QT" gives name + "+QT"); name as it
// is when the text has none or name already carries one.
std::string WithDeliveryCondition(const std::string& name, const std::string& standard);

// The current record of the open "mat_743" table into mat: number and name
// (the designation when the name column is empty, with its delivery
// condition), E, G, density, Rm, Re,
// the alternating strengths and the type. Returns "" or the fatal message of
// the first column that cannot be read.
std::string ReadDin743Row(const TOpenTable& table, TMaterial& mat);

// ηk, the yield values and the pulsating strengths from Rm, Re and the
// alternating strengths.
void DeriveDin743Strengths(TMaterial& mat);

}  // namespace zod9

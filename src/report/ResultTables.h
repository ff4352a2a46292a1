#pragma once
// The result curves sampled at equally spaced positions, as one of three
// column tables written through the report channel.

#include <vector>

#include "model/ShaftModel.h"

namespace zod9 {

struct Workspace;

inline constexpr int kResultTableKinds = 3;

// Row positions: points + 1 of them from the start to the end of the shaft.
std::vector<Real> ResultTablePositions(const TShaftModel& model, int points);

// Writes table kind 1..3 with the given number of points on a device (0 =
// configured). False when nothing was written completely.
bool WriteResultTable(Workspace& ws, int device, int kind, int points);

// The menu command: asks for the kind and the number of points.
void WriteResultTables(Workspace& ws);

// The unattended "/TABk[:points]" mode: the table as tab-separated text in
// the current directory, named after the data file with ".tab". points 0
// takes the model's segment count.
bool WriteBatchTable(Workspace& ws, int kind, int points);

}  // namespace zod9

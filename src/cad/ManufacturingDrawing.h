#pragma once
// The manufacturing drawing: the dimensioned shaft on an A4 portrait sheet
// with frame, title block, change history, drawing information and the
// material, the shaft scaled to fit a 160 mm square.

#include <string>

#include "base/NumberFormat.h"

namespace zod9 {

struct TDrawingJob;

// device 0 asks for the output device; mode -1 asks for the dimensioning
// mode, 1..7 as in the shaft drawing. False when nothing was drawn.
bool DrawManufacturingDrawing(const TDrawingJob& job, int device, int mode);
// The sheet content in sheet millimetres, drawn into the current block.
void DrawTitleBlock(const TDrawingJob& job, const std::string& drawingName,
                    const std::string& drawingName2, const std::string& drawingNumber);
// The last eight changes in the rows of the change history.
void DrawChangeRows(const TDrawingJob& job);
// count horizontal lines from x to x + length at y = yTop - i * pitch, i = 1..count.
void DrawRowLines(const TDrawingJob& job, int count, Real x, Real yTop, Real length, Real pitch);

// The scale of the shaft block: its length and largest diameter fit 160 mm.
Real ManufacturingScale(Real xmin, Real xmax, Real Dmax);

}  // namespace zod9

#pragma once
// The loading schema: one sheet with a row of supports and loads for each
// plane, the shaft miniature below them and two views along the axis that
// show the directions of the radial loads.

#include "base/NumberFormat.h"

namespace zod9 {

struct TDrawingJob;

// device 0 asks for the output device. False when nothing was drawn.
bool DrawSchema(const TDrawingJob& job, int device);
// The view along the shaft axis at (cx, cy), turned by rotation degrees.
void DrawDirectionView(const TDrawingJob& job, Real cx, Real cy, Real rotation);

}  // namespace zod9

#pragma once
// The material data sheet shown after a material was taken from a table.

#include <string>
#include <vector>

#include "model/ShaftModel.h"

namespace zod9 {

struct TDrawingJob;

// The lines of the sheet (code page 850); the remark is the table row's.
std::vector<std::string> MaterialDataSheetLines(const TDrawingJob& job, const TMaterial& mat,
                                                const std::string& remark = {});

// Draws the sheet on the screen.
void DrawMaterialDataSheet(const TDrawingJob& job, const TMaterial& mat,
                           const std::string& remark = {});

}  // namespace zod9

#pragma once
// The material data sheet shown after a material was taken from a table.

#include <string>
#include <vector>

#include "model/ShaftModel.h"

namespace zod9 {

struct Workspace;

// The lines of the sheet (code page 850); the remark is the table row's.
std::vector<std::string> MaterialDataSheetLines(Workspace& ws, const TMaterial& mat,
                                                const std::string& remark = {});

// Draws the sheet on the screen.
void DrawMaterialDataSheet(Workspace& ws, const TMaterial& mat, const std::string& remark = {});

}  // namespace zod9

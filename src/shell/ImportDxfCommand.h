#pragma once
// File > "Import Dxf": the shaft's geometry from the DXF drawing of its
// contour, shown over the drawing before it replaces the model's sections
// (loads, supports and everything else stay). Also the unattended
// "SHAPE.dxf /IMPORT", which writes the template model of File New with
// the imported geometry.

#include <functional>
#include <string>

#include "platform/Ui.h"

namespace zod9 {

struct Workspace;
struct TSettings;
struct TDxfContour;

// What the preview shows of one reading of a file: the drawing, the
// outline of the sections, their table (numbers as the settings write
// them), what was left out with the notes, the layers and the refusal.
void FillImportPreview(const TSettings& settings, const TDxfContour& contour,
                       Ui::TImportPreview& preview);

// After an import replaced the geometry: the loads and supports the new
// shaft no longer reaches, in one message.
void ReportPositionsOutside(Workspace& ws);

// The file dialog, the preview and, on OK, the new geometry; positions of
// loads and supports the new shaft no longer reaches are reported. A
// cancel or a refusal leaves the model as it was and sets AbortFlag.
void ImportDxfCommand(Workspace& ws);

// Reads the contour of path into the start template and writes it to
// output; false with the reason shown (standard error in a batch run).
bool ImportDxfUnattended(Workspace& ws, const std::string& path, const std::string& output);

// The unattended imports' end: the start template with the contour's
// sections, and what `more` adds beside them, written to output, which is
// never a file that exists already. False with the reason shown.
bool WriteImportedShaft(Workspace& ws, const TDxfContour& contour, const std::string& output,
                        const std::function<void(Workspace&)>& more = {});

}  // namespace zod9

#pragma once
// File > "Import STEP/IGES...": the shaft's geometry from the solid of a
// STEP or IGES file, through the same preview as the DXF import. A keyway
// of the solid is offered as a notch zone with the factors of a feather
// key for the model's material. Also the unattended "SHAPE.stp /IMPORT",
// which writes the template model of File New with the imported geometry
// and a notch zone at each keyway.

#include <string>

#include "platform/Ui.h"

namespace zod9 {

struct Workspace;
struct TSolidProfile;

// The preview of one reading: as for a DXF file, plus a notch zone offered
// (checked) at each keyway.
void FillSolidImportPreview(const Workspace& ws, const TSolidProfile& profile,
                            Ui::TImportPreview& preview);

// The file dialog, the preview and, on OK, the new geometry with the notch
// zones marked in the preview. A cancel or a refusal leaves the model as
// it was and sets AbortFlag.
void ImportSolidCommand(Workspace& ws);

// Reads the solid of path into the start template and writes it to output;
// false with the reason shown (standard error in a batch run).
bool ImportSolidUnattended(Workspace& ws, const std::string& path, const std::string& output);

}  // namespace zod9

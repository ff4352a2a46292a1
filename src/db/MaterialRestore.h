#pragma once
// The data file keeps where its material came from, not its strengths:
// after a file was read they come back from the material table.

namespace zod9 {

struct TMaterial;
struct TOpenTable;
struct TSettings;
struct TUserIo;

// By the stored record number when that row still holds the material,
// otherwise by its material number (Rux3Key). A material or table no longer
// found is reported once; the strengths then stay 0. A table that cannot be
// read is named in io.messages.CatalogueFault (cleared otherwise).
void RestoreMaterial(TOpenTable& table, const TUserIo& io, const TSettings& settings,
                     TMaterial& mat);

}  // namespace zod9

#pragma once
// The list editor of the notch zones and the notch-zone dialog with its
// notch-factor buttons.

namespace zod9 {

struct Workspace;

void EditNotchZones(Workspace& ws);
bool EditNotchZoneRecord(Workspace& ws, int i);

}  // namespace zod9

#pragma once
// The list editor of the notch zones and the notch-zone dialog with its
// notch-factor buttons.

#include <memory>

namespace zod9 {

struct Workspace;
struct TEntryForm;

void EditNotchZones(Workspace& ws);
bool EditNotchZoneRecord(Workspace& ws, int i);
// The notch-zone dialog on zone i as a form with its state.
std::unique_ptr<TEntryForm> NotchZoneForm(Workspace& ws, int i);

}  // namespace zod9

#pragma once
// The gear-load commands of the File and Edit menus: the gear-load
// definition, the spur and bevel conversions and the gear data imports.

namespace zod9 {

struct Workspace;
struct TMenuItem;

void RunGearCommand(Workspace& ws, const TMenuItem& item);

}  // namespace zod9

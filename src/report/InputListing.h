#pragma once
// The input listing "ax9input.txt": what the model holds, counted, and its
// support arrangement.

namespace zod9 {

struct Workspace;

void WriteInputListing(Workspace& ws);

}  // namespace zod9

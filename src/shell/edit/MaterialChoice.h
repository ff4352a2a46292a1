#pragma once
// The material command: a row of one of the material tables, or free input,
// becomes the model's material.

namespace zod9 {

struct Workspace;

// Cancel anywhere leaves the model's material as it was.
void ChooseMaterial(Workspace& ws);

}  // namespace zod9

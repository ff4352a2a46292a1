#pragma once
// A gear wheel of the model as one form over its stored fields: the input
// mode, the drive's power, speed and sense of rotation, the wheel's
// geometry or forces, face width, drive kind, helix hand and position,
// with the labels of the gear-load prompts. OK stores what the prompt
// chain would store from the same answers: the ratio and centre distance
// fitted to each other, the forces and pitch diameter derived from power,
// speed and geometry (or the pitch diameter from the forces). The torque
// and the attached mass the chain offers at its end are entries of their
// own lists and are not added here.

#include <memory>

namespace zod9 {

struct Workspace;
struct TEntryForm;

// The form of gear wheel n (1 or 2).
std::unique_ptr<TEntryForm> GearLoadForm(Workspace& ws, int n);

}  // namespace zod9

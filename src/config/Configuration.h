#pragma once
// The configuration file and its defaults.

namespace zod9 {

struct TSettings;

// The start values of the location settings: the configuration is looked for
// in the start directory, and the directories the program reads its own
// files from point at the shipped data folder beside the program.
void InitialiseLocations(TSettings& settings);

}  // namespace zod9

#pragma once
// The configuration file: a positional text file in code page 850, two
// header lines, then entries of a key line and value lines in a fixed
// order. One table of rows drives both the reader and the writer.

#include <string>

#include "base/SafeFile.h"

namespace zod9 {

struct TSettings;
struct TScreenInfo;
struct TUserIo;

inline constexpr const char* kProgramVersion = "18.2";

// DirWithSlash(ConfigDir) + ConfigName + ".cfg".
std::string ConfigFilePath(const TSettings& s);

// Reads the configuration file, or the one in the program's directory (or
// its data folder) when there is none in ConfigDir; ConfigDir then follows.
// A file ending early keeps the later settings. Without any file the
// screen-dependent values are completed, AbortFlag is set and false returned.
bool ReadConfiguration(TSettings& settings, const TUserIo& io);

// Writes every setting beside the file and renames it over the old one;
// numbers always with a decimal point. False (and AbortFlag) on failure,
// the previous file left intact.
bool WriteConfiguration(const TSettings& settings, const TUserIo& io);

// Writes the settings as a new configuration file at path (the safe write,
// no questions); what the reader took from this start (the drawing-area
// sizes of this screen, the start directory as the data directory) is
// written open again, so that each start fills it in anew.
TSaveResult WriteConfigurationCopy(const TSettings& settings, const TScreenInfo& screen,
                                   const std::string& path);

// The "<" proposal of the dialog size in percent for this screen.
int ProposedDialogScale(const TScreenInfo& screen);

}  // namespace zod9

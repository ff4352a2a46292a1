#pragma once
// Opening, structuring and closing a drawing on one of the five devices.
// Calling order: CadOpen (stop when AbortFlag) -> CadLimits/CadLimitsFit ->
// CadTables -> CadBeginBlocks -> (CadBeginBlock ... CadEndBlock)* ->
// CadEndBlocks -> CadBeginEntities -> primitives -> CadEndBlocks -> CadClose.

#include <string>
#include <vector>

namespace zod9 {

struct TCadTarget;

struct TSettings;

// kind 0 asks for the device; name is not used.
void CadOpen(const TCadTarget& tg, int kind, const std::string& name = {});
void CadSelectDevice(const TCadTarget& tg);
void CadTables(const TCadTarget& tg, int layerSet);
void CadLimits(const TCadTarget& tg, long double xmin, long double ymin, long double xmax,
               long double ymax);
// A wide drawing gets a 4:3 sheet centred on y = 0.
void CadLimitsFit(const TCadTarget& tg, long double xmin, long double ymin, long double xmax,
                  long double ymax);
void CadBeginBlocks(const TCadTarget& tg);
// Ends the blocks section, and after drawing the entity section.
void CadEndBlocks(const TCadTarget& tg);
void CadBeginBlock(const TCadTarget& tg, const std::string& name);
void CadEndBlock(const TCadTarget& tg);
void CadBeginEntities(const TCadTarget& tg);
void CadClose(const TCadTarget& tg);

// The temporary directory of block files and the plot file, with separator.
std::string CadTempDirectory(const TSettings& s);
// A block file of the temporary directory itself (the user's logo blocks).
std::string BlockFilePath(const TSettings& s, const std::string& blockName);
// Deletes every "$*.dx$" file of this run's block directory; stops at the
// first that cannot be deleted. Returns the number deleted.
int DeleteTemporaryDrawingFiles(const TCadTarget& tg);
// The footer text of a screen drawing (date, time, program, data file).
std::string ScreenFooterText(const TCadTarget& tg);
// Blank-separated words of a command line; "..." keeps blanks in a word.
std::vector<std::string> SplitCommandWords(const std::string& line);

}  // namespace zod9

#pragma once
// Opening, structuring and closing a drawing on one of the five devices.
// Calling order: CadOpen (stop when AbortFlag) -> CadLimits/CadLimitsFit ->
// CadTables -> CadBeginBlocks -> (CadBeginBlock ... CadEndBlock)* ->
// CadEndBlocks -> CadBeginEntities -> primitives -> CadEndBlocks -> CadClose.

#include <string>
#include <vector>

namespace zod9 {

struct Workspace;
struct TSettings;

// kind 0 asks for the device; name is not used.
void CadOpen(Workspace& ws, int kind, const std::string& name = {});
void CadSelectDevice(Workspace& ws);
void CadTables(Workspace& ws, int layerSet);
void CadLimits(Workspace& ws, long double xmin, long double ymin, long double xmax,
               long double ymax);
// A wide drawing gets a 4:3 sheet centred on y = 0.
void CadLimitsFit(Workspace& ws, long double xmin, long double ymin, long double xmax,
                  long double ymax);
void CadBeginBlocks(Workspace& ws);
// Ends the blocks section, and after drawing the entity section.
void CadEndBlocks(Workspace& ws);
void CadBeginBlock(Workspace& ws, const std::string& name);
void CadEndBlock(Workspace& ws);
void CadBeginEntities(Workspace& ws);
void CadClose(Workspace& ws);

// The temporary directory of block files and the plot file, with separator.
std::string CadTempDirectory(const TSettings& s);
// A block file of the temporary directory itself (the user's logo blocks).
std::string BlockFilePath(const TSettings& s, const std::string& blockName);
// Deletes every "$*.dx$" file of this run's block directory; stops at the
// first that cannot be deleted. Returns the number deleted.
int DeleteTemporaryDrawingFiles(Workspace& ws);
// The footer text of a screen drawing (date, time, program, data file).
std::string ScreenFooterText(Workspace& ws);
// Blank-separated words of a command line; "..." keeps blanks in a word.
std::vector<std::string> SplitCommandWords(const std::string& line);

}  // namespace zod9

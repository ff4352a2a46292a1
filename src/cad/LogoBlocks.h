#pragma once
// The logo blocks of the plot file. The logos are block files the user
// leaves in the temporary directory ("$LOGO_2.dx$", "$LOGO_3.dx$",
// "$logo_1.dx$"); a DXF file that inserts one must also define it, so the
// plot file copies each readable logo into its BLOCKS section and inserts
// only those it copied.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zod9 {

struct TCadTarget;

class TDxfWriter;

inline constexpr const char* kLogoBlocks[] = {"LOGO_2", "LOGO_3", "logo_1"};

using TDxfGroups = std::vector<std::pair<int, std::string>>;

// The entity groups of a block file up to its EOF, without the INSERT
// entities (they would name further blocks). nullopt when the text is not
// a block file of plain entities.
std::optional<TDxfGroups> ParseLogoBlock(const std::string& text);

// Writes BLOCK .. ENDBLK for every logo whose file is readable and records
// the names in the drawing state.
void DefineLogoBlocks(const TCadTarget& tg, TDxfWriter& dxf);

// Whether a logo may be inserted into the open drawing: on the screen when
// its file exists, in the plot file when it was copied into it.
bool LogoAvailable(const TCadTarget& tg, const std::string& name);

}  // namespace zod9

#pragma once
// Reads the first sheet of a workbook file (.xlsx) into a sparse sheet:
// text, shared-string, inline-string and number cells, and the cached
// results of formulas. The file comes from outside: its size, the unpacked
// size of its parts and the number of cells are capped, and XML with a
// document type declaration is refused.

#include <string>
#include <string_view>

#include "exchange/Sheet.h"

namespace zod9 {

inline constexpr std::size_t kMaxWorkbookFileBytes = 64u << 20;
inline constexpr std::size_t kMaxWorkbookPartBytes = 128u << 20;  // all parts unpacked
inline constexpr std::size_t kMaxWorkbookCells = 1000000;
inline constexpr std::size_t kMaxWorkbookTextBytes = 64u << 20;  // all cell texts together

// False with the reason in error; sheet then holds nothing.
bool ReadWorkbook(std::string_view bytes, TSheet& sheet, std::string& error);
bool ReadWorkbookFile(const std::string& path, TSheet& sheet, std::string& error);

}  // namespace zod9

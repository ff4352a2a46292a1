#pragma once
// The column titles of the shipped catalogue tables: what a designer reads
// above a column instead of the stored field name.

#include <string>

namespace zod9 {

// The title of the named field of the table (file name with or without
// directory and extension), in code page 850; the field name itself for
// tables and fields the program does not describe.
std::string ColumnTitle(const std::string& tableFile, const std::string& fieldName);

}  // namespace zod9

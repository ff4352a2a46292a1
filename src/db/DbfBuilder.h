#pragma once
// Builds a table from comma-separated text: one line per record, the
// fields in the order of the given descriptors. Used to build the shipped
// catalogues from their text sources.

#include <string>
#include <vector>

#include "db/DbfField.h"

namespace zod9 {

// "NAME:C:10", "RM:N:8:2", "OK:L", "DAY:D" (length and decimals as needed).
bool ParseFieldSpec(const std::string& spec, TDbfField& field, std::string& error);

// The fields of one line: separated by separator, a field in double
// quotes may hold the separator and "" for a quote.
std::vector<std::string> SplitCsvLine(const std::string& line, char separator);

// Writes the table; texts are taken as code page 850 bytes. A value that
// does not fit its field is an error (never written as "*"). On failure
// error names the line and field and no table is left behind.
bool BuildDbfFromCsv(const std::vector<std::string>& lines, const std::vector<TDbfField>& fields,
                     const std::string& dbfPath, std::string& error, char separator = ',');

}  // namespace zod9

#pragma once
// The result file's document as a tree, for programs that read values out
// of it by path (the design studies) rather than write it.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "report/JsonResultFile.h"

namespace zod9 {

// The document JsonResultText writes. With resultParts only those keys of
// "results" are built (each exactly as in the whole document): a caller
// that reads a few values spares the curves it does not read.
nlohmann::ordered_json JsonResultTree(const TJsonResultInput& input, const TShaftModel& asRead,
                                      const std::string& fileName, bool withResults,
                                      const std::vector<std::string>* resultParts = nullptr);

}  // namespace zod9

#pragma once
// The model from the "model" object of the result file's document: the
// inverse of what that document writes, for scripts that build or change a
// model as data and hand it back to the engine.

#include <nlohmann/json.hpp>
#include <string>

#include "model/ShaftModel.h"

namespace zod9 {

// Reads node (the document's "model") into model. Every key the document
// writes is required and no other is taken; the material's "strengths" are
// the calculation's and are passed over. Numbers become what a data file
// holding their shortest decimal text reads as, and those a study may vary
// must lie in their field's range. False with the reason naming the key
// ("model.sections[2].de0_mm : ...", UTF-8); model is then unusable.
bool ReadJsonModel(const nlohmann::ordered_json& node, TShaftModel& model, std::string& why);

}  // namespace zod9

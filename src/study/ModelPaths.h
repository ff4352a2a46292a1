#pragma once
// The numbers of a model named by their place in the result file's
// document ("model.sections[3].de0_mm": lists counted from 0), so that a
// study varies exactly the value a reader of that document sees. Each
// carries the range the dialogs and the model check allow and its kind of
// quantity, which a value that follows another must share.

#include <string>
#include <vector>

#include "model/ShaftModel.h"
#include "model/ValueRanges.h"

namespace zod9 {

// One step of a path: a key, and the array index after it (-1 for none).
struct TPathStep {
  std::string key;
  int index = -1;
};

// "a.b[2].c" as its steps; false for a text that is no such path (empty
// keys, an index that is no whole number, characters after a "]").
bool ParsePath(const std::string& text, std::vector<TPathStep>& steps);

struct TModelField {
  Real* value = nullptr;  // in the model the path was resolved in
  TValueRange range;
  std::string kind;  // "diameter", "position", "force", ...
};

// The field path names in model; false with the reason (UTF-8)
// when the model has no such number (an unknown key, an index beyond the
// list's entries).
bool ResolveModelPath(TShaftModel& model, const std::string& path, TModelField& field,
                      std::string& why);

// The value as the model stores it when a data file holds its shortest
// decimal text: a study of 40.1 calculates what a file of 40.1 does.
Real ModelValue(double value);

// A number of the model as a study can vary it: its path, where it
// belongs (the list or block, the entry from 0 or -1, the key), its kind,
// its value now and the range it may take.
struct TModelFieldEntry {
  std::string path;
  std::string group;  // "sections", "supports", "material", ...; "" for the model itself
  int index = -1;
  std::string key;
  std::string kind;
  Real value = 0;
  TValueRange range;
};

// Every number of this model a study can vary, in the order of the result
// file's document: the entries the lists hold, the supports the support
// kind has.
std::vector<TModelFieldEntry> ModelFieldList(const TShaftModel& model);

// The paths a study can vary, one per field kind and list entry 0, for
// help texts.
std::vector<std::string> ModelPathExamples();

}  // namespace zod9

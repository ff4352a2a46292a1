#pragma once
// The list editor shared by the sections, the loads, the attached masses
// and the notch zones: the list window, new / insert / delete / change and
// the capacity test, repeated until OK, "Annuler" or a step that sets
// AbortFlag. The caller describes its list; texts are code page 850.

#include <functional>
#include <string>
#include <vector>

#include "model/ShaftModel.h"

namespace zod9 {

struct Workspace;

struct TListEditorSetup {
  TModelList list = TModelList::PointForces;
  std::string title;
  std::string insertQuestion;
  std::string deleteQuestion;
  std::vector<std::string> extraButtons;
  int helpNumber = 0;
  // The sections carry an end marker after the last entry, which moves with them.
  bool endMarker = false;

  std::function<int()> count;
  std::function<void(int)> setCount;
  std::function<void(int to, int from)> copy;
  std::function<std::string(int)> line;
  // The record dialog of entry i; false when it was cancelled.
  std::function<bool(int)> edit;
  // The extra buttons (action 6, 7 or 8).
  std::function<void(int action)> extra;
  // After the record dialog of an inserted entry was accepted.
  std::function<void(int position)> afterInsert;
  // Deletes entry i by rules of its own instead of closing the gap; false
  // leaves it in place.
  std::function<bool(int position)> deleteEntry;
};

void RunListEditor(Workspace& ws, const TListEditorSetup& setup);

// The entry number as the list lines show it: two digits.
std::string EntryNumber(int i);

}  // namespace zod9
